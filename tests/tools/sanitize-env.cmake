# Read by ctest before it runs the tests of a KV_SANITIZE build (a
# TEST_INCLUDE_FILES entry of the top directory).  The sanitizers end a
# program with status 1 by default, which is also kv's status for a compile
# error, so a report in a test that expects an error would go unseen.  Every
# program that the tests start inherits this environment: an AddressSanitizer,
# LeakSanitizer or UndefinedBehaviorSanitizer report ends it with status 86,
# which no test accepts.  Options already set in the environment are kept in
# front (a later option of the same name wins, so ours decide the status).
foreach(tool ASAN UBSAN)
  set(options "exitcode=86")
  if(tool STREQUAL "UBSAN")
    string(APPEND options ":print_stacktrace=1")
  endif()
  if(DEFINED ENV{${tool}_OPTIONS} AND NOT "$ENV{${tool}_OPTIONS}" STREQUAL "")
    set(ENV{${tool}_OPTIONS} "$ENV{${tool}_OPTIONS}:${options}")
  else()
    set(ENV{${tool}_OPTIONS} "${options}")
  endif()
endforeach()
