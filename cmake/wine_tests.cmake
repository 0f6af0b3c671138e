# Tests that run Windows programs under Wine share one private prefix per test run:
# the fixture below makes it fresh first and ends its wineserver last. The fixture also picks
# the mode of the run (tests/wine/wine-env.sh): the shipped 32-bit programs under wine32, or,
# where this machine cannot run 32-bit x86 code, their 64-bit twin under wine64.
set(WINE_TEST_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(WINE_SESSION ${CMAKE_SOURCE_DIR}/tests/wine/wine-session.sh)
# What wine-session.sh ends a test with that only means something in 32-bit code, in the twin.
set(WINE_SKIP_RETURN_CODE 77)

add_test(NAME wine_prefix_create
  COMMAND ${CMAKE_SOURCE_DIR}/tests/wine/wine-prefix.sh create ${WINE_TEST_PREFIX}
          ${WINDOWS_BINARY_DIR} ${WINDOWS_TWIN_BINARY_DIR})
set_tests_properties(wine_prefix_create PROPERTIES FIXTURES_SETUP wine_prefix RESOURCE_LOCK wine)
add_test(NAME wine_prefix_destroy
  COMMAND ${CMAKE_SOURCE_DIR}/tests/wine/wine-prefix.sh destroy ${WINE_TEST_PREFIX})
set_tests_properties(wine_prefix_destroy PROPERTIES FIXTURES_CLEANUP wine_prefix RESOURCE_LOCK wine)

# add_wine_test(NAME <name> [GUI] [ONLY_32BIT] COMMAND <windows program> [args...])
# The program path is a file of the Windows sub-build (${WINDOWS_BINARY_DIR}); in the twin's
# mode it, and every argument in that tree, is taken from the twin at run time. ONLY_32BIT marks
# a test that means nothing in 64-bit code: there it is reported as skipped.
# A test script of its own (add_test with WINE_SESSION in its environment) gets the same for
# what it hands to wine-session.sh; files of the tree that it copies or names by other ways it
# maps with wine_tree_path of tests/wine/wine-env.sh, as tests/standins/standins-lib.sh does.
function(add_wine_test)
  cmake_parse_arguments(W "GUI;ONLY_32BIT" "NAME" "COMMAND" ${ARGN})
  set(options)
  if(W_GUI)
    list(APPEND options --gui)
  endif()
  if(W_ONLY_32BIT)
    list(APPEND options --only-32bit)
  endif()
  add_test(NAME ${W_NAME} COMMAND ${WINE_SESSION} ${options} ${WINE_TEST_PREFIX} ${W_COMMAND})
  set_tests_properties(${W_NAME} PROPERTIES FIXTURES_REQUIRED wine_prefix RESOURCE_LOCK wine
                                            LABELS wine TIMEOUT 600)
  if(W_ONLY_32BIT)
    set_tests_properties(${W_NAME} PROPERTIES SKIP_RETURN_CODE ${WINE_SKIP_RETURN_CODE})
  endif()
endfunction()
