# The shipped module and its package: the version resource, a reproducible, stripped Orvinel.dll with its
# debug file beside it, and the install rules that tools/package.sh zips. The version comes from project().

# The edition of the modeller that a Windows build is for: 32-bit or 64-bit, after the pointer size.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(ORVINEL_EDITION_BITS 64)
else()
  set(ORVINEL_EDITION_BITS 32)
endif()

# Code of the shipped module: with debug information (for its debug file), and reproducible: two builds
# of one commit give the same bytes, so no build folder may appear in a file name the compiler records
# (the debug file holds them, and the module carries the debug file's checksum). The source folder is
# mapped before the build folder, which may lie inside it: the last match wins.
function(orvinel_release_code target)
  if(MINGW)
    target_compile_options(${target} PRIVATE -g
      -ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
  endif()
endfunction()

# VERSIONINFO of the module: file and product version, product name, description (naming the edition, as
# Explorer shows it), original file name.
function(orvinel_version_resource target)
  if(NOT WIN32)
    return()
  endif()
  set(ORVINEL_VERSION_WORDS ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} ${PROJECT_VERSION_PATCH}
      ${PROJECT_VERSION_TWEAK})
  list(TRANSFORM ORVINEL_VERSION_WORDS REPLACE "^$" "0")
  list(LENGTH ORVINEL_VERSION_WORDS count)
  while(count LESS 4)
    list(APPEND ORVINEL_VERSION_WORDS 0)
    math(EXPR count "${count} + 1")
  endwhile()
  list(JOIN ORVINEL_VERSION_WORDS "," ORVINEL_VERSION_NUMBERS)
  set(ORVINEL_FILE_DESCRIPTION "${PROJECT_DESCRIPTION} (${ORVINEL_EDITION_BITS}-bit edition)")
  get_target_property(ORVINEL_MODULE_NAME ${target} OUTPUT_NAME)
  set(ORVINEL_MODULE_FILE ${ORVINEL_MODULE_NAME}${CMAKE_SHARED_LIBRARY_SUFFIX})
  set(rc ${CMAKE_BINARY_DIR}/generated/Version.rc)
  configure_file(${ORVINEL_SRC}/plugin/Version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()

# The module as shipped: linked without a time stamp and stripped, its debug sections and symbol table kept
# in NAME.dll.debug beside it (found again through the module's debug link, and shipped in the symbols zip),
# so that tests, package and release use the same bytes. tools/check-convention.sh finds the entry points'
# ends by the symbols of the .debug file.
function(orvinel_release_module target)
  if(NOT MINGW)
    return()
  endif()
  target_link_options(${target} PRIVATE -Wl,--no-insert-timestamp)
  # objcopy stamps the PE header with the current time unless SOURCE_DATE_EPOCH says otherwise; 0 is
  # what the linker writes without a time stamp.
  set(objcopy ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0 ${CMAKE_OBJCOPY})
  add_custom_command(TARGET ${target} POST_BUILD
                     COMMAND ${objcopy} --only-keep-debug $<TARGET_FILE:${target}> $<TARGET_FILE:${target}>.debug
                     COMMAND ${objcopy} --strip-all --add-gnu-debuglink=$<TARGET_FILE:${target}>.debug
                             $<TARGET_FILE:${target}>
                     COMMENT "Moving the debug sections of $<TARGET_FILE_NAME:${target}> into its .debug file"
                     VERBATIM)
endfunction()

# cmake --install (and tools/package.sh, which zips what it installs): Orvinel-<version>-win32 (or -win64)
# with what a user opens first: README.txt and LICENSE.txt (CRLF, for Notepad), the module, the user guide
# rendered to HTML with its pictures beside it, and the change log as plain text. The guide and the change
# log are rendered by pandoc at build time; the guide names the version.
function(orvinel_package target)
  if(NOT WIN32)
    return()
  endif()
  set(ORVINEL_PACKAGE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-win${ORVINEL_EDITION_BITS})
  # tools/package.sh reads the name from the cache.
  set(ORVINEL_PACKAGE_NAME ${ORVINEL_PACKAGE_NAME} CACHE INTERNAL "File name of the release package")

  find_program(ORVINEL_PANDOC pandoc REQUIRED)
  set(docs ${CMAKE_BINARY_DIR}/package)
  configure_file(docs/package/README.txt.in ${docs}/README.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(LICENSE ${docs}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  set(guide ${CMAKE_SOURCE_DIR}/docs/user-guide.md)
  set(template ${CMAKE_SOURCE_DIR}/docs/package/guide-template.html)
  set(changelog ${CMAKE_SOURCE_DIR}/CHANGELOG.md)
  add_custom_command(OUTPUT ${docs}/user-guide.html
                     COMMAND ${ORVINEL_PANDOC} --from gfm --to html5 --standalone --template ${template}
                             --metadata "pagetitle=Orvinel ${PROJECT_VERSION} user guide"
                             --variable "version=${PROJECT_VERSION}" --output ${docs}/user-guide.html ${guide}
                     DEPENDS ${guide} ${template}
                     COMMENT "Rendering the user guide to HTML"
                     VERBATIM)
  add_custom_command(OUTPUT ${docs}/CHANGELOG.txt
                     COMMAND ${ORVINEL_PANDOC} --from gfm --to plain --columns 100 --eol crlf
                             --output ${docs}/CHANGELOG.txt ${changelog}
                     DEPENDS ${changelog}
                     COMMENT "Rendering the change log as text"
                     VERBATIM)
  add_custom_target(${target}_package_documents ALL DEPENDS ${docs}/user-guide.html ${docs}/CHANGELOG.txt)

  install(FILES $<TARGET_FILE:${target}> ${docs}/LICENSE.txt ${docs}/README.txt ${docs}/user-guide.html
                ${docs}/CHANGELOG.txt
          DESTINATION .)
  install(DIRECTORY docs/pictures DESTINATION . FILES_MATCHING PATTERN "*.png" PATTERN "*.gif")
endfunction()
