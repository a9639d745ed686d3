# --help, -h (as the one argument) and --version of kv, kv-run and TGSNIP:
# each answers on standard output with status 0, nothing on standard error
# and no file written.  The help of kv names every option letter and every
# long option; each --version names the release of the build.
#   -DKV= -DKV_RUN= -DTGSNIP= -DVERSION= -DWORK=
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(answer program args want_list)
  execute_process(COMMAND ${program} ${args} WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  get_filename_component(name ${program} NAME)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name} ${args}: exit status ${status}\n${out}${err}")
  endif()
  if(NOT err STREQUAL "")
    message(FATAL_ERROR "${name} ${args}: wrote to standard error: ${err}")
  endif()
  foreach(want IN LISTS ${want_list})
    string(FIND "${out}" "${want}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${name} ${args}: \"${want}\" missing from:\n${out}")
    endif()
  endforeach()
  file(GLOB left ${WORK}/*)
  if(left)
    message(FATAL_ERROR "${name} ${args}: left files: ${left}")
  endif()
endfunction()

set(kv_help "usage: kv" "  -1 " "  -2 " "  -+, -3 " "  -! " "  -T, -t " "  -0 "
            "no optimization" "-d, -l, -n" "-o FILE, --output FILE" "--quiet" "--help" "--version")
set(kv_version "kv (Kestrovanta) ${VERSION}\n")
answer(${KV} --help kv_help)
answer(${KV} -h kv_help)
answer(${KV} "x.pas;--help" kv_help)  # --help anywhere: no compilation
answer(${KV} --version kv_version)

set(run_help "usage: kv-run" "--keep" "--help" "--version" "Exit status"
    "A library compiled by kv" "UNIT: path")
set(run_version "kv-run (Kestrovanta) ${VERSION}\n")
answer(${KV_RUN} --help run_help)
answer(${KV_RUN} -h run_help)
answer(${KV_RUN} --version run_version)

set(tgsnip_help "usage: TGSNIP LISTFILE" "--help" "--version")
set(tgsnip_version "TGSNIP (Kestrovanta) ${VERSION}\n")
answer(${TGSNIP} --help tgsnip_help)
answer(${TGSNIP} -h tgsnip_help)
answer(${TGSNIP} --version tgsnip_version)
message(STATUS "kv, kv-run and TGSNIP answer --help, -h and --version")
