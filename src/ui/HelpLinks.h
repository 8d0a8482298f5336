#pragma once

#include <QString>

// The addresses the help commands open. The web site root and the support mailbox are
// set when the program is built; without a web site root the commands open the help
// pages installed beside the program, so they work without a network.
class CHelpLinks
{
public:
    static QString WebSiteRoot();
    static QString SupportMailAddress();
    // The address of a help command, or empty for any other id.
    static QString Address(int nID);
};
