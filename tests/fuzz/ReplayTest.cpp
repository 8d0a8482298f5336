// SPDX-License-Identifier: GPL-3.0-or-later
// Every input kept in tests/fuzz/regressions/TARGET/ once made that fuzz target fail; each
// must now pass through the target's body.
#include "FuzzTargets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// One fuzz target as a test parameter. The name serves three times: it picks the input folder,
// decides about the skip below, and ends the test's name, so it must match the folder and hold
// letters, digits or underscores.
struct Target
{
    const char* name;
    void (*body)(const std::uint8_t*, std::size_t);
};

class ReplayTest : public testing::TestWithParam<Target>
{
};

TEST_P(ReplayTest, KeptInputsPass)
{
#ifdef VORLIX_UNPATCHED_ENGINE
    if (std::string(GetParam().name) == "document")
        GTEST_SKIP() << "the kept documents need the patches of the engine built here";
#endif
    const fs::path folder = fs::path(VORLIX_FUZZ_REGRESSIONS) / GetParam().name;
    std::vector<fs::path> files;
    // A target without a folder leaves the list empty, and its test passes with nothing replayed.
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            files.push_back(entry.path());
    // A directory is listed in no set order; sorting keeps the replay order the same from run to
    // run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
    {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // An open that fails sets the fail bit, so neither good() nor eof() holds and the test
        // stops here; an empty file goes on as zero bytes.
        ASSERT_TRUE(in.good() || in.eof()) << file;
        // A failure ends the process; this names the input that did it.
        std::cerr << "replaying " << file.filename().string() << std::endl;
        GetParam().body(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, ReplayTest,
                         testing::Values(Target{"document", FuzzTargets::Document},
                                         Target{"protocol", FuzzTargets::Protocol},
                                         Target{"config", FuzzTargets::Config}),
                         [](const testing::TestParamInfo<Target>& info)
                         { return std::string(info.param.name); });
} // namespace
