// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CommandTable.h"

#include <cstddef>

namespace
{
// clang-format off
constexpr CCommandTable::Entry kEntries[] = {
    {ECommand::OpenPdf, "Open PDF", "Open PDF", "Open PDF", "Open Existing PDF Files", "O", "open-pdf"},
    {ECommand::AddFolder, "Add Folder", "Add Folder", "Add Folder", "Add the PDF Files of a Folder and Its Subfolders", "D", "add-folder"},
    {ECommand::Remove, "Remove &File", "Remove", "Remove", "Remove PDF File from List", "R", "remove"},
    {ECommand::RemoveAll, "Remove &All", "Remove All", "Remove All", "Remove All PDF Files from List", "A", "remove-all"},
    {ECommand::StartConvert, "&Start Convert", "Start Convert", "Start Convert", "Start Convert PDF to Text", "S", "start-convert"},
    {ECommand::SkipUpToDate, "Skip files whose text is up to date", "Skip files whose text is up to date", "Skip Up to Date", "Start Convert Leaves Out Files Whose Text File Was Written from Them as They Are Now, with the Same Settings", "U", ""},
    {ECommand::OpenResult, "Open Result", "Open Result", "Open Result", "Open the Result File or Folder", "E", ""},
    {ECommand::TextEncoding, "Text Encoding: ", "Text Encoding: ", "Text Encoding", "Set the Text Encoding", "T", ""},
    {ECommand::OutputPath, "Output Path: ", "Output Path: ", "Output Path", "Set the Output File Path", "P", ""},
    {ECommand::OutputFolder, "", "", "Output Path", "Show the Output File Path", "", ""},
    {ECommand::KeepFolderTree, "Keep the folder structure of added folders", "Keep the folder structure of added folders", "Keep Folder Structure", "Put the Text Files of Added Folders into Their Folders below the Specific Path", "K", ""},
    {ECommand::ConvertJobs, "Jobs: ", "Jobs: ", "Jobs", "How many files are converted at once", "J", ""},
    {ECommand::TimeLimit, "Time Limit: ", "Time Limit: ", "Time Limit", "Give up a file that takes longer than this", "L", ""},
    {ECommand::RecogniseText, "Recognise text in scanned pages", "Recognise text in scanned pages", "Recognise Text", "Read the text of pages that are only pictures (slow)", "X", ""},
    {ECommand::RecognitionLanguages, "Language: ", "Language: ", "Recognition Language", "The language of the text in scanned pages", "G", ""},
    {ECommand::TextLayout, "Text Layout: ", "Text Layout: ", "Text Layout", "Keep the Look of the Page, Read the Columns in Turn, or Keep the Order of the Page's Content", "Y", ""},
    {ECommand::LineEnds, "Line Ends: ", "Line Ends: ", "Line Ends", "End the Lines of Text with CR LF or with LF", "I", ""},
    {ECommand::PageBreaks, "Page Breaks", "Page Breaks", "Page Breaks", "Put a Form Feed after Each Page", "M", ""},
    {ECommand::ByteOrderMark, "Byte-Order Mark", "Byte-Order Mark", "Byte-Order Mark", "Begin Each UTF-8 Text File with a Byte-Order Mark", "W", ""},
    {ECommand::PageArea, "Page Area: ", "Page Area: ", "Page Area", "Read the Crop Box a Viewer Shows, or the Whole Media Box with Its Margins", "Z", ""},
    {ECommand::PreviewPane, "&Preview Pane", "Preview Pane", "Preview Pane (F3)", "Show the Selected File's Page and the Text It Converts To, Side by Side", "H", ""},
    {ECommand::OnlineHelp, "Online Help", "Online Help", "Online Help", "Online Help for Vorlix PDF to Text", "O", "online-help"},
    {ECommand::SupportEmail, "Support Email", "Support Email", "Support Email", "Write a Technical Support Email", "E", "support-email"},
    {ECommand::CheckUpdate, "Check Update", "Check Update", "Check Update", "Check the Web for Updates", "C", "check-update"},
    {ECommand::Homepage, "Homepage", "Homepage", "Homepage", "Visit Our Homepage", "H", "homepage"},
    {ECommand::About, "About", "About", "About", "Show the Version and the Licences", "A", ""},
    {ECommand::Exit, "Exit", "Exit", "Exit", "Quit the Application", "", "exit"},
    {ECommand::Style, "Style", "Style", "Modify Visual Style", "Choose one of themes", "S", ""},
};
// clang-format on

constexpr bool InCommandOrder()
{
    // Each row must sit at the index equal to its command's value. If the rows of SkipUpToDate (5)
    // and OpenResult (6) changed places, the pass with i = 5 would find 6 and return false.
    for (std::size_t i = 0; i < std::size(kEntries); ++i)
        if (static_cast<std::size_t>(kEntries[i].eCommand) != i)
            return false;
    // The loop can't notice rows missing at the end: without the Style row, the 27 others would
    // still be in their places. Comparing the size with Count, now 28, catches that, which works
    // as long as Count stays the last enumerator and no enumerator is given a value of its own.
    return std::size(kEntries) == static_cast<std::size_t>(ECommand::Count);
}
// Of reads the table by position, so a misplaced row would give a command another one's texts and
// image. Checking here stops the build instead; a new command needs its enumerator and its row at
// the same position.
static_assert(InCommandOrder(), "one entry per command, in the order of ECommand");
} // namespace

// The span looks straight into the constant array, so nothing is copied and both the span and the
// strings its entries point to stay valid for the whole run. An entry's index in it is also its
// command's value.
std::span<const CCommandTable::Entry> CCommandTable::Entries()
{
    return kEntries;
}

// Finds the entry by position, without a search, and returns a reference into the constant array,
// which callers may keep.
const CCommandTable::Entry& CCommandTable::Of(ECommand eCommand)
{
    // There is no range check: eCommand must be a real command, below Count. Style, 27, reaches
    // the last row; Count, 28, is already one past it and serves only as a size.
    return kEntries[static_cast<std::size_t>(eCommand)];
}
