# Settings shared by every Windows target: static run-times, no console noise,
# and nothing beyond system DLLs at run time.
add_link_options(-static -static-libgcc -static-libstdc++)
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX)

# Reproducible: no link time stamp, and no folder of the build machine inside the files (the
# paths of __FILE__ and of the symbols' source names), so that two builds of one commit in any
# two folders give the same bytes, which anyone can then check against a shipped package.
add_link_options(-Wl,--no-insert-timestamp)
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=src/ -ffile-prefix-map=${CMAKE_BINARY_DIR}/=build/)

# The tree built with x86_64-w64-mingw32 is the 64-bit twin of the shipped 32-bit one: the same
# programs, for the Wine tests of machines that cannot run 32-bit x86 code. It never ships.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(WINDOWS_TWIN ON)
else()
  set(WINDOWS_TWIN OFF)
endif()

# windows_stdcall_symbol(VAR NAME ARGUMENT_BYTES): the linker's name of a __stdcall function,
# for an entry point given with -e: decorated on 32-bit x86, plain on x86-64.
function(windows_stdcall_symbol var name argument_bytes)
  if(WINDOWS_TWIN)
    set(${var} ${name} PARENT_SCOPE)
  else()
    set(${var} _${name}@${argument_bytes} PARENT_SCOPE)
  endif()
endfunction()
