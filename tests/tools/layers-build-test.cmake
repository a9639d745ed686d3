# The layering is enforced by the build (cmake/KvLayers.cmake): in a
# scratch copy of the three lowest layers, an include of a higher layer
# planted in the text layer fails to compile in each spelling, while the
# copy as it is builds; and the configuration fails for a source outside
# the layer directories and for a layer table out of order.
#
#   cmake -DKV_SOURCE=SRC -DSCRATCH=DIR -DCXX=COMPILER -DGENERATOR=G -P layers-build-test.cmake
set(tree ${SCRATCH}/tree)
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${tree}/src ${tree}/cmake)
foreach(dir platform text output)
  file(COPY ${KV_SOURCE}/src/${dir} DESTINATION ${tree}/src)
endforeach()
file(COPY ${KV_SOURCE}/cmake/KvLayers.cmake DESTINATION ${tree}/cmake)
file(WRITE ${tree}/CMakeLists.txt [=[
cmake_minimum_required(VERSION 3.20)
project(layers_scratch CXX)
set(CMAKE_CXX_STANDARD 20)
add_compile_definitions(KV_VERSION="scratch")
include(cmake/KvLayers.cmake)
kv_layer(kvplatform platform)
kv_layer(kvtext text BELOW kvplatform)
kv_layer(kvoutput output BELOW kvtext)
kv_check_layers()
]=])
set(table_rows "| platform | `platform/` | host |\n| text | `text/` | text |\n| output | `output/` | output |\n")
file(WRITE ${tree}/src/README.md "| Layer | Directory | Offers |\n|---|---|---|\n${table_rows}")

set(failures "")
function(configure_scratch result output)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${tree} -B ${tree}/build -G ${GENERATOR}
                          -DCMAKE_CXX_COMPILER=${CXX}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} ${status} PARENT_SCOPE)
  set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()
function(build_scratch result output)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${tree}/build -j2
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} ${status} PARENT_SCOPE)
  set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

configure_scratch(status out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the scratch copy does not configure:\n${out}")
endif()
build_scratch(status out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the scratch copy does not build as it is:\n${out}")
endif()

# An include of the output layer from the text layer, in each spelling.
file(READ ${tree}/src/text/text.cpp original)
foreach(spelling "\"output/diagnostics.h\"" "<output/diagnostics.h>" "\"../output/diagnostics.h\"")
  file(WRITE ${tree}/src/text/text.cpp "#include ${spelling}\n${original}")
  build_scratch(status out)
  if(status EQUAL 0)
    list(APPEND failures "text/text.cpp with #include ${spelling} builds")
  elseif(NOT out MATCHES "output/diagnostics\\.h")
    list(APPEND failures "text/text.cpp with #include ${spelling} fails for another reason:\n${out}")
  endif()
endforeach()
file(WRITE ${tree}/src/text/text.cpp "${original}")

# A source outside the layer directories, then a table out of order.
file(WRITE ${tree}/src/stray/extra.h "#pragma once\n")
configure_scratch(status out)
if(status EQUAL 0 OR NOT out MATCHES "src/stray/extra\\.h is in no layer")
  list(APPEND failures "a source in src/stray/ configures:\n${out}")
endif()
file(REMOVE_RECURSE ${tree}/src/stray)
file(WRITE ${tree}/src/README.md "| Layer | Directory | Offers |\n|---|---|---|\n| text | `text/` | text |\n| platform | `platform/` | host |\n| output | `output/` | output |\n")
configure_scratch(status out)
if(status EQUAL 0 OR NOT out MATCHES "the layer table of src/README.md names")
  list(APPEND failures "a layer table out of order configures:\n${out}")
endif()

if(failures)
  string(REPLACE ";" "\n" failures "${failures}")
  message(FATAL_ERROR "${failures}")
endif()
file(REMOVE_RECURSE ${SCRATCH})
