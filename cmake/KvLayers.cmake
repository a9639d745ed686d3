# The layers of kv as CMake libraries: one static library per directory of
# src/, whose include directory exposes its own headers only and which links
# only to the layer below it, so an include of a higher layer does not
# compile, whatever its spelling ("stmt/control.h", <stmt/control.h>,
# "../stmt/control.h").
#
# The sources are compiled from a tree of per-file symbolic links,
# BUILD/layers/DIR/DIR/FILE -> src/DIR/FILE, and the include directory of a
# layer is BUILD/layers/DIR: "DIR/FILE.h" finds the layer's own headers and,
# through the libraries it links, those of the layers below; nothing else is
# reachable, not even through "../", which resolves inside
# BUILD/layers/DIR and not in src/.
#
# kv_layer(TARGET DIR [BELOW LOWER] [EXCLUDE FILE...]) makes the library
# TARGET of src/DIR on top of the library LOWER; EXCLUDE names sources
# (main programs) left out of it, whose links kv_layer_source returns.
function(kv_layer target dir)
  cmake_parse_arguments(PARSE_ARGV 2 L "" "BELOW" "EXCLUDE")
  set(links ${CMAKE_BINARY_DIR}/layers/${dir})
  file(REMOVE_RECURSE ${links})
  file(MAKE_DIRECTORY ${links}/${dir})
  file(GLOB files CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/${dir}/*.h ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  set(sources "")
  foreach(file ${files})
    get_filename_component(name ${file} NAME)
    file(CREATE_LINK ${file} ${links}/${dir}/${name} SYMBOLIC)
    if(name MATCHES "\\.cpp$" AND NOT name IN_LIST L_EXCLUDE)
      list(APPEND sources ${links}/${dir}/${name})
    endif()
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${links})
  if(L_BELOW)
    target_link_libraries(${target} PUBLIC ${L_BELOW})
  endif()
  set_property(GLOBAL APPEND PROPERTY KV_LAYER_DIRS ${dir})
endfunction()

# The link of src/DIR/NAME in the layer tree, for a main program.
function(kv_layer_source var dir name)
  set(${var} ${CMAKE_BINARY_DIR}/layers/${dir}/${dir}/${name} PARENT_SCOPE)
endfunction()

# Every directory of src/ with sources is a layer, and the layer table of
# src/README.md names the layers' directories in the order they were made
# (bottom first): otherwise the configuration fails.
function(kv_check_layers)
  get_property(dirs GLOBAL PROPERTY KV_LAYER_DIRS)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/src
       ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/src/*.cpp)
  foreach(file ${all})
    string(REGEX MATCH "^[^/]+/[^/]+$" direct ${file})
    string(REGEX REPLACE "/.*" "" dir ${file})
    if(NOT direct OR NOT dir IN_LIST dirs)
      message(FATAL_ERROR "src/${file} is in no layer: every source lies directly in a layer directory of src/README.md")
    endif()
  endforeach()
  file(STRINGS ${CMAKE_SOURCE_DIR}/src/README.md rows REGEX "^\\| [a-z]+ \\| `[a-z]+/` \\|")
  set(table "")
  foreach(row ${rows})
    string(REGEX REPLACE "^\\| [a-z]+ \\| `([a-z]+)/` \\|.*" "\\1" dir "${row}")
    list(APPEND table ${dir})
  endforeach()
  if(NOT table STREQUAL dirs)
    message(FATAL_ERROR "the layer table of src/README.md names ${table}; the build makes the layers ${dirs}")
  endif()
endfunction()
