# One kv-run test: runs `kv-run NAME.pas [options]` on a copy of the test in
# a scratch directory, with a copy of home/ as the compiler directory, and
# compares what the program wrote and how it ended.
#
#   cmake -DKV_RUN=PROGRAM -DHOME=DIR -DWORK=DIR -DTEST=FILE.pas -P run_check.cmake
#
# Beside FILE.pas: FILE.out, the whole expected standard output (required);
# FILE.in, the standard input (else /dev/null).  Comment lines of the source
# may hold directives:
#   run: options -!      the option string passed on to kv; several
#                        (run: options -1 -!) run the program once with
#                        each, every run checked alike
#   run: status N        kv-run's exit status (default 0)
#   run: stderr TEXT     standard error contains TEXT (any number of them)
#   run: library FILE    a library source of programs/libraries/, compiled
#                        by kv first (so its library definition exists);
#                        FILE beside the program, DIR/FILE in the directory
#                        DIR, which is added to INCDIR.TBL's unit path
#   run: apart DIR/FILE  the same in DIR, which stays off the unit path
#   run: update FILE NEW the library source FILE beside the program replaced
#                        by libraries/NEW once the libraries are compiled
#                        (a library changed since kv compiled it)
#   run: remove FILE     removed from beside the program once the libraries
#                        are compiled
get_filename_component(name ${TEST} NAME_WE)
get_filename_component(dir ${TEST} DIRECTORY)
set(work ${WORK}/${name})
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/fargo)
file(COPY ${HOME}/ DESTINATION ${work}/home)
file(COPY ${TEST} DESTINATION ${work})

file(STRINGS ${TEST} directives REGEX "run: ")
set(options "")
set(status 0)
set(stderr_texts "")
set(libraries "")
set(apart "")
set(removed "")
set(updates "")
foreach(line IN LISTS directives)
  if(line MATCHES "run: options ([^}*]+)")
    string(STRIP "${CMAKE_MATCH_1}" options)
    separate_arguments(options UNIX_COMMAND "${options}")
  elseif(line MATCHES "run: status ([0-9]+)")
    set(status ${CMAKE_MATCH_1})
  elseif(line MATCHES "run: library ([^ }*]+)")
    list(APPEND libraries "${CMAKE_MATCH_1}")
  elseif(line MATCHES "run: apart ([^ }*]+)")
    list(APPEND libraries "${CMAKE_MATCH_1}")
    list(APPEND apart "${CMAKE_MATCH_1}")
  elseif(line MATCHES "run: update ([^ }*]+) ([^ }*]+)")
    list(APPEND updates "${CMAKE_MATCH_1}=${CMAKE_MATCH_2}")
  elseif(line MATCHES "run: remove ([^ }*]+)")
    list(APPEND removed "${CMAKE_MATCH_1}")
  elseif(line MATCHES "run: stderr (.*[^ }*)])")
    list(APPEND stderr_texts "${CMAKE_MATCH_1}")
  endif()
endforeach()

# The libraries: placed, their directories on the unit path, compiled by kv.
get_filename_component(kv_dir ${KV_RUN} DIRECTORY)
foreach(library IN LISTS libraries)
  get_filename_component(lib_dir ${library} DIRECTORY)
  file(COPY ${dir}/libraries/${library} DESTINATION ${work}/${lib_dir})
  list(FIND apart "${library}" apart_at)
  if(lib_dir AND apart_at EQUAL -1)
    file(READ ${work}/home/KV-SYS/INCDIR.TBL table)
    string(REGEX REPLACE "\nUNIT: ([^\n]*)" "\nUNIT: \\1;${work}/${lib_dir}" table "${table}")
    file(WRITE ${work}/home/KV-SYS/INCDIR.TBL "${table}")
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env KESTROVA=${work}/home FARGO=${work}/fargo
            ${kv_dir}/kv --quiet ${library}
    WORKING_DIRECTORY ${work}
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "kv did not compile the library ${library}: ${err}")
  endif()
endforeach()
foreach(update IN LISTS updates)
  string(REPLACE "=" ";" pair "${update}")
  list(GET pair 0 target)
  list(GET pair 1 new)
  configure_file(${dir}/libraries/${new} ${work}/${target} COPYONLY)
endforeach()
foreach(file IN LISTS removed)
  file(REMOVE ${work}/${file})
endforeach()

set(input /dev/null)
if(EXISTS ${dir}/${name}.in)
  set(input ${dir}/${name}.in)
endif()
file(READ ${dir}/${name}.out expected)

# One run per option string ("" for none); every failure is listed.
if(NOT options)
  set(options "none")
endif()
set(failed "")
foreach(option IN LISTS options)
  set(args ${name}.pas)
  set(label "")
  if(NOT option STREQUAL "none")
    list(APPEND args ${option})
    set(label " (options ${option})")
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env KESTROVA=${work}/home FARGO=${work}/fargo
            ${KV_RUN} ${args}
    WORKING_DIRECTORY ${work}
    INPUT_FILE ${input}
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    RESULT_VARIABLE rc)
  file(WRITE ${work}/stdout.txt "${out}")
  string(JOIN " " shown ${args})
  message(STATUS "kv-run ${shown}: exit status ${rc}")
  if(NOT rc STREQUAL status)
    string(APPEND failed "${label}exit status ${rc}, expected ${status}\n")
  endif()
  if(NOT out STREQUAL expected)
    string(APPEND failed "${label}standard output differs from ${name}.out (written to ${work}/stdout.txt):\n${out}\n")
  endif()
  foreach(text IN LISTS stderr_texts)
    string(FIND "${err}" "${text}" at)
    if(at EQUAL -1)
      string(APPEND failed "${label}standard error lacks \"${text}\"\n")
    endif()
  endforeach()
  if(failed)
    message(FATAL_ERROR "${failed}standard error:\n${err}")
  endif()
endforeach()
message(STATUS "PASS ${name}")
