#pragma once

#include <QString>

// What the program says about each command: its label, the text the status bar shows
// while the command is highlighted, and its tooltip title.
class CCommandTable
{
public:
    struct Entry
    {
        int nID;
        const char* label;
        const char* status;
        const char* tooltip;
    };
    // The entry of a command, or null.
    static const Entry* Find(int nID);
    static QString StatusText(int nID);
    static QString ToolTip(int nID);
    static QString Label(int nID);
};
