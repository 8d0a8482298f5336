// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Numbers as the program shows them to people.
class CTextFormat
{
public:
    // Inserts a comma before every group of three digits from the right: "1234567" gives
    // "1,234,567".
    static std::string FormatThousands(const std::string& strDigits);
    static std::string FormatThousands(long long n);
};
