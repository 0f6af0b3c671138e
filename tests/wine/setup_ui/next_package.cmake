# The payload of the upgrade scenarios' second package, one version on from setup.exe's: the
# file list with VERSION for its last line, and each listed file made from the first package's
# sources (the stand-ins and the library) with a line naming the package appended, so that no
# file of the two packages has the same bytes. GROW_NAME grows by GROW_MIB MiB more, so that
# writing it lasts long enough for a scenario to end the run part way through.
#   cmake -DLIST=FILE -DVERSION=TEXT -DHALVERY=PATH -DSTANDINS=DIR -DGROW_NAME=NAME -DGROW_MIB=N
#         -DOUT=DIR -P next_package.cmake
# Included instead, it gives next_package_files(VAR LIST OUT): the paths of what the script writes.

# The names of LIST's lines: every line but the last (the version) names a file.
function(next_package_names var list)
  file(READ ${list} text)
  string(REGEX MATCHALL "[^\r\n]+" lines "${text}")
  list(POP_BACK lines)
  set(${var} ${lines} PARENT_SCOPE)
endfunction()

function(next_package_files var list out)
  next_package_names(names ${list})
  list(TRANSFORM names PREPEND ${out}/)
  set(${var} ${names} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  foreach(setting LIST VERSION HALVERY STANDINS GROW_NAME GROW_MIB OUT)
    if(NOT DEFINED ${setting})
      message(FATAL_ERROR "next_package.cmake: ${setting} is not given")
    endif()
  endforeach()
  next_package_names(names ${LIST})
  file(MAKE_DIRECTORY ${OUT})
  set(mark "\r\nHolmar test package ${VERSION}\r\n")
  set(listed)
  foreach(name IN LISTS names)
    string(APPEND listed "${name}\r\n")
    if(name STREQUAL "file.lst")
      continue()
    elseif(name STREQUAL "Halvery.cz")
      set(source ${HALVERY})
    else()
      set(source ${STANDINS}/${name})
    endif()
    file(COPY_FILE ${source} ${OUT}/${name})
    file(APPEND ${OUT}/${name} "${mark}")
    if(name STREQUAL GROW_NAME)
      # 64 bytes a line, 16384 lines a MiB.
      string(REPEAT "Holmar test package ${VERSION}: grown to take its time..........\r\n" 16384 mebibyte)
      foreach(i RANGE 1 ${GROW_MIB})
        file(APPEND ${OUT}/${name} "${mebibyte}")
      endforeach()
    endif()
  endforeach()
  file(WRITE ${OUT}/file.lst "${listed}${VERSION}\r\n")
endif()
