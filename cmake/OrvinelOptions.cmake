# Build options, flags shared by every target, and the helpers the top-level CMakeLists uses.

option(ORVINEL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ORVINEL_BUILD_TESTS "Build the test program" ON)
option(ORVINEL_FUZZ "Build the libFuzzer targets of fuzz/ (clang; with AddressSanitizer and UBSan)" OFF)
# The calling convention of the host boundary on 32-bit Windows (src/host/HostCall.h): every export, every
# host function and the station callback, in the plug-in and in the simulated host alike. 64-bit Windows
# has one convention only, so there the option can only be the default.
set(ORVINEL_CALLING_CONVENTION stdcall CACHE STRING "Calling convention of the host boundary: stdcall or cdecl")
set_property(CACHE ORVINEL_CALLING_CONVENTION PROPERTY STRINGS stdcall cdecl)
if(ORVINEL_CALLING_CONVENTION STREQUAL "cdecl" AND WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 8)
  message(FATAL_ERROR "ORVINEL_CALLING_CONVENTION=cdecl is for 32-bit Windows; 64-bit Windows has one convention")
elseif(ORVINEL_CALLING_CONVENTION STREQUAL "cdecl")
  add_compile_definitions(ORVINEL_MQ_CALL_CDECL)
elseif(NOT ORVINEL_CALLING_CONVENTION STREQUAL "stdcall")
  message(FATAL_ERROR "ORVINEL_CALLING_CONVENTION must be stdcall or cdecl, not '${ORVINEL_CALLING_CONVENTION}'")
endif()
set(ORVINEL_WINE_SUITE_FILTER "" CACHE STRING
    "GoogleTest filter of the Windows suite's run under Wine (SUITE.* patterns joined by ':'; empty: all)")
set(ORVINEL_NATIVE_BUILD_DIR ${CMAKE_SOURCE_DIR}/build/native CACHE PATH
    "The native build whose sandbox documents a Windows build's must equal")
set(ORVINEL_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH
    "GoogleTest sources, built with the project's toolchain for cross builds")

set(ORVINEL_GNU_LIKE OFF)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(ORVINEL_GNU_LIKE ON)
endif()

# A Windows program running under Wine sees the Unix file system as drive Z:.
set(ORVINEL_TEST_TMP_PATH_PREFIX "")
if(WIN32 AND CMAKE_HOST_UNIX)
  set(ORVINEL_TEST_TMP_PATH_PREFIX "Z:")
endif()

# Flags for every target, GoogleTest included, so that all code rounds alike.
if(ORVINEL_GNU_LIKE)
  add_compile_options(-ffp-contract=off)
  # Emscripten names its processor x86 but has no SSE unit to ask for.
  if(CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86)$" AND NOT EMSCRIPTEN)
    # Without these the x87 unit computes in extended precision and results drift from the native build.
    add_compile_options(-msse2 -mfpmath=sse)
  endif()
  if(MINGW)
    # The C and C++ runtimes go into each module: Orvinel.dll imports Windows system DLLs only.
    add_link_options(-static -static-libgcc -static-libstdc++)
  endif()
  if(ORVINEL_FUZZ)
    # Every target instrumented for the fuzzers' coverage; only the fuzz programs link libFuzzer's main.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=address,undefined)
  endif()
  if(ORVINEL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
  endif()
elseif(MSVC)
  add_compile_options(/fp:precise /utf-8)
endif()

# Warnings as errors, for the project's own targets only (GoogleTest keeps its own flags).
function(orvinel_warnings target)
  if(ORVINEL_GNU_LIKE)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  elseif(MSVC)
    target_compile_options(${target} PRIVATE /W3 /WX)
  endif()
endfunction()

# glibc never unloads a module that holds STB_GNU_UNIQUE symbols, so the plug-in would survive dlclose.
function(orvinel_module_flags target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT WIN32)
    target_compile_options(${target} PRIVATE -fno-gnu-unique)
  endif()
endfunction()

# In the stdcall build MinGW decorates the exports as _Name@N; the host looks them up by plain name.
# --kill-at drops the @N from the exported names; stdcall fixup lets the plain names of a .def file bind
# to the decorated symbols without a warning for each. The cdecl build has plain names already.
function(orvinel_plain_export_names target)
  if(MINGW)
    target_link_options(${target} PRIVATE -Wl,--kill-at -Wl,--enable-stdcall-fixup)
  endif()
endfunction()

# A program that hosts the plug-in: the host functions it defines are looked up by name at run time,
# through the program's dynamic symbol table natively and its export table on Windows.
function(orvinel_host_executable target)
  if(WIN32)
    orvinel_plain_export_names(${target})
  else()
    set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
  endif()
endfunction()

macro(orvinel_find_gtest)
  if(WIN32 AND EXISTS ${ORVINEL_GTEST_SOURCE_DIR}/CMakeLists.txt)
    set(BUILD_GMOCK OFF)
    set(INSTALL_GTEST OFF)
    set(gtest_disable_pthreads ON)
    add_subdirectory(${ORVINEL_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    if(NOT TARGET GTest::gtest_main)
      add_library(GTest::gtest_main ALIAS gtest_main)
    endif()
  else()
    find_package(GTest REQUIRED)
  endif()
endmacro()
