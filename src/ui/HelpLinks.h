// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/CommandTable.h"

#include <QString>

#include <optional>

// The addresses the help commands open. The web site root and the support mailbox are
// set when the program is built; without a web site root the commands open the help
// pages installed beside the program, so they work without a network.
class CHelpLinks
{
public:
    static QString WebSiteRoot();
    // The support mailbox, or empty when the build set none; Support Email is then
    // unavailable, so that no made-up address is ever written to.
    static QString SupportMailAddress();
    static bool HasSupportMailAddress() { return !SupportMailAddress().isEmpty(); }
    // Replaces the mailbox the build set; std::nullopt restores it. Tests use it to see
    // both kinds of build.
    static void OverrideSupportMailAddress(std::optional<QString> strAddress);
    // The address of a help command, or empty for any other command (and for Support Email
    // without a mailbox).
    static QString Address(ECommand eCommand);
};
