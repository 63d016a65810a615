# Files that the module's .rc resources include and that are made at build time (cursor pictures, ...).
#
# A file src/<folder>/<Name>.build.cmake is included by the top-level CMakeLists before the targets are made;
# it declares each generated file with
#
#   orvinel_generated_resource(OUTPUT draw.cur
#                              COMMAND ${CMAKE_COMMAND} -P ${CMAKE_CURRENT_LIST_DIR}/MakeCursor.cmake ...
#                              DEPENDS ${CMAKE_CURRENT_LIST_DIR}/draw_cursor.txt)
#
# OUTPUT is a name relative to ${ORVINEL_GENERATED_DIR}, which is on the resource compiler's search path,
# so the .rc refers to it by its bare name (103 CURSOR "draw.cur"). The command runs on the build machine,
# also for the cross build, so it must be a host program (a CMake script, or a tool of the build machine).

set(ORVINEL_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${ORVINEL_GENERATED_DIR})
set_property(GLOBAL PROPERTY ORVINEL_GENERATED_RESOURCES "")

function(orvinel_generated_resource)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "OUTPUT" "COMMAND;DEPENDS")
  if(NOT ARG_OUTPUT OR NOT ARG_COMMAND)
    message(FATAL_ERROR "orvinel_generated_resource needs OUTPUT and COMMAND")
  endif()
  set(output ${ORVINEL_GENERATED_DIR}/${ARG_OUTPUT})
  add_custom_command(OUTPUT ${output}
                     COMMAND ${ARG_COMMAND}
                     DEPENDS ${ARG_DEPENDS}
                     WORKING_DIRECTORY ${ORVINEL_GENERATED_DIR}
                     COMMENT "Generating ${ARG_OUTPUT}"
                     VERBATIM)
  set_property(GLOBAL APPEND PROPERTY ORVINEL_GENERATED_RESOURCES ${output})
endfunction()

# The resource compiler reports no dependencies, so each .rc is rebuilt when a generated file or a file
# beside it (the headers and pictures it includes) changes.
function(orvinel_attach_generated_resources target rc_sources)
  get_property(generated GLOBAL PROPERTY ORVINEL_GENERATED_RESOURCES)
  target_include_directories(${target} PRIVATE ${ORVINEL_GENERATED_DIR})
  if(generated)
    # Sources of the target so that they are made before it; compiled only through the .rc that includes them.
    target_sources(${target} PRIVATE ${generated})
    set_source_files_properties(${generated} PROPERTIES HEADER_FILE_ONLY ON)
  endif()
  foreach(rc IN LISTS rc_sources)
    get_filename_component(dir ${rc} DIRECTORY)
    file(GLOB beside CONFIGURE_DEPENDS ${dir}/*.h ${dir}/*.cur ${dir}/*.ico ${dir}/*.bmp ${dir}/*.manifest)
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${generated};${beside}")
  endforeach()
endfunction()
