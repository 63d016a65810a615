# Included by ctest when it starts (a TEST_INCLUDE_FILES script of orvinel_gtest_suite): lists the cases of
# a Windows GoogleTest program under Wine and adds one test per case that reports the case's result from
# the XML file of the program's one run (test ${target}-wine, which runs first when both are chosen), or,
# chosen alone (ctest -R NAME) without a fresh run to read, runs that case alone (tools/wine.sh --case). Set by the caller (the file settings): program,
# target, results, filter, tools. The list is kept beside the program and made again only after the program
# or the settings changed.

set(list_file ${program}.cases)
if(NOT EXISTS ${program})
  add_test(${target}-cases bash -c "echo '${program} is not built'; exit 1")
  return()
endif()
if(NOT EXISTS ${list_file} OR ${program} IS_NEWER_THAN ${list_file} OR ${settings} IS_NEWER_THAN ${list_file})
  set(filter_argument)
  if(filter)
    set(filter_argument --gtest_filter=${filter})
  endif()
  execute_process(COMMAND bash ${tools}/wine.sh ${program} --gtest_list_tests ${filter_argument}
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    string(REPLACE "'" "" errors "${errors}")
    add_test(${target}-cases bash -c "echo 'listing the cases of ${program} failed: ${errors}'; exit 1")
    return()
  endif()
  string(REPLACE "\r" "" listing "${listing}")
  file(WRITE ${list_file} "${listing}")
endif()

# GoogleTest's list: "Suite." lines, each followed by its "  Case" lines; either may end in "  # ...".
file(STRINGS ${list_file} lines)
set(suite "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "  #.*" "" line "${line}")
  if(line MATCHES "^([^ ]+)\\.$")
    set(suite ${CMAKE_MATCH_1})
  elseif(line MATCHES "^  ([^ ]+)$" AND suite)
    set(name ${suite}.${CMAKE_MATCH_1})
    add_test("${name}" bash ${tools}/wine.sh --case ${results} ${program} "${name}")
    set_tests_properties("${name}" PROPERTIES LABELS suite DEPENDS ${target}-wine
                         FIXTURES_REQUIRED "${target}-tmp;wine-prefix" SKIP_RETURN_CODE 77)
    if(name MATCHES "(^|\\.)DISABLED_")
      set_tests_properties("${name}" PROPERTIES DISABLED ON)
    endif()
  endif()
endforeach()
