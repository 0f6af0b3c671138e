# libjpeg-turbo for the Windows tree, built from Debian's source package with the same cross
# toolchain and linked statically; the fuzz tree builds it alike with the native compiler and
# its sanitizers (LIBJPEG_EXTRA_C_FLAGS). setup.exe only decodes one small picture, so the
# library is built for size: no SIMD (its assembler code is large and pointless for 214 x 312
# pixels), no encoder's arithmetic coding, no TurboJPEG API, no shared library. Arithmetic-coded
# pictures are read all the same, like every other coding libjpeg reads. Only the static library is
# built and installed: its tools and tests would cost build time and bring nothing the
# installer needs.

# Decoder features the installer never asks for, switched off in jmorecfg.h, the library's
# place for them: the legacy fast and float IDCTs, output scaling, merged upsampling and colour
# quantisation. A program that asked for one would get a libjpeg error, not wrong pixels.
# They sit in the header's internal section, so the API and ABI stay as they were. Together
# they are 40 KB of the decoder's 100 KB.
set(LIBJPEG_UNUSED_FEATURES DCT_IFAST_SUPPORTED DCT_FLOAT_SUPPORTED IDCT_SCALING_SUPPORTED
    UPSAMPLE_MERGING_SUPPORTED QUANT_1PASS_SUPPORTED QUANT_2PASS_SUPPORTED)

# Run as a script (cmake -DLIBJPEG_TRIM=<jmorecfg.h> -P libjpeg.cmake) by the patch step.
if(CMAKE_SCRIPT_MODE_FILE)
  file(READ ${LIBJPEG_TRIM} text)
  set(before "${text}")
  foreach(feature IN LISTS LIBJPEG_UNUSED_FEATURES)
    string(REPLACE "#define ${feature} " "#undef  ${feature} " text "${text}")
    string(FIND "${text}" "#undef  ${feature} " undefined)
    string(FIND "${text}" "#define ${feature}" defined)
    if(undefined EQUAL -1 OR NOT defined EQUAL -1)
      message(FATAL_ERROR "${LIBJPEG_TRIM}: cannot switch off ${feature}; has the header changed?")
    endif()
  endforeach()
  if(NOT text STREQUAL before)
    file(WRITE ${LIBJPEG_TRIM} "${text}")
  endif()
  return()
endif()

include(ExternalProject)

# The cross toolchain names its own compiler; a native build hands on the one it was given.
# Off Windows, NO_PUTENV too: the library's stand-in for _putenv_s wants errno.h, which NO_GETENV
# (set for setup.exe) leaves out; only its tools would call it.
set(LIBJPEG_NATIVE_COMPILER "")
set(LIBJPEG_NATIVE_FLAGS "")
if(NOT CMAKE_CROSSCOMPILING)
  set(LIBJPEG_NATIVE_COMPILER -DCMAKE_C_COMPILER=${CMAKE_C_COMPILER})
  set(LIBJPEG_NATIVE_FLAGS -DNO_PUTENV)
endif()

# 32-bit Windows: no unwind tables, nothing is ever thrown through the library's C frames. The
# x86-64 twin keeps them: there longjmp, which carries the library's errors out to the decoder's
# setjmp, unwinds frame by frame by those tables, and crashes in a frame without any. A native
# build keeps them for the sanitizers' reports.
if(CMAKE_CROSSCOMPILING AND NOT WINDOWS_TWIN)
  set(LIBJPEG_UNWIND_FLAGS "-fno-asynchronous-unwind-tables -fno-unwind-tables")
else()
  set(LIBJPEG_UNWIND_FLAGS "")
endif()

# The native tree hands both Windows trees one source folder; unpacking and trimming it again
# finds it done.
if(NOT LIBJPEG_SOURCE_DIR)
  set(LIBJPEG_SOURCE_DIR ${CMAKE_BINARY_DIR}/_deps/libjpeg-turbo-src)
endif()
set(LIBJPEG_BINARY_DIR ${CMAKE_BINARY_DIR}/_deps/libjpeg-turbo-build)
set(LIBJPEG_INSTALL_DIR ${CMAKE_BINARY_DIR}/_deps/libjpeg-install)
set(LIBJPEG_LIBRARY ${LIBJPEG_INSTALL_DIR}/lib/libjpeg.a)

set(install_headers)
foreach(header jpeglib.h jmorecfg.h jerror.h)
  list(APPEND install_headers COMMAND ${CMAKE_COMMAND} -E copy_if_different
       ${LIBJPEG_SOURCE_DIR}/${header} ${LIBJPEG_INSTALL_DIR}/include/${header})
endforeach()

ExternalProject_Add(libjpeg_turbo
  PREFIX ${CMAKE_BINARY_DIR}/_deps/libjpeg-turbo
  SOURCE_DIR ${LIBJPEG_SOURCE_DIR}
  BINARY_DIR ${LIBJPEG_BINARY_DIR}
  DOWNLOAD_COMMAND ${CMAKE_CURRENT_LIST_DIR}/fetch-debian-source.sh libjpeg-turbo ${LIBJPEG_SOURCE_DIR}
  UPDATE_COMMAND ""
  PATCH_COMMAND ${CMAKE_COMMAND} -DLIBJPEG_TRIM=<SOURCE_DIR>/jmorecfg.h -P ${CMAKE_CURRENT_LIST_FILE}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
    ${LIBJPEG_NATIVE_COMPILER}
    -DCMAKE_BUILD_TYPE=MinSizeRel
    -DCMAKE_INSTALL_PREFIX=${LIBJPEG_INSTALL_DIR}
    -DENABLE_SHARED=OFF
    -DENABLE_STATIC=ON
    -DWITH_SIMD=OFF
    -DWITH_ARITH_DEC=ON
    -DWITH_ARITH_ENC=OFF
    -DWITH_TURBOJPEG=OFF
    -DWITH_JAVA=OFF
    -DWITH_12BIT=OFF
    -DWITH_MEM_SRCDST=ON
    # NO_GETENV: no JPEGMEM variable read with sscanf, which alone pulls 30 KB of the C
    # library's scanf into the program (and lets the environment steer the installer).
    # One section per function lets a --gc-sections link drop what the decoder never calls.
    # The C library's own printf for its messages, not mingw's 20 KB formatter.
    # The prefix maps keep the folders of this build out of the library (reproducible builds).
    "-DCMAKE_C_FLAGS=-DNO_GETENV -D__USE_MINGW_ANSI_STDIO=0 ${LIBJPEG_UNWIND_FLAGS} -ffunction-sections -fdata-sections -ffile-prefix-map=${LIBJPEG_SOURCE_DIR}/=libjpeg-turbo/ -ffile-prefix-map=${LIBJPEG_BINARY_DIR}/=libjpeg-build/ ${LIBJPEG_NATIVE_FLAGS} ${LIBJPEG_EXTRA_C_FLAGS}"
  # The library is copied out by the build step, the one that declares it: a rebuilt library
  # then relinks the programs that use it.
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target jpeg-static
    COMMAND ${CMAKE_COMMAND} -E copy_if_different <BINARY_DIR>/libjpeg.a ${LIBJPEG_LIBRARY}
  INSTALL_COMMAND ${CMAKE_COMMAND} -E copy_if_different <BINARY_DIR>/jconfig.h ${LIBJPEG_INSTALL_DIR}/include/jconfig.h
    ${install_headers}
  BUILD_BYPRODUCTS ${LIBJPEG_LIBRARY}
  # The library's own compiler output (its warnings are not ours to fix) goes to log files,
  # shown only when a step fails.
  LOG_DOWNLOAD ON
  LOG_CONFIGURE ON
  LOG_BUILD ON
  LOG_INSTALL ON
  LOG_OUTPUT_ON_FAILURE ON)

# The include folder must exist when the imported target is defined, long before the
# external project has installed anything into it.
file(MAKE_DIRECTORY ${LIBJPEG_INSTALL_DIR}/include ${LIBJPEG_INSTALL_DIR}/lib)

add_library(jpeg_static STATIC IMPORTED GLOBAL)
set_target_properties(jpeg_static PROPERTIES
  IMPORTED_LOCATION ${LIBJPEG_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${LIBJPEG_INSTALL_DIR}/include)
add_dependencies(jpeg_static libjpeg_turbo)
# The native tree unpacks the source once for every tree (windows_subbuild.cmake); its own build
# of the library waits for that rather than unpacking into the same folder beside it.
if(TARGET libjpeg_source)
  add_dependencies(libjpeg_turbo libjpeg_source)
endif()
