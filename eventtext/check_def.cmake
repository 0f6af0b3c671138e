# Checks that a module-definition file exports exactly the lookups of the export list, by name and
# ordinal (in any order), and stops with the difference when it does not. The build runs
# it before Halvery links, so that Halvery.def (read by the linker, the host's import library and
# the tests) cannot drift from lookup_list.hpp.
#   cmake -DCXX=COMPILER -DLIST=lookup_list.hpp -DDEF=Halvery.def [-DSTAMP=FILE] -P check_def.cmake
# The compiler's preprocessor reads the list; its probe is written to the working folder.
foreach(var CXX LIST DEF)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_def.cmake needs -D${var}=...")
  endif()
endforeach()

get_filename_component(def_name "${DEF}" NAME)
set(probe "${CMAKE_CURRENT_BINARY_DIR}/${def_name}.probe.cpp")
file(WRITE "${probe}" "#include \"${LIST}\"
#define DEF_ENTRY(name, ordinal, eventClass, direction) name ordinal|
HALVERY_LOOKUPS(DEF_ENTRY)
")
execute_process(COMMAND ${CXX} -E -P "${probe}" OUTPUT_VARIABLE expanded ERROR_VARIABLE errors
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the export list ${LIST} could not be read: ${errors}")
endif()
string(REGEX REPLACE "[ \t\r\n]+" " " expanded "${expanded}")
string(REPLACE "|" ";" entries "${expanded}")
set(listed)
foreach(entry IN LISTS entries)
  string(STRIP "${entry}" entry)
  if(entry MATCHES "^([A-Za-z0-9_]+) ([0-9]+)$")
    list(APPEND listed "${CMAKE_MATCH_1} @${CMAKE_MATCH_2}")
  elseif(NOT entry STREQUAL "")
    message(FATAL_ERROR "the export list ${LIST} holds an entry that is no name and ordinal: ${entry}")
  endif()
endforeach()

file(STRINGS "${DEF}" def_lines)
set(exported)
foreach(line IN LISTS def_lines)
  if(line MATCHES "^[ \t]+([A-Za-z0-9_]+)[ \t]+@([0-9]+)")
    list(APPEND exported "${CMAKE_MATCH_1} @${CMAKE_MATCH_2}")
  endif()
endforeach()

list(SORT exported)
list(SORT listed)
if(NOT exported STREQUAL listed)
  set(only_def ${exported})
  list(REMOVE_ITEM only_def ${listed})
  set(only_list ${listed})
  list(REMOVE_ITEM only_list ${exported})
  list(JOIN only_def ", " only_def)
  list(JOIN only_list ", " only_list)
  if(only_def STREQUAL "" AND only_list STREQUAL "")
    set(only_def "(a lookup exported twice)")
  endif()
  message(FATAL_ERROR "${DEF} does not export the lookups of ${LIST}\n"
    "  only in ${def_name}: ${only_def}\n  only in the list: ${only_list}")
endif()
if(DEFINED STAMP)
  file(TOUCH "${STAMP}")
endif()
