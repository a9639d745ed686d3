# kv-run as installed: `cmake --install` of the build tree into a scratch
# prefix must give bin/kv-run, bin/kv, share/kestrovanta-run with the
# start-up module and the run-time sources, and the manual pages kv.1 and
# kv-run.1 (which `man -l` formats, where man is installed), and the
# installed kv-run must
# run a program with them (it looks there before the source tree).  The
# program is TEST, its expected output TEST's .out.
#
#   cmake -DBUILD=DIR -DHOME=DIR -DWORK=DIR -DTEST=FILE.pas -P install_check.cmake
get_filename_component(name ${TEST} NAME_WE)
get_filename_component(dir ${TEST} DIRECTORY)
set(work ${WORK}/install)
set(prefix ${work}/prefix)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/fargo)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${log}")
endif()
foreach(file bin/kv bin/kv-run share/kestrovanta-run/startup.s
             share/kestrovanta-run/deridu.s share/kestrovanta-run/ffp68343.s
             share/man/man1/kv.1 share/man/man1/kv-run.1)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the installation lacks ${file}")
  endif()
endforeach()
find_program(MAN man)
if(MAN)
  foreach(page kv kv-run)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 ${MAN} -l ${prefix}/share/man/man1/${page}.1
                    OUTPUT_VARIABLE text ERROR_VARIABLE problems RESULT_VARIABLE rc)
    string(TOUPPER "${page}(1)" title)
    string(FIND "${text}" "${title}" at)
    if(NOT rc EQUAL 0 OR at EQUAL -1 OR NOT problems STREQUAL "")
      message(FATAL_ERROR "man -l ${page}.1 ended with ${rc}:\n${text}\n${problems}")
    endif()
  endforeach()
endif()
file(COPY ${HOME}/ DESTINATION ${work}/home)
file(COPY ${TEST} DESTINATION ${work})
file(READ ${dir}/${name}.out expected)
function(run_installed)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env KESTROVA=${work}/home FARGO=${work}/fargo
            ${prefix}/bin/kv-run ${name}.pas
    WORKING_DIRECTORY ${work}
    INPUT_FILE /dev/null
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
  set(rc "${rc}" PARENT_SCOPE)
endfunction()

run_installed()
if(NOT rc EQUAL 0 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "the installed kv-run ended with ${rc} and wrote:\n${out}\nstandard error:\n${err}")
endif()

# The installed start-up module is the one used: spoilt, it is named in
# the assembler's failure.
file(READ ${prefix}/share/kestrovanta-run/startup.s startup)
file(WRITE ${prefix}/share/kestrovanta-run/startup.s "  not_an_instruction\n${startup}")
run_installed()
string(FIND "${err}" "${prefix}/bin/../share/kestrovanta-run/startup.s" at)
if(NOT rc EQUAL 1 OR at EQUAL -1)
  message(FATAL_ERROR "with a spoilt installed start-up module kv-run ended with ${rc}:\n${err}")
endif()
message(STATUS "PASS the installed kv-run")
