// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/IConvertRun.h"

#include <cstdio>

// A run that shows nothing but the messages a conversion raises, so a benchmark's
// figures measure the conversion itself.
class CQuietRun : public IConvertRun
{
public:
    void SetMessageText(const std::string&) override {}
    void ShowMessage(const std::string& s) override { std::fprintf(stderr, "message: %s\n", s.c_str()); }
};
