// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// The single-byte encoding that PDF uses for text strings outside Unicode, and in which the
// older security handlers (revisions 2 to 4: RC4 and AES-128) expect a password: Latin-1 for
// most of its upper half, with typographic marks in 0x18-0x1F and 0x80-0xA0.
class CPdfDocEncoding
{
public:
    // The bytes of UTF-8 text in the encoding; nothing when it is not UTF-8 or holds a
    // character the encoding has not.
    static std::optional<std::string> FromUtf8(const std::string& strText);
};
