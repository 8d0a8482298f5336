# SPDX-License-Identifier: GPL-3.0-or-later
# The engines' differential test: the engine built here with its patches against the
# system's library of the same version, through the engine benchmark's two runner
# programs and on its generated documents as well as the fixtures. Included by
# bench/CMakeLists.txt once the runners are defined. Without the system's library, or in a
# build that links it in place of the patched engine, there is nothing to compare and no
# test.
if(TARGET vorlix-bench-engine-patched AND TARGET vorlix-bench-engine-system)
  # Test discovery's script is known only where the module was included.
  include(GoogleTest)
  vorlix_add_test(test_engine_diff SOURCES ${CMAKE_CURRENT_LIST_DIR}/EngineDiffTest.cpp
                  LIBS vorlix_benchcorpus vorlix_benchsupport)
  target_compile_definitions(test_engine_diff PRIVATE
    VORLIX_ENGINE_PATCHED="$<TARGET_FILE:vorlix-bench-engine-patched>"
    VORLIX_ENGINE_SYSTEM="$<TARGET_FILE:vorlix-bench-engine-system>")
  add_dependencies(test_engine_diff vorlix-bench-engine-patched vorlix-bench-engine-system)
endif()
