# SPDX-License-Identifier: GPL-3.0-or-later
# Sanitizer builds: each option instruments every target of ours (through vorlix_options)
# and sets VORLIX_SANITIZER_ENVIRONMENT, the variables the tests run with. The AddressSanitizer
# build instruments the PDF engine built here as well (VORLIX_ENGINE_SANITIZER_FLAGS, used
# by cmake/BundledPoppler.cmake), so the engine we ship is the one the sanitizers check. Qt
# and the other system libraries are not instrumented; the suppression files in tests/
# name what the sanitizers find inside them and nothing of ours.
option(VORLIX_TSAN "Build with ThreadSanitizer" OFF)
option(VORLIX_ASAN "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VORLIX_FUZZ "With VORLIX_ASAN and clang: coverage for fuzzing, and the fuzz targets" OFF)
if(VORLIX_TSAN AND VORLIX_ASAN)
  message(FATAL_ERROR "VORLIX_TSAN and VORLIX_ASAN cannot be combined: use one build folder for each")
endif()
if(VORLIX_FUZZ AND NOT (VORLIX_ASAN AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang"))
  message(FATAL_ERROR "VORLIX_FUZZ needs VORLIX_ASAN and clang (CC=clang CXX=clang++)")
endif()

set(VORLIX_SANITIZER_ENVIRONMENT)
set(VORLIX_ENGINE_SANITIZER_FLAGS)
set(_supp ${PROJECT_SOURCE_DIR}/tests)
if(VORLIX_TSAN OR VORLIX_ASAN)
  # What a sanitizer build must do otherwise (no address-space bound on the workers, whose
  # shadow memory is a reservation of terabytes), one name for either compiler.
  target_compile_definitions(vorlix_options INTERFACE VORLIX_SANITIZED)
endif()
if(VORLIX_TSAN)
  target_compile_options(vorlix_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(vorlix_options INTERFACE -fsanitize=thread)
  set(VORLIX_SANITIZER_ENVIRONMENT
    "TSAN_OPTIONS=halt_on_error=1 second_deadlock_stack=1 die_after_fork=0 suppressions='${_supp}/tsan.supp'")
elseif(VORLIX_ASAN)
  # Any finding ends the program with a failure: undefined behaviour aborts instead of
  # printing and going on.
  set(_flags -fsanitize=address,undefined -fno-sanitize-recover=all)
  # Fuzzing: every object file, the engine's included, records the edges it takes for
  # the fuzzer to steer by; only the fuzz targets link the fuzzer itself.
  if(VORLIX_FUZZ)
    list(APPEND _flags -fsanitize=fuzzer-no-link)
  endif()
  target_compile_options(vorlix_options INTERFACE ${_flags} -fno-omit-frame-pointer)
  target_link_options(vorlix_options INTERFACE ${_flags})
  set(VORLIX_ENGINE_SANITIZER_FLAGS ${_flags} -fno-omit-frame-pointer)
  set(VORLIX_SANITIZER_ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1 detect_stack_use_after_return=1 check_initialization_order=1"
    "UBSAN_OPTIONS=print_stacktrace=1 halt_on_error=1"
    "LSAN_OPTIONS=suppressions='${_supp}/lsan.supp' print_suppressions=0")
endif()
unset(_supp)
unset(_flags)
