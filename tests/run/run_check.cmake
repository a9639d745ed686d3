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
foreach(line IN LISTS directives)
  if(line MATCHES "run: options ([^}*]+)")
    string(STRIP "${CMAKE_MATCH_1}" options)
    separate_arguments(options UNIX_COMMAND "${options}")
  elseif(line MATCHES "run: status ([0-9]+)")
    set(status ${CMAKE_MATCH_1})
  elseif(line MATCHES "run: stderr (.*[^ }*)])")
    list(APPEND stderr_texts "${CMAKE_MATCH_1}")
  endif()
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
