// SPDX-License-Identifier: GPL-3.0-or-later
#include "worker/WorkerProtocol.h"

#include <gtest/gtest.h>

// Any bytes survive the way through a line: spaces, line ends, '%', bytes that are not
// UTF-8, and the empty word.
TEST(WorkerProtocolTest, WordsOfAnyBytesComeBackUnchanged)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::vector<std::string> words = {"open", all, "", "a b\nc%d", "/tmp/R\xE9sum\xE9.pdf"};
    const std::string line = CWorkerProtocol::Line(words);
    ASSERT_EQ(line.find('\n'), line.size() - 1);
    std::vector<std::string> back;
    ASSERT_TRUE(CWorkerProtocol::Split(line.substr(0, line.size() - 1), back));
    EXPECT_EQ(back, words);
}

TEST(WorkerProtocolTest, LinesNotOfTheProtocolAreRefused)
{
    std::vector<std::string> words;
    for (const char* line : {"", " ", "open  x", " open", "open ", "open %4", "open %zz", "open %4%",
                             "open \x01", "open \xC3\xA9"})
        EXPECT_FALSE(CWorkerProtocol::Split(line, words)) << '"' << line << '"';
    // "%" alone is the empty word.
    ASSERT_TRUE(CWorkerProtocol::Split("x % y", words));
    EXPECT_EQ(words, (std::vector<std::string>{"x", "", "y"}));

    int n = -1;
    for (const char* word : {"", "-1", "1x", "1234567890", " 1"})
        EXPECT_FALSE(CWorkerProtocol::ToNumber(word, n)) << word;
    EXPECT_TRUE(CWorkerProtocol::ToNumber("123456789", n));
    EXPECT_EQ(n, 123456789);
}
