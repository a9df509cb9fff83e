# Run by ctest through mervane_add_gtest_suites (GTestSuites.cmake): lists the cases of a GoogleTest
# executable and writes the CTest entries, one per suite, to ctest_file.
#   cmake -D settings=FILE -P GTestSuitesAdd.cmake
cmake_policy(VERSION 3.25)
include("${settings}")

execute_process(COMMAND "${executable}" --gtest_list_tests
  WORKING_DIRECTORY "${working_directory}"
  TIMEOUT 120
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${executable} --gtest_list_tests failed (${result}):\n${listing}\n${errors}")
endif()

# The listing: "Suite." (maybe followed by "  # TypeParam = ..."), then "  Case" lines (maybe followed
# by "  # GetParam() = ..."). Other lines (messages of the program) are not part of it.
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(cases_${suite} "")
  elseif(suite AND line MATCHES "^  ([^ ]+)( .*)?$")
    list(APPEND cases_${suite} "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(NOT suites)
  message(FATAL_ERROR "${executable} lists no tests:\n${listing}\n${errors}")
endif()

# A quoted argument; a list (the environment) stays a list.
function(quoted out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  string(REPLACE "$" "\\$" value "${value}")
  set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()

quoted(q_executable "${executable}")
quoted(q_environment "${environment}")
quoted(q_working_directory "${working_directory}")
set(common "WORKING_DIRECTORY ${q_working_directory} LABELS ${label} ENVIRONMENT ${q_environment} TIMEOUT ${timeout}")
set(content "# Written by GTestSuitesAdd.cmake from ${executable} --gtest_list_tests\n")
set(cases_total 0)
set(entries 0)

foreach(suite IN LISTS suites)
  set(excluded "")
  set(grouped 0)
  foreach(case IN LISTS cases_${suite})
    math(EXPR cases_total "${cases_total} + 1")
    set(name "${suite}.${case}")
    if(case MATCHES "^DISABLED_" OR suite MATCHES "^DISABLED_")
      quoted(q_name "${name}")
      string(APPEND content "add_test(${q_name} ${q_executable} \"--gtest_filter=${name}\" --gtest_also_run_disabled_tests)\n"
        "set_tests_properties(${q_name} PROPERTIES DISABLED TRUE ${common})\n")
    elseif(name IN_LIST alone OR suite IN_LIST alone)
      quoted(q_name "${name}")
      string(APPEND content "add_test(${q_name} ${q_executable} \"--gtest_filter=${name}\")\n"
        "set_tests_properties(${q_name} PROPERTIES SKIP_REGULAR_EXPRESSION \"\\\\[  SKIPPED \\\\]\" ${common})\n")
      list(APPEND excluded "${name}")
      math(EXPR entries "${entries} + 1")
    else()
      math(EXPR grouped "${grouped} + 1")
    endif()
  endforeach()
  if(grouped EQUAL 0)
    continue()
  endif()
  set(filter "${suite}.*")
  if(excluded)
    list(JOIN excluded ":" negative)
    string(APPEND filter "-${negative}")
  endif()
  quoted(q_suite "${suite}")
  quoted(q_filter "--gtest_filter=${filter}")
  # A suite that was skipped whole reports so; one that ran some of its cases passes.
  set(skip "")
  if(grouped EQUAL 1)
    set(skip "SKIP_REGULAR_EXPRESSION \"\\\\[  SKIPPED \\\\]\" ")
  endif()
  string(APPEND content "add_test(${q_suite} ${q_executable} ${q_filter})\n"
    "set_tests_properties(${q_suite} PROPERTIES ${skip}${common})\n")
  math(EXPR entries "${entries} + 1")
endforeach()

file(WRITE "${ctest_file}" "${content}# ${cases_total} cases in ${entries} entries\n")
