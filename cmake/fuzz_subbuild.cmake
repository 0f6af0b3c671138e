# The fuzz targets (tests/fuzz) are built by a tree of their own, with clang where it is
# installed, so that they get libFuzzer; without clang, with this tree's compiler, as plain
# programs that replay their inputs. The test command replays every corpus through them: the
# seeds and each input that once failed. tools/fuzz.sh fuzzes with them.
option(HOLMAR_FUZZ_WITH_CLANG "Build the fuzz targets with clang (libFuzzer) when it is installed" ON)
find_program(FUZZ_CLANG clang)
find_program(FUZZ_CLANGXX clang++)
if(HOLMAR_FUZZ_WITH_CLANG AND FUZZ_CLANG AND FUZZ_CLANGXX)
  set(fuzz_compilers -DCMAKE_C_COMPILER=${FUZZ_CLANG} -DCMAKE_CXX_COMPILER=${FUZZ_CLANGXX})
else()
  set(fuzz_compilers -DCMAKE_C_COMPILER=${CMAKE_C_COMPILER} -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER})
endif()
set(FUZZ_BINARY_DIR ${CMAKE_BINARY_DIR}/fuzz)
ExternalProject_Add(fuzz
  SOURCE_DIR ${CMAKE_SOURCE_DIR}/tests/fuzz
  BINARY_DIR ${FUZZ_BINARY_DIR}
  CMAKE_ARGS ${fuzz_compilers} -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLIBJPEG_SOURCE_DIR=${LIBJPEG_SOURCE_DIR}
  DEPENDS libjpeg_source
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD ON)

include(${CMAKE_SOURCE_DIR}/tests/fuzz/targets.cmake)
foreach(target IN LISTS FUZZ_TARGETS)
  # -runs=0: each input once, no fuzzing; -timeout: an input that hangs fails within seconds.
  add_test(NAME fuzz_replay_${target}
    COMMAND ${FUZZ_BINARY_DIR}/fuzz_${target} -runs=0 -timeout=10 -artifact_prefix=${FUZZ_BINARY_DIR}/replay-
            ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${target})
  set_tests_properties(fuzz_replay_${target} PROPERTIES TIMEOUT 120 LABELS fuzz)
endforeach()
