# The one place of the versions and names the shipped programs carry in their version resources
# (setup.exe also in its manifest and its log): the package's version, the last line of the file
# list; setup's own versions; the product, the company and the copyright.
set(HOLMAR_PRODUCT "Holmar")
set(HOLMAR_COMPANY "Morva")
set(HOLMAR_COPYRIGHT "Copyright © Morva")
set(SETUP_FILE_VERSION 1.0.0.19)
set(SETUP_PRODUCT_VERSION 1.0.0.0)

# Read by every tree that builds the installer's code (the Windows tree, the native one and the
# fuzz tree), each from its own source folder: the paths are this file's own.
get_filename_component(HOLMAR_FILE_LIST ${CMAKE_CURRENT_LIST_DIR}/../installer/payload/file.lst ABSOLUTE)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${HOLMAR_FILE_LIST})
file(STRINGS ${HOLMAR_FILE_LIST} file_list_lines)
list(POP_BACK file_list_lines HOLMAR_PACKAGE_VERSION)
string(STRIP "${HOLMAR_PACKAGE_VERSION}" HOLMAR_PACKAGE_VERSION)
# "1.05.000" is file version 1.5.0.0: each part a number, a fourth of 0.
if(NOT HOLMAR_PACKAGE_VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
  message(FATAL_ERROR "${HOLMAR_FILE_LIST}: the last line (${HOLMAR_PACKAGE_VERSION}) is no version of three numbers")
endif()
set(HOLMAR_PACKAGE_VERSION_QUAD)
foreach(part ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3})
  math(EXPR part "${part}")  # drops the leading zeros
  list(APPEND HOLMAR_PACKAGE_VERSION_QUAD ${part})
endforeach()
list(JOIN HOLMAR_PACKAGE_VERSION_QUAD "." HOLMAR_PACKAGE_VERSION_QUAD)
string(APPEND HOLMAR_PACKAGE_VERSION_QUAD ".0")

foreach(version SETUP_FILE_VERSION SETUP_PRODUCT_VERSION HOLMAR_PACKAGE_VERSION_QUAD)
  if(NOT ${version} MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+$")
    message(FATAL_ERROR "${version} (${${version}}) is no version of four numbers")
  endif()
  string(REPLACE "." "," ${version}_COMMAS ${${version}})  # the fixed part's form
endforeach()
