# Tests that run Windows programs under Wine share one private prefix per test run:
# the fixture below makes it fresh first and ends its wineserver last. The fixture also picks
# the mode of the run (tests/wine/wine-env.sh): the shipped 32-bit programs under wine32, or,
# where this machine cannot run 32-bit x86 code, their 64-bit twin under wine64.
set(WINE_TEST_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(WINE_SESSION ${CMAKE_SOURCE_DIR}/tests/wine/wine-session.sh)
# The Windows tree under test: a link the fixture points at the shipped tree or at the twin,
# as its mode says. The Wine tests name every program and file of theirs through it; checks
# of what ships read ${WINDOWS_BINARY_DIR} itself.
set(WINDOWS_UNDER_TEST ${CMAKE_BINARY_DIR}/windows-under-test)

add_test(NAME wine_prefix_create
  COMMAND ${CMAKE_SOURCE_DIR}/tests/wine/wine-prefix.sh create ${WINE_TEST_PREFIX}
          ${WINDOWS_UNDER_TEST} ${WINDOWS_BINARY_DIR} ${WINDOWS_TWIN_BINARY_DIR})
set_tests_properties(wine_prefix_create PROPERTIES FIXTURES_SETUP wine_prefix RESOURCE_LOCK wine)
add_test(NAME wine_prefix_destroy
  COMMAND ${CMAKE_SOURCE_DIR}/tests/wine/wine-prefix.sh destroy ${WINE_TEST_PREFIX})
set_tests_properties(wine_prefix_destroy PROPERTIES FIXTURES_CLEANUP wine_prefix RESOURCE_LOCK wine)

# add_wine_test(NAME <name> [GUI] [ONLY_32BIT] COMMAND <program> [args...])
#   a Windows program of ${WINDOWS_UNDER_TEST}, run under Wine as one session;
# add_wine_test(NAME <name> [ONLY_32BIT] SCRIPT <script> [args...])
#   a Unix script that starts Wine sessions of its own, "$WINE_SESSION" [--gui]
#   "$WINE_TEST_PREFIX" PROGRAM [ARGS...], with programs of "$WINDOWS_UNDER_TEST".
# GUI gives the program a private X display. ONLY_32BIT marks a test that means nothing in
# 64-bit code: in the twin's mode it is reported as skipped.
function(add_wine_test)
  cmake_parse_arguments(W "GUI;ONLY_32BIT" "NAME" "COMMAND;SCRIPT" ${ARGN})
  if(W_UNPARSED_ARGUMENTS OR NOT W_NAME OR (W_COMMAND AND W_SCRIPT) OR NOT (W_COMMAND OR W_SCRIPT)
     OR (W_SCRIPT AND W_GUI))
    message(FATAL_ERROR "add_wine_test(${ARGN}): give NAME and either COMMAND (with GUI if the "
                        "program has windows) or SCRIPT")
  endif()
  set(options)
  if(W_GUI)
    list(APPEND options --gui)
  endif()
  if(W_SCRIPT)
    list(APPEND options --script)
  endif()
  if(W_ONLY_32BIT)
    list(APPEND options --only-32bit)
  endif()
  add_test(NAME ${W_NAME} COMMAND ${WINE_SESSION} ${options} ${WINE_TEST_PREFIX} ${W_COMMAND} ${W_SCRIPT})
  # Every Wine test shares the one prefix, so they run one at a time.
  set_tests_properties(${W_NAME} PROPERTIES FIXTURES_REQUIRED wine_prefix RESOURCE_LOCK wine
                                            LABELS wine TIMEOUT 600)
  if(W_ONLY_32BIT)
    # What wine-session.sh ends such a test with in the twin's mode.
    set_tests_properties(${W_NAME} PROPERTIES SKIP_RETURN_CODE 77)
  endif()
  if(W_SCRIPT)
    set_tests_properties(${W_NAME} PROPERTIES ENVIRONMENT WINDOWS_UNDER_TEST=${WINDOWS_UNDER_TEST})
  endif()
endfunction()
