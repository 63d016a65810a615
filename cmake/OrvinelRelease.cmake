# The shipped module and its package: the version resource, a reproducible Orvinel.dll without debug
# sections and its debug file beside it, the install rules and the CPack zip. The version comes from
# project().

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

# VERSIONINFO of the module: file and product version, product name, description, original file name.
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
  get_target_property(ORVINEL_MODULE_NAME ${target} OUTPUT_NAME)
  set(ORVINEL_MODULE_FILE ${ORVINEL_MODULE_NAME}${CMAKE_SHARED_LIBRARY_SUFFIX})
  set(rc ${CMAKE_BINARY_DIR}/generated/Version.rc)
  configure_file(${ORVINEL_SRC}/plugin/Version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()

# The module as shipped: linked without a time stamp, its debug sections moved into NAME.dll.debug beside
# it (found again through the module's debug link), so that tests, package and release use the same bytes.
# The symbol table stays: tools/check-convention.sh finds the entry points' ends by it.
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
                     COMMAND ${objcopy} --strip-debug --add-gnu-debuglink=$<TARGET_FILE:${target}>.debug
                             $<TARGET_FILE:${target}>
                     COMMENT "Moving the debug sections of $<TARGET_FILE_NAME:${target}> into its .debug file"
                     VERBATIM)
endfunction()

# cmake --install and CPack: Orvinel-<version>-win32.zip with the module, the user guide and its pictures,
# and the change log.
function(orvinel_package target)
  if(NOT WIN32)
    return()
  endif()
  install(FILES $<TARGET_FILE:${target}> CHANGELOG.md DESTINATION .)
  install(FILES docs/user-guide.md DESTINATION docs)
  install(DIRECTORY docs/pictures DESTINATION docs FILES_MATCHING PATTERN "*.png")

  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
  set(CPACK_SYSTEM_NAME win32)
  set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-win32)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_SOURCE_GENERATOR "")
  include(CPack)
endfunction()
