# kv, TGSNIP and kv-run build without GoogleTest: the tree configured with
# -DBUILD_TESTING=OFF, every lookup of GoogleTest (and of Google Benchmark)
# made to fail, must configure, register no test, and still install the
# three programs, the files kv-run links with every program and the manual
# pages of kv and kv-run.
#
#   cmake -DSOURCE=DIR -DWORK=DIR -DGENERATOR=NAME -DCXX=COMPILER -P without-tests.cmake
file(REMOVE_RECURSE ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK} -G ${GENERATOR}
          -DCMAKE_CXX_COMPILER=${CXX} -DBUILD_TESTING=OFF
          -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
  OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the configuration without tests failed:\n${log}")
endif()
if(EXISTS ${WORK}/tests OR EXISTS ${WORK}/CTestTestfile.cmake)
  message(FATAL_ERROR "the configuration without tests added the tests")
endif()
file(GLOB_RECURSE scripts ${WORK}/cmake_install.cmake)
set(rules "")
foreach(script ${scripts})
  file(READ ${script} text)
  string(APPEND rules "${text}")
endforeach()
# Each rule as the generated install scripts spell it.
set(wanted "/bin/kv\"" "/bin/TGSNIP\"" "/bin/kv-run\"" "/share/kestrovanta\""
           "/share/kestrovanta-run\"" "/runtime/startup[.]s\"" "/runtime/deridu[.]s\""
           "/runtime/ffp68343[.]s\"" "/docs/kv[.]1\"" "/docs/kv-run[.]1\"")
foreach(item ${wanted})
  if(NOT rules MATCHES "${item}")
    message(FATAL_ERROR "the configuration without tests does not install ${item}")
  endif()
endforeach()
