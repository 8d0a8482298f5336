// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/RunPasswords.h"

#include <gtest/gtest.h>

#include <vector>

// The run's shared password is tried once on each later protected file before the user is
// asked; when it does not fit, the user is asked as for a first try, and "not right" speaks
// only of what the user gave for that file. Skipping settles every later question.
TEST(RunPasswordsTest, TheSharedPasswordComesFirstAndSkippingEndsTheQuestions)
{
    CRunPasswords passwords;
    std::vector<std::string> asked;
    std::vector<CRunPasswords::CAnswer> answers{
        {"one", false, true}, {"two", false, false}, {{}, true, false}};
    const auto ask = [&](const std::string& strFile, bool bRetry)
    {
        asked.push_back(strFile + (bRetry ? " again" : ""));
        auto answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    };
    EXPECT_EQ(passwords.Password(0, "a", false, true, ask), "one");
    EXPECT_EQ(passwords.Password(1, "b", false, true, ask), "one");  // shared, nobody asked
    EXPECT_EQ(passwords.Password(1, "b", true, true, ask), "two");   // it did not fit
    EXPECT_EQ(passwords.Password(2, "c", false, false, ask), "one"); // quiet: the shared one still
    EXPECT_EQ(passwords.Password(2, "c", true, false, ask), std::nullopt);
    EXPECT_EQ(passwords.Password(1, "b", true, true, ask), std::nullopt); // skip chosen here
    EXPECT_TRUE(passwords.IsSkipping());
    EXPECT_EQ(passwords.Password(3, "d", false, true, ask), std::nullopt);
    EXPECT_EQ(asked, (std::vector<std::string>{"a", "b", "b again"}));
}
