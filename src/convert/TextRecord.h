// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FileSystem.h"

#include <optional>
#include <string>

struct CConvertItem;
struct CRunPlan;

// What a text file was written from and how, kept with the file itself as an extended
// attribute, so that a later run can tell that converting its source again would give the
// same bytes: the source (its path and stamp), everything else that decides the text (the
// program's and the engine's versions, encoding, layout, recognition), the document's page
// count with the pages converted, and the text file's own stamp, which tells a file changed
// since by anything else. The attribute is set on the complete temporary file before it is
// renamed into place, so a text file and its record always arrive together; an interrupted
// run leaves either the old pair or the new one.
struct CTextRecord
{
    static constexpr const char* kAttribute = "user.vorlix-pdf-to-text";

    std::string strSource; // the source's absolute path
    CFileSystem::CStamp source;
    std::string strSettings;
    int nPages = 0;
    int nFirst = 0;
    int nLast = 0;
    CFileSystem::CStamp text;

    bool operator==(const CTextRecord&) const = default;

    std::string ToText() const;
    // Nothing when the text is not a record of this form.
    static std::optional<CTextRecord> FromText(const std::string& strText);
    // What decides the bytes of a run's text files besides the source and its pages.
    static std::string Settings(const CRunPlan& plan);
    // The path a record names a source by: absolute and normalised, links not resolved.
    static std::string SourcePath(const std::string& strPath);
    // Whether the item's text file is up to date: it exists with a record of this program
    // that names the item's source as it is now, the plan's settings and the pages the
    // item's rule takes of that document, the file is unchanged since it was written and not
    // older than its source. Reads two file stamps and one attribute, never the document.
    static bool IsUpToDate(const CRunPlan& plan, const CConvertItem& item);
};
