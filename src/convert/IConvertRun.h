// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// What the conversion of one file tells whoever shows it: the job of a run (which puts
// the reports of files converted side by side into the order of the files), or a
// recorder in tests. Calls may come from any thread of the run.
class IConvertRun
{
public:
    virtual ~IConvertRun() = default;

    // Replaces the message line.
    virtual void SetMessageText(const std::string& strText) = 0;
    // A message for the user about this file.
    virtual void ShowMessage(const std::string& strText) = 0;
    // nDone of the nTotal pages asked for have been converted.
    virtual void PageDone(int /*nDone*/, int /*nTotal*/) {}
    // Page nPage of the nTotal pages asked for (counted from the first asked) is being
    // recognised.
    virtual void PageRecognising(int /*nPage*/, int /*nTotal*/) {}
    // The document needs an open password: the one to try, or nothing to refuse the file;
    // bRetry when the one given before was wrong.
    virtual std::optional<std::string> AskPassword(bool /*bRetry*/) { return std::nullopt; }
};
