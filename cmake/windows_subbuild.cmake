# The Windows deliverables are built by a second CMake tree with the mingw toolchain,
# configured and built as part of the native build; a third tree, the 64-bit twin, builds the
# same programs with x86_64-w64-mingw32 for the Wine tests of machines without 32-bit x86 code.
# The twin is always built, so that code which only compiles for 32-bit is caught everywhere.
include(ExternalProject)
set(WINDOWS_BINARY_DIR ${CMAKE_BINARY_DIR}/windows)
set(WINDOWS_TWIN_BINARY_DIR ${CMAKE_BINARY_DIR}/windows64)
set(HOLMAR_PAYLOAD_DIR ${CMAKE_SOURCE_DIR}/installer/payload CACHE PATH
  "Folder of the payload files delivered from outside; without them the build uses its stand-ins")

# A release is signed: this names the PKCS#12 certificate, whose password the build reads from
# the environment variable HOLMAR_SIGN_PASSWORD (cmake/sign-program.sh). Empty: unsigned.
set(HOLMAR_SIGN_PKCS12 "" CACHE FILEPATH "PKCS#12 certificate that signs setup.exe (password: HOLMAR_SIGN_PASSWORD)")
if(HOLMAR_SIGN_PKCS12)
  get_filename_component(HOLMAR_SIGN_PKCS12 ${HOLMAR_SIGN_PKCS12} ABSOLUTE)
endif()

# Both trees, and the fuzz tree, build libjpeg-turbo from one unpacked source package, unpacked
# and trimmed here once before any of them starts (each then finds it done).
set(LIBJPEG_SOURCE_DIR ${CMAKE_BINARY_DIR}/_deps/libjpeg-turbo-src)
add_custom_target(libjpeg_source
  COMMAND ${CMAKE_SOURCE_DIR}/cmake/fetch-debian-source.sh libjpeg-turbo ${LIBJPEG_SOURCE_DIR}
  COMMAND ${CMAKE_COMMAND} -DLIBJPEG_TRIM=${LIBJPEG_SOURCE_DIR}/jmorecfg.h -P ${CMAKE_SOURCE_DIR}/cmake/libjpeg.cmake
  VERBATIM)

set(windows_common_args
  -DHOLMAR_SIGN_PKCS12=${HOLMAR_SIGN_PKCS12}
  -DCMAKE_BUILD_TYPE=MinSizeRel
  -DPAYLOAD_RC=$<TARGET_FILE:payload-rc>
  -DPAGE_ALIGN=$<TARGET_FILE:page-align>
  -DHOLMAR_PAYLOAD_DIR=${HOLMAR_PAYLOAD_DIR}
  -DHOLMAR_REQUIRE_PAYLOAD=${HOLMAR_REQUIRE_PAYLOAD}
  -DSIDEPICTURE_TOOL=$<TARGET_FILE:sidepicture>
  -DLIBJPEG_SOURCE_DIR=${LIBJPEG_SOURCE_DIR})

ExternalProject_Add(windows
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${WINDOWS_BINARY_DIR}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-i686.cmake
    ${windows_common_args}
  DEPENDS payload-rc page-align sidepicture libjpeg_source
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD ON)

# After the shipped tree: the twin's setup.exe carries the shipped payload.
ExternalProject_Add(windows_twin
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${WINDOWS_TWIN_BINARY_DIR}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-x86_64.cmake
    ${windows_common_args}
    -DSHIPPED_WINDOWS_DIR=${WINDOWS_BINARY_DIR}
  DEPENDS payload-rc page-align sidepicture windows
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD ON)
