# The palette's cursors: src/palette/tools/MakeCursor.cpp, a program of the build machine, turns the
# pictures DrawCursor.txt and MoveCursor.txt into draw.cur and move.cur, which Orvinel.rc takes in.
# In a cross build the tool is compiled with the build machine's own C++ compiler.

set(ORVINEL_CURSOR_TOOL_SOURCE ${CMAKE_CURRENT_LIST_DIR}/tools/MakeCursor.cpp)
if(CMAKE_CROSSCOMPILING)
  find_program(ORVINEL_BUILD_CXX NAMES c++ g++ clang++ REQUIRED)
  set(ORVINEL_CURSOR_TOOL ${CMAKE_BINARY_DIR}/build-tools/MakeCursor)
  add_custom_command(OUTPUT ${ORVINEL_CURSOR_TOOL}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/build-tools
                     COMMAND ${ORVINEL_BUILD_CXX} -std=c++17 -O1 -Wall -Wextra -Werror
                             -o ${ORVINEL_CURSOR_TOOL} ${ORVINEL_CURSOR_TOOL_SOURCE}
                     DEPENDS ${ORVINEL_CURSOR_TOOL_SOURCE}
                     COMMENT "Building the cursor tool for the build machine"
                     VERBATIM)
  set(ORVINEL_CURSOR_TOOL_DEPENDS ${ORVINEL_CURSOR_TOOL})
else()
  add_executable(orvinel_make_cursor ${ORVINEL_CURSOR_TOOL_SOURCE})
  orvinel_warnings(orvinel_make_cursor)
  set(ORVINEL_CURSOR_TOOL $<TARGET_FILE:orvinel_make_cursor>)
  set(ORVINEL_CURSOR_TOOL_DEPENDS orvinel_make_cursor)
endif()

foreach(cursor IN ITEMS Draw Move)
  string(TOLOWER ${cursor} name)
  orvinel_generated_resource(OUTPUT ${name}.cur
                             COMMAND ${ORVINEL_CURSOR_TOOL} ${CMAKE_CURRENT_LIST_DIR}/${cursor}Cursor.txt ${name}.cur
                             DEPENDS ${ORVINEL_CURSOR_TOOL_DEPENDS} ${CMAKE_CURRENT_LIST_DIR}/${cursor}Cursor.txt)
endforeach()
