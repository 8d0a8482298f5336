// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// What a worker found when it opened a document for the list: its page count, why no run
// can convert it, or that reading it failed (the worker crashed, hung, ran out of memory or
// answered nonsense).
struct CInspectResult
{
    enum class EKind
    {
        Opened,        // nPages holds the page count
        NotValid,      // not a PDF document the engine can open
        NeedsPassword, // encrypted with an open password
        NoCopy,        // its permissions forbid copying its text
        Failed         // strMessage says what went wrong
    };

    EKind eKind = EKind::Failed;
    int nPages = 0;
    std::string strMessage;

    bool operator==(const CInspectResult&) const = default;
};
