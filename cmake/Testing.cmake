# Test registration shared by every folder under tests/.
#
# add_unit_test(NAME SOURCES ... LIBS ... [GL])
#   A GoogleTest program run by ctest in the plain and the sanitizer builds.
#   GL tests get a headless context through SDL's offscreen driver.
# add_e2e_test(NAME COMMAND ... [SANITIZED])
#   A whole-program test (Xvfb, xdotool); plain build only, unless SANITIZED:
#   then in the sanitizer build too, under its options.
# add_fuzz_target(NAME SOURCES ... LIBS ... [SEEDS tool])
#   A libFuzzer target, built and run (FUZZ_SECONDS) only in the fuzz build.
#   SEEDS names an executable that writes seed files into the folder given
#   as its first argument.
# add_benchmark(NAME SOURCES ... LIBS ...)
#   A Google Benchmark program; built in the plain build, run by `make bench`.

if(CMAKE_CROSSCOMPILING AND WIN32)
  # No GoogleTest package for mingw: Debian's sources are built here.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(target gtest gtest_main)
    target_compile_options(${target} PRIVATE -w)
  endforeach()
else()
  find_package(GTest QUIET)
endif()
include(GoogleTest)
set(LSAN_SUPPRESSIONS ${PROJECT_SOURCE_DIR}/tests/lsan.supp)
set(SANITIZER_ENV
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0"
  "LSAN_OPTIONS=suppressions=${LSAN_SUPPRESSIONS}:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

# The Windows build runs the unit programs that need no window under wine, in
# a prefix of the run's own that the fixture `wine` makes and removes. Each
# program is one ctest entry there: listing its cases through wine first
# would cost a wine start per program and per case.
if(CMAKE_CROSSCOMPILING_EMULATOR)
  set(WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
  set(WINE_TEST_ENV "WINEPREFIX=${WINE_PREFIX}" "WINEDEBUG=-all" "DISPLAY=")
  set(WINE_PREFIX_SCRIPT ${PROJECT_SOURCE_DIR}/tests/wine-prefix.sh)
  add_test(NAME wine.prefix COMMAND ${WINE_PREFIX_SCRIPT} start ${WINE_PREFIX})
  add_test(NAME wine.prefix_removed COMMAND ${WINE_PREFIX_SCRIPT} stop ${WINE_PREFIX})
  set_tests_properties(wine.prefix PROPERTIES FIXTURES_SETUP wine LABELS windows)
  set_tests_properties(wine.prefix_removed PROPERTIES FIXTURES_CLEANUP wine LABELS windows)
endif()

function(add_unit_test NAME)
  if(FUZZ)
    return()
  endif()
  cmake_parse_arguments(T "GL" "" "SOURCES;LIBS" ${ARGN})
  if(WIN32 AND T_GL)
    return()
  endif()
  add_executable(${NAME} ${T_SOURCES})
  target_link_libraries(${NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  set_target_properties(${NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  set(env ${SANITIZER_ENV} "TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR}" "TEST_BINARY_DIR=${PROJECT_BINARY_DIR}")
  set(labels unit)
  if(T_GL)
    list(APPEND env "SDL_VIDEODRIVER=offscreen" "LIBGL_ALWAYS_SOFTWARE=1")
    set(labels gl)
  endif()
  # gtest_discover_tests keeps only the first entry of a list-valued ENVIRONMENT,
  # so the test program (and its discovery run) is started through `cmake -E env`,
  # and then through the cross-build's emulator (wine) where there is one.
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    list(APPEND env ${WINE_TEST_ENV})
  endif()
  set_target_properties(${NAME} PROPERTIES CROSSCOMPILING_EMULATOR
    "${CMAKE_COMMAND};-E;env;${env};${CMAKE_CROSSCOMPILING_EMULATOR}")
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    add_test(NAME windows.${NAME} COMMAND ${NAME} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(windows.${NAME} PROPERTIES LABELS windows FIXTURES_REQUIRED wine)
    return()
  endif()
  # One ctest entry per test case, so `ctest -N` lists them and a failure names its case.
  gtest_discover_tests(${NAME}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${labels})
endfunction()

function(add_e2e_test NAME)
  cmake_parse_arguments(T "SANITIZED" "" "COMMAND" ${ARGN})
  if(FUZZ OR WIN32 OR (SANITIZE AND NOT T_SANITIZED))
    return()
  endif()
  add_test(NAME ${NAME} COMMAND ${T_COMMAND} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set(env "TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR}" "TEST_BINARY_DIR=${PROJECT_BINARY_DIR}" "LIBGL_ALWAYS_SOFTWARE=1")
  if(SANITIZE)
    list(APPEND env ${SANITIZER_ENV})
  endif()
  set_tests_properties(${NAME} PROPERTIES LABELS e2e ENVIRONMENT "${env}")
endfunction()

function(add_fuzz_target NAME)
  if(NOT FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "SEEDS" "SOURCES;LIBS" ${ARGN})
  add_executable(${NAME} ${F_SOURCES})
  target_link_libraries(${NAME} PRIVATE ${F_LIBS})
  target_link_options(${NAME} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${NAME}-corpus)
  if(F_SEEDS)
    set(seeds $<TARGET_FILE:${F_SEEDS}>)
  else()
    set(seeds "")
  endif()
  add_test(NAME fuzz.${NAME}
    COMMAND ${PROJECT_SOURCE_DIR}/tests/run-fuzzer.sh $<TARGET_FILE:${NAME}> ${corpus} ${FUZZ_SECONDS} ${seeds}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(fuzz.${NAME} PROPERTIES LABELS fuzz ENVIRONMENT "${SANITIZER_ENV}")
endfunction()

function(add_benchmark NAME)
  if(FUZZ OR SANITIZE OR WIN32)
    return()
  endif()
  find_package(benchmark REQUIRED)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${NAME} ${B_SOURCES})
  target_link_libraries(${NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
  set_target_properties(${NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()
