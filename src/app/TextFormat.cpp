// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TextFormat.h"

// Places commas by each digit's distance from the right end; the numeric overload splits off the
// minus first, so -123456 gives "-123,456", not "-,123,456".
std::string CTextFormat::FormatThousands(const std::string& strDigits)
{
    std::string result;
    const std::size_t n = strDigits.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        if (i > 0 && (n - i) % 3 == 0)
            result += ',';
        result += strDigits[i];
    }
    return result;
}

std::string CTextFormat::FormatThousands(long long n)
{
    const std::string digits = std::to_string(n < 0 ? -n : n);
    return std::string(n < 0 ? "-" : "").append(FormatThousands(digits));
}
