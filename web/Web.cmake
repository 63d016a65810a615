# The web page and the sandbox as WebAssembly (preset wasm, Debian's Emscripten). The plug-in (orvinel, a
# static library here) and the simulated host are linked into each program; the programs' entry-point and
# host-function tables stand in for loading a module and looking up its symbols.

set(ORVINEL_WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/web)
set(ORVINEL_PLAYGROUND_DIR ${CMAKE_BINARY_DIR}/playground)
# Exceptions as WebAssembly's own (the exports' catch blocks depend on them); its vector instructions
# (-msimd128, as the preset compiles: a dense pane's projection runs several points at a time); the memory
# grows with the document. The preset's release build is -O3: -O2, -flto and -mbulk-memory made the tool's
# events or the redraw slower in the browser (docs/performance.md).
set(ORVINEL_WASM_LINK_OPTIONS -fwasm-exceptions -mnontrapping-fptoint -msimd128 -sALLOW_MEMORY_GROWTH=1
                              -sTOTAL_STACK=1048576)

# The sandbox under Node: the same command line, files through Node's own file system.
if(TARGET orvinel-sandbox)
  target_link_libraries(orvinel-sandbox PRIVATE orvinel)
  target_link_options(orvinel-sandbox PRIVATE ${ORVINEL_WASM_LINK_OPTIONS} -sNODERAWFS=1 -sEXIT_RUNTIME=1
                      -sENVIRONMENT=node)
endif()

# The page's module: its entry points over the page's parts (orvinel_web), the plug-in and the simulated
# host.
add_executable(orvinel-web ${ORVINEL_WEB_DIR}/Bridge.cpp)
target_link_libraries(orvinel-web PRIVATE orvinel orvinel_web orvinel_sim orvinel_script)
target_include_directories(orvinel-web PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
orvinel_warnings(orvinel-web)
target_link_options(orvinel-web PRIVATE ${ORVINEL_WASM_LINK_OPTIONS} -sMODULARIZE=1 -sEXPORT_NAME=createOrvinel
                    -sENVIRONMENT=web,node "-sEXPORTED_RUNTIME_METHODS=[FS,UTF8ToString,lengthBytesUTF8,stringToUTF8]"
                    "-sEXPORTED_FUNCTIONS=[_malloc,_free]")
set_target_properties(orvinel-web PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ORVINEL_PLAYGROUND_DIR})

# The static files beside it (README.txt among them), the file server, the sessions the lessons play
# (lessons.json lists them), and the user guide rendered as the release's with its pictures, which the
# page's Help links. The page names the version (@PROJECT_VERSION@ in index.html).
file(GLOB ORVINEL_WEB_STATIC CONFIGURE_DEPENDS ${ORVINEL_WEB_DIR}/page/*)
list(REMOVE_ITEM ORVINEL_WEB_STATIC ${ORVINEL_WEB_DIR}/page/index.html)
configure_file(${ORVINEL_WEB_DIR}/page/index.html ${ORVINEL_PLAYGROUND_DIR}/index.html @ONLY)
file(GLOB ORVINEL_LESSONS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/sandbox/sessions/*.txt)
file(GLOB ORVINEL_GUIDE_PICTURES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/docs/pictures/*.png)
orvinel_guide_html(${ORVINEL_PLAYGROUND_DIR}/user-guide.html)
add_custom_target(orvinel-playground ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVINEL_PLAYGROUND_DIR}/lessons ${ORVINEL_PLAYGROUND_DIR}/pictures
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ORVINEL_WEB_STATIC} ${ORVINEL_WEB_DIR}/serve.js
          ${ORVINEL_PLAYGROUND_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ORVINEL_LESSONS} ${ORVINEL_PLAYGROUND_DIR}/lessons
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ORVINEL_GUIDE_PICTURES} ${ORVINEL_PLAYGROUND_DIR}/pictures
  COMMAND ${CMAKE_COMMAND} -DOUT=${ORVINEL_PLAYGROUND_DIR}/lessons.json "-DLESSONS=${ORVINEL_LESSONS}"
          -P ${ORVINEL_WEB_DIR}/LessonList.cmake
  DEPENDS ${ORVINEL_WEB_STATIC} ${ORVINEL_WEB_DIR}/serve.js ${ORVINEL_LESSONS} ${ORVINEL_GUIDE_PICTURES}
          ${ORVINEL_WEB_DIR}/LessonList.cmake ${ORVINEL_PLAYGROUND_DIR}/user-guide.html
  COMMENT "Playground files in ${ORVINEL_PLAYGROUND_DIR}"
  VERBATIM)
add_dependencies(orvinel-playground orvinel-web)
