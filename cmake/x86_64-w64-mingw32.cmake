# Cross build for 64-bit Windows (PE32+, x86-64).
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ORVINEL_MINGW_PREFIX x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/MinGW.cmake)
