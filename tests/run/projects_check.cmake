# Two projects with a unit of one name: each program runs its own unit.
#
#   cmake -DKV_RUN=PROGRAM -DHOME=DIR -DWORK=DIR -DSOURCES=DIR -P projects_check.cmake
#
# The projects one/ and two/ each hold prog.pas and a unit mathu of their
# own (SOURCES/one_mathu.pas, two_mathu.pas); both share one compiler
# directory, as the projects of one user do.  kv-run runs one's program,
# two's, then one's again: every run must write its own unit's value,
# and each unit file lies beside its source, none in the compiler
# directory.
set(work ${WORK}/units_per_project)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/fargo)
file(COPY ${HOME}/ DESTINATION ${work}/home)
foreach(project one two)
  file(MAKE_DIRECTORY ${work}/${project})
  file(COPY ${SOURCES}/prog.pas DESTINATION ${work}/${project})
  configure_file(${SOURCES}/${project}_mathu.pas ${work}/${project}/mathu.pas COPYONLY)
endforeach()

set(failed "")
foreach(run one:41 two:42 one:41)
  string(REPLACE ":" ";" run "${run}")
  list(GET run 0 project)
  list(GET run 1 value)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env KESTROVA=${work}/home FARGO=${work}/fargo
            ${KV_RUN} prog.pas
    WORKING_DIRECTORY ${work}/${project}
    INPUT_FILE /dev/null
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    RESULT_VARIABLE rc)
  message(STATUS "kv-run prog.pas in ${project}: exit status ${rc}, output ${out}")
  if(NOT rc STREQUAL "0" OR NOT out STREQUAL "${value}\n")
    string(APPEND failed "project ${project}: status ${rc}, output \"${out}\", expected \"${value}\"\n${err}\n")
  endif()
endforeach()
foreach(project one two)
  if(NOT EXISTS ${work}/${project}/mathu.KVU)
    string(APPEND failed "no unit file beside ${project}/mathu.pas\n")
  endif()
endforeach()
file(GLOB shared ${work}/home/UNITS/mathu.*)
if(shared)
  string(APPEND failed "a unit file of mathu in the compiler directory: ${shared}\n")
endif()
if(failed)
  message(FATAL_ERROR "${failed}")
endif()
message(STATUS "PASS units_per_project")
