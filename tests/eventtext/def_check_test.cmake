# The build's check of Halvery.def against the export list: it passes the shipped file and
# refuses each kind of drift, naming the lookup. Each faulty file is the shipped one changed once.
#   cmake -DCXX=COMPILER -DLIST=lookup_list.hpp -DDEF=Halvery.def -DCHECK=check_def.cmake -P def_check_test.cmake
file(READ "${DEF}" shipped)
set(failures 0)

# check_def(NAME TEXT EXPECT_OK REGEX): runs the check on TEXT as a .def file.
function(check_def name text expect_ok regex)
  set(def "${CMAKE_CURRENT_BINARY_DIR}/def_check_${name}.def")
  file(WRITE "${def}" "${text}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DCXX=${CXX} -DLIST=${LIST} -DDEF=${def} -P ${CHECK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REGEX REPLACE "[ \t\r\n]+" " " out "${out}")
  if(expect_ok AND NOT rc EQUAL 0)
    message(SEND_ERROR "${name}: refused: ${out}")
  elseif(NOT expect_ok AND rc EQUAL 0)
    message(SEND_ERROR "${name}: accepted")
  elseif(NOT expect_ok AND NOT out MATCHES "${regex}")
    message(SEND_ERROR "${name}: refused without naming ${regex}: ${out}")
  else()
    message(STATUS "${name}: as expected")
  endif()
endfunction()

check_def(shipped "${shipped}" TRUE "")
string(REPLACE "ZdarzK000 @14" "ZdarzK000 @15" text "${shipped}")
check_def(wrong_ordinal "${text}" FALSE "ZdarzK000 @15 only in the list: ZdarzK000 @14")
string(REGEX REPLACE "[ \t]+ZdaRe010 @11\r?\n" "" text "${shipped}")
check_def(missing_name "${text}" FALSE "only in the list: ZdaRe010 @11")
string(REPLACE "ZdaRe111 @1" "ZdaRe111 @1\n    ZdaRe001 @15" text "${shipped}")
check_def(extra_name "${text}" FALSE "ZdaRe001 @15")
string(REPLACE "ZdaRe111 @1" "ZdaRe11 @1" text "${shipped}")
check_def(misspelt_name "${text}" FALSE "ZdaRe11 @1.*ZdaRe111 @1")
string(REPLACE "ZdaRe111 @1" "ZdaRe111 @1\n    ZdaRe111 @1" text "${shipped}")
check_def(exported_twice "${text}" FALSE "exported twice")
