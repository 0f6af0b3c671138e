# The installer's side picture: drawn by the native sidepicture tool (built by the native
# tree, which passes its path in) and encoded here with Debian's cjpeg. Quality 85 keeps the
# gradients free of visible banding at a fraction of the raw size; -optimize computes Huffman
# tables for this picture, a few hundred bytes less for nothing at run time.
if(NOT SIDEPICTURE_TOOL)
  message(FATAL_ERROR "SIDEPICTURE_TOOL (the native sidepicture program) is not set: "
                      "configure the top-level project natively, it builds this tree")
endif()
find_program(CJPEG_EXECUTABLE cjpeg REQUIRED)

set(SIDE_PICTURE_PPM ${CMAKE_BINARY_DIR}/installer/side_picture.ppm)
set(SIDE_PICTURE_JPEG ${CMAKE_BINARY_DIR}/installer/side_picture.jpg)
set(SETUP_ICON ${CMAKE_BINARY_DIR}/installer/setup.ico)
add_custom_command(OUTPUT ${SIDE_PICTURE_PPM} ${SIDE_PICTURE_JPEG} ${SETUP_ICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/installer
  COMMAND ${SIDEPICTURE_TOOL} ${SIDE_PICTURE_PPM} ${SETUP_ICON}
  COMMAND ${CJPEG_EXECUTABLE} -quality 85 -optimize -outfile ${SIDE_PICTURE_JPEG} ${SIDE_PICTURE_PPM}
  DEPENDS ${SIDEPICTURE_TOOL}
  COMMENT "Side picture side_picture.jpg and the icon setup.ico")
add_custom_target(side_picture ALL DEPENDS ${SIDE_PICTURE_JPEG})
