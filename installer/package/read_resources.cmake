# read_resources(HEADER RC_LINES CHECK_ARGS FILES): the resources the installer reads, from their
# one list (read_resources.hpp) as the build needs them: the lines of the resource script,
# payload-rc's --check arguments (so that the package check vouches for every one) and the files
# they are made from. The compiler's preprocessor reads the list, as it does for the readers;
# each entry's setting names the variable that holds its file, and an unset one stops the build.
function(read_resources header rc_lines check_args files)
  set(probe ${CMAKE_CURRENT_BINARY_DIR}/read_resources.probe.cpp)
  file(WRITE ${probe} "#include \"${header}\"
#define READ_RESOURCE_ROW(constant, type, name, setting) @ROW@ type name setting @END@
INSTALLER_READ_RESOURCES(READ_RESOURCE_ROW)
")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -E -P ${probe}
    OUTPUT_VARIABLE expanded ERROR_VARIABLE errors RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "the list of read resources ${header} could not be read: ${errors}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})

  string(REGEX MATCHALL "@ROW@[^@]*@END@" rows "${expanded}")
  if(NOT rows)
    message(FATAL_ERROR "${header} lists no resource")
  endif()
  set(lines)
  set(args)
  set(paths)
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "^@ROW@[ \t\r\n]*(.*[^ \t\r\n])[ \t\r\n]*@END@$" "\\1" entry "${row}")
    if(NOT entry MATCHES "^([A-Z][A-Z0-9_]*) ([A-Z][A-Z0-9_]*) ([A-Za-z_][A-Za-z0-9_]*)$")
      message(FATAL_ERROR "${header} holds an entry that is no type, name and setting: ${entry}")
    endif()
    set(type ${CMAKE_MATCH_1})
    set(name ${CMAKE_MATCH_2})
    set(setting ${CMAKE_MATCH_3})
    if(NOT DEFINED ${setting} OR "${${setting}}" STREQUAL "")
      message(FATAL_ERROR "${header}: ${type} ${name} is made from the setting ${setting}, which is not set")
    endif()
    set(file ${${setting}})
    list(APPEND lines "${name} ${type} \"${file}\"")
    list(APPEND args --check ${type}:${name}=${file})
    list(APPEND paths ${file})
  endforeach()
  list(JOIN lines "\n" lines)
  set(${rc_lines} "${lines}" PARENT_SCOPE)
  set(${check_args} ${args} PARENT_SCOPE)
  set(${files} ${paths} PARENT_SCOPE)
endfunction()
