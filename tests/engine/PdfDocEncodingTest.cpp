// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/PdfDocEncoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

// Passwords for the older security handlers: Latin-1 letters keep their codes, the marks PDF
// puts in 0x18-0x1F and 0x80-0xA0 take those, and a character the encoding has not fails.
TEST(PdfDocEncodingTest, Utf8TextTakesTheEncodingsCodes)
{
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"plain", std::string("plain")},
        {"caf\xC3\xA9 \xC3\xBF", std::string("caf\xE9 \xFF")},
        {"\xE2\x82\xAC\xE2\x80\xA2\xC5\x82\xCB\x98", std::string("\xA0\x80\x9B\x18")},
        {"\xE6\x97\xA5", std::nullopt},
        {"\xC2\xAD", std::nullopt}, // a soft hyphen: 0xAD is not defined there
    };
    for (const auto& [utf8, expected] : cases)
        EXPECT_EQ(CPdfDocEncoding::FromUtf8(utf8), expected) << utf8;
}
