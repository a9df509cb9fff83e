# Registers the tests of a GoogleTest executable with CTest, one entry per test suite: a suite's
# cases run in one process, which saves the program's start (the loading of its libraries) for every
# case but the first. The list is read from the executable when ctest runs (as gtest_discover_tests
# does in its PRE_TEST mode) and read again whenever the executable changes.
#
#   mervane_add_gtest_suites(TARGET
#     [ALONE name...]          cases ("Suite.Case") that run in a process of their own, and suites
#                              ("Suite") whose every case does: long or special cases
#     [ENVIRONMENT env...]     the entries' environment (NAME=VALUE entries, unquoted)
#     [TIMEOUT seconds])
#
# A suite's entry is named after the suite, a case that runs alone after the case ("Suite.Case"); a
# disabled case is registered as a disabled entry of its own, so that ctest keeps listing it. Every
# entry is labelled with the executable's name. A failure names its case in the output
# ("[  FAILED  ] Suite.Case").
set(_mervane_gtest_suites_script "${CMAKE_CURRENT_LIST_DIR}/GTestSuitesAdd.cmake")

function(mervane_add_gtest_suites target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT" "ALONE;ENVIRONMENT")
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 300)
  endif()
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites")
  # The settings go through a file: lists of environment entries keep their semicolons.
  file(GENERATE OUTPUT "${base}_settings.cmake" CONTENT
"set(executable [==[$<TARGET_FILE:${target}>]==])
set(label [==[${target}]==])
set(working_directory [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(alone [==[${arg_ALONE}]==])
set(environment [==[${arg_ENVIRONMENT}]==])
set(timeout [==[${arg_TIMEOUT}]==])
set(ctest_file [==[${base}_tests.cmake]==])
")
  file(GENERATE OUTPUT "${base}_include.cmake" CONTENT
"include([==[${base}_settings.cmake]==])
if(NOT EXISTS \"\${ctest_file}\" OR \"\${executable}\" IS_NEWER_THAN \"\${ctest_file}\"
   OR [==[${_mervane_gtest_suites_script}]==] IS_NEWER_THAN \"\${ctest_file}\"
   OR [==[${base}_settings.cmake]==] IS_NEWER_THAN \"\${ctest_file}\")
  execute_process(COMMAND [==[${CMAKE_COMMAND}]==] -D [==[settings=${base}_settings.cmake]==]
    -P [==[${_mervane_gtest_suites_script}]==] RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR \"listing the tests of \${executable} failed\")
  endif()
endif()
include(\"\${ctest_file}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()
