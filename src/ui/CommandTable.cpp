#include "ui/CommandTable.h"

#include "ui/CommandIds.h"

namespace
{
constexpr CCommandTable::Entry kEntries[] = {
    {ID_FILE_OPEN, "Open PDF", "Open Existing PDF Files", "Open PDF"},
    {ID_FILE_REMOVE, "Remove", "Remove PDF File from List", "Remove"},
    {ID_FILE_REMOVE_ALL, "Remove All", "Remove All PDF Files from List", "Remove All"},
    {ID_FILE_CONVERT_START, "Start Convert", "Start Convert PDF to Text", "Start Convert"},
    {ID_FILE_CONVERT_STOP, "", "Stop Convert PDF to Text", "Stop Convert"},
    {ID_OPTIONS_COMBO_ENCODING, "Text Encoding: ", "Set the Text Encoding", "Text Encoding"},
    {ID_OPTIONS_EDIT_OUTPUT_PATH, "", "Show the Output File Path", "Output Path"},
    {ID_OPTIONS_COMBO_OUTPUT_PATH, "Output Path: ", "Set the Output File Path", "Output Path"},
    {ID_OPTIONS_CHECK_OPEN_RESULT, "Open Result", "Open the Result File or Folder", "Open Result"},
    {ID_HELP_ONLINE_HELP, "Online Help", "Online Help for Vorlix PDF to Text", "Online Help"},
    {ID_HELP_SUPPORT_EMAIL, "Support Email", "Write a Technical Support Email", "Support Email"},
    {ID_HELP_CHECK_UPDATE, "Check Update", "Check the Web for Updates", "Check Update"},
    {ID_HELP_HOMEPAGE, "Homepage", "Visit Our Homepage", "Homepage"},
    {ID_APP_EXIT, "Exit", "Quit the Application", "Exit"},
    {ID_VIEW_STYLE, "Style", "Choose one of themes", "Modify Visual Style"},
};
} // namespace

const CCommandTable::Entry* CCommandTable::Find(int nID)
{
    for (const auto& e : kEntries)
        if (e.nID == nID)
            return &e;
    return nullptr;
}

QString CCommandTable::StatusText(int nID)
{
    if (nID >= ID_FILE_MRU_FILE1 && nID <= ID_FILE_MRU_LAST)
        return QStringLiteral("Open this document");
    const Entry* e = Find(nID);
    return e ? QString::fromUtf8(e->status) : QString();
}

QString CCommandTable::ToolTip(int nID)
{
    const Entry* e = Find(nID);
    return e ? QString::fromUtf8(e->tooltip) : QString();
}

QString CCommandTable::Label(int nID)
{
    const Entry* e = Find(nID);
    return e ? QString::fromUtf8(e->label) : QString();
}
