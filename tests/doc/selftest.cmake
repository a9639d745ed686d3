# The document check finds drift: run on fixture/drift.md, it must fail and
# name each wrong block by its line (an output that changed, an error
# example that compiles, an unmarked Pascal block, a run example without
# its output) and pass the one right example.
#
#   cmake -DCHECK=PROGRAM -DKV=PROGRAM -DKV_RUN=PROGRAM -DHOME=DIR -DWORK=DIR
#         -DDOC=FILE -P selftest.cmake
execute_process(COMMAND ${CHECK} ${DOC} ${KV} ${KV_RUN} ${HOME} ${WORK}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "the check of a drifted document ended with ${rc}:\n${out}${err}")
endif()
foreach(wanted "line 19: kv-run" "line 33: kv-run" "line 44: a Pascal block without a mark"
               "line 52: a run example needs an ```output block")
  string(FIND "${err}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check did not report \"${wanted}\":\n${err}")
  endif()
endforeach()
string(FIND "${err}" "line 5:" at)
if(NOT at EQUAL -1 OR NOT out MATCHES "3 examples checked, 4 failed")
  message(FATAL_ERROR "the check miscounted:\n${out}${err}")
endif()
message(STATUS "PASS the document check finds every drifted block")
