# Tests that run Windows programs under Wine share one private prefix per test run:
# the fixture below makes it fresh first and ends its wineserver last.
set(WINE_TEST_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(WINE_SESSION ${CMAKE_SOURCE_DIR}/tests/wine/wine-session.sh)

add_test(NAME wine_prefix_create
  COMMAND ${CMAKE_SOURCE_DIR}/tests/wine/wine-prefix.sh create ${WINE_TEST_PREFIX})
set_tests_properties(wine_prefix_create PROPERTIES FIXTURES_SETUP wine_prefix RESOURCE_LOCK wine)
add_test(NAME wine_prefix_destroy
  COMMAND ${CMAKE_SOURCE_DIR}/tests/wine/wine-prefix.sh destroy ${WINE_TEST_PREFIX})
set_tests_properties(wine_prefix_destroy PROPERTIES FIXTURES_CLEANUP wine_prefix RESOURCE_LOCK wine)

# add_wine_test(NAME <name> [GUI] COMMAND <windows program> [args...])
# The program path is a file of the Windows sub-build.
function(add_wine_test)
  cmake_parse_arguments(W "GUI" "NAME" "COMMAND" ${ARGN})
  set(mode)
  if(W_GUI)
    set(mode --gui)
  endif()
  add_test(NAME ${W_NAME} COMMAND ${WINE_SESSION} ${mode} ${WINE_TEST_PREFIX} ${W_COMMAND})
  set_tests_properties(${W_NAME} PROPERTIES FIXTURES_REQUIRED wine_prefix RESOURCE_LOCK wine
                                            LABELS wine TIMEOUT 600)
endfunction()
