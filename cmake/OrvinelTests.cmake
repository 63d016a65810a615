# The tests of the test command: every check is a CTest test with labels, and what a check needs made
# first (a scratch folder, the Wine prefix, the sandbox's output, the package) is a fixture that a setup
# test makes. Labels (a test preset chooses by them):
#
#   suite        a case of a GoogleTest suite (native: its own process; Wine: a result of one run)
#   static       format and clang-tidy checks
#   module       checks of the built Orvinel.dll: exports, calling convention, reproducibility, package
#   sandbox      the sandbox's sessions, documents and pages
#   bench        the benchmark smoke
#   reliability  fuzzers and valgrind memcheck
#   tools        the test command's own counting (tests/tools/)
#   web          the WebAssembly build: its sessions under Node, the playground in headless Chromium
#   page         the playground's own checks, run in the sanitized WebAssembly build too (preset wasm-asan)
#   wine         every test that runs a Windows program under Wine (one at a time: they share a prefix)
#
# A check runs in the source folder and is skipped when it exits with 77.

set(ORVINEL_TOOLS ${CMAKE_SOURCE_DIR}/tools)

# How a check runs a program of this build: ${ORVINEL_RUN} PROGRAM, directly or under Wine; a check that
# does passes ${ORVINEL_WINE} to orvinel_check.
set(ORVINEL_RUN)
set(ORVINEL_WINE)
if(CMAKE_CROSSCOMPILING AND WIN32 AND CMAKE_HOST_UNIX)
  set(ORVINEL_RUN bash ${ORVINEL_TOOLS}/wine.sh)
  set(ORVINEL_WINE WINE)
endif()

# orvinel_check(NAME COMMAND... [LABELS ...] [SETUP fixture...] [REQUIRES fixture...] [WINE] [TIMEOUT s])
# SETUP: fixtures the test makes; REQUIRES: fixtures it needs; WINE: it runs a Windows program under Wine.
function(orvinel_check name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "WINE" "TIMEOUT" "COMMAND;LABELS;SETUP;REQUIRES")
  add_test(NAME ${name} COMMAND ${ARG_COMMAND} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set(labels ${ARG_LABELS})
  set(requires ${ARG_REQUIRES})
  if(ARG_WINE)
    list(APPEND labels wine)
    list(APPEND requires wine-prefix)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK wine)
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${labels}" SKIP_RETURN_CODE 77)
  if(ARG_SETUP)
    set_tests_properties(${name} PROPERTIES FIXTURES_SETUP "${ARG_SETUP}")
  endif()
  if(requires)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${requires}")
  endif()
  if(ARG_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  endif()
endfunction()

# orvinel_sandbox_memory([WINE] SANDBOX...): the sandbox's peak memory on a generated 4000-line mixed session
# stays under 96 MB (tests/sandbox/session-memory.py); SANDBOX is the program with any runner before it.
# AddressSanitizer's quarantine of freed memory is switched off: it holds up to 256 MB by design, which is
# the sanitizer's memory, not the sandbox's.
function(orvinel_sandbox_memory)
  set(wine)
  set(sandbox ${ARGN})
  if(ARGV0 STREQUAL "WINE")
    set(wine WINE)
    list(REMOVE_AT sandbox 0)
  endif()
  orvinel_check(sandbox-memory ${wine} LABELS sandbox
                COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/sandbox/session-memory.py 4000 96
                        ${CMAKE_BINARY_DIR}/sandbox-memory ${sandbox})
  if(ORVINEL_SANITIZE)
    set_tests_properties(sandbox-memory PROPERTIES ENVIRONMENT "ASAN_OPTIONS=quarantine_size_mb=0")
  endif()
endfunction()

# The Wine prefix that every Wine test uses, made once before them (fixture wine-prefix): the one that
# PROGRAM runs in (32-bit or 64-bit, after its machine).
function(orvinel_wine_prefix program)
  orvinel_check(wine-prefix COMMAND bash ${ORVINEL_TOOLS}/wine.sh --prefix ${program} LABELS wine SETUP wine-prefix)
  set_tests_properties(wine-prefix PROPERTIES RESOURCE_LOCK wine)
endfunction()

# orvinel_gtest_suite(TARGET [FILTER gtest-filter])
# Registers every case of a GoogleTest program as a CTest test (label suite) that needs the program's
# scratch folder emptied first (fixture TARGET-tmp, ORVINEL_TEST_TMP). Natively each case runs in its own
# process. A Windows program runs once under Wine (test TARGET-wine, writing GoogleTest's XML results)
# and each of its cases is a test that reports its result from there, or runs alone under Wine when it is
# chosen without that run (ctest -R NAME); the cases are listed when ctest starts (one more Wine run, only
# after the program changed). FILTER limits the Windows run to some suites, each of which must still have
# a passing test.
function(orvinel_gtest_suite target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "FILTER" "")
  set(tmp ${ORVINEL_TEST_TMP_DIR})
  orvinel_check(${target}-tmp LABELS suite SETUP ${target}-tmp
                COMMAND bash -c "rm -rf \"$1\" && mkdir -p \"$1\"" rm ${tmp})
  if(NOT CMAKE_CROSSCOMPILING)
    include(GoogleTest)
    gtest_discover_tests(${target} WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60
                         PROPERTIES LABELS suite FIXTURES_REQUIRED ${target}-tmp)
  elseif(ORVINEL_WINE)
    set(results ${CMAKE_BINARY_DIR}/${target}-results.xml)
    orvinel_check(${target}-wine WINE LABELS suite REQUIRES ${target}-tmp TIMEOUT 900
                  COMMAND bash ${ORVINEL_TOOLS}/wine.sh --suite ${results} $<TARGET_FILE:${target}> "${ARG_FILTER}")
    set(cases ${CMAKE_BINARY_DIR}/${target}-cases.cmake)
    file(GENERATE OUTPUT ${cases} CONTENT
         "set(settings \"${cases}\")\nset(program \"$<TARGET_FILE:${target}>\")\nset(target ${target})
set(results \"${results}\")
set(filter \"${ARG_FILTER}\")\nset(tools \"${ORVINEL_TOOLS}\")\ninclude(\"${CMAKE_SOURCE_DIR}/cmake/WineCases.cmake\")\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${cases})
  endif()
endfunction()
