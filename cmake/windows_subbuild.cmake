# The Windows deliverables are built by a second CMake tree with the mingw toolchain,
# configured and built as part of the native build.
include(ExternalProject)
set(WINDOWS_BINARY_DIR ${CMAKE_BINARY_DIR}/windows)
set(HOLMAR_PAYLOAD_DIR ${CMAKE_SOURCE_DIR}/installer/payload CACHE PATH
  "Folder of the payload files delivered from outside; without them the build uses its stand-ins")
ExternalProject_Add(windows
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${WINDOWS_BINARY_DIR}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-i686.cmake
    -DCMAKE_BUILD_TYPE=MinSizeRel
    -DPAYLOAD_RC=$<TARGET_FILE:payload-rc>
    -DHOLMAR_PAYLOAD_DIR=${HOLMAR_PAYLOAD_DIR}
    -DHOLMAR_REQUIRE_PAYLOAD=${HOLMAR_REQUIRE_PAYLOAD}
    -DSIDEPICTURE_TOOL=$<TARGET_FILE:sidepicture>
  DEPENDS payload-rc sidepicture
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD ON)
