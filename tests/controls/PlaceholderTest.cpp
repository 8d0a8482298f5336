/*
 * A single test that passes once the test program links and runs.
 */
#include <gtest/gtest.h>
TEST(Controls, LibraryLinks) { SUCCEED(); }
