# One folder is one library. Its headers are reached by their path below
# app/ ("logic/reports/Filling.h", "gui/pagesetup/PdfExport.h"; a folder
# outside app/ by its path below the source root, "reportview/Lumeth.h")
# through an include directory that only the library and the code linking it
# see, so an include that points upwards (or sideways to a library not
# linked) fails to compile instead of slipping in.
#
#   zanthe_library(<name> [SHARED] SOURCES ... [LINKS ...] [PRIVATE_LINKS ...])
#
# LINKS are part of the library's interface; PRIVATE_LINKS only build it.
function(zanthe_library name)
  cmake_parse_arguments(ARG "SHARED" "" "SOURCES;LINKS;PRIVATE_LINKS" ${ARGN})
  if(ARG_SHARED)
    add_library(${name} SHARED ${ARG_SOURCES})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  cmake_path(IS_PREFIX ZANTHE_APP_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR} under_app)
  if(under_app)
    file(RELATIVE_PATH folder ${ZANTHE_APP_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  else()
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(include_root ${CMAKE_BINARY_DIR}/include/${name})
  cmake_path(GET folder PARENT_PATH parent)
  file(MAKE_DIRECTORY ${include_root}/${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${include_root}/${folder} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${include_root})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
endfunction()
