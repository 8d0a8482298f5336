// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The texts a conversion shows. %s and %d are filled in by the caller.
namespace ConvertTexts
{
inline constexpr const char* kConverting = "Converting %s, please wait a moment...";
inline constexpr const char* kFinished = "Convert Finished.";
inline constexpr const char* kNotValid = "Not a valid pdf file!";
inline constexpr const char* kNoCopy = "Copying of text from this document is not allowed.";
inline constexpr const char* kPageRange =
    "The '%s' file only contain %d pages, please correct the page range in the setting dialog and try again.";
// A batch run's refusals, which name what the file lacks rather than a range of the user's.
inline constexpr const char* kNoPages = "The file '%s' has no pages, so there is nothing to convert.";
inline constexpr const char* kRowRange =
    "The file '%s' has %d pages: the pages its row asks for are not in it.";
inline constexpr const char* kCannotWrite = "The text file '%s' cannot be created.";
inline constexpr const char* kSameAsSource = "The text file '%s' would replace its own source file.";
inline constexpr const char* kNoEncoding = "The text encoding '%s' is not available.";
inline constexpr const char* kNeedsPassword = "This document needs a password.";
// A password was given for the document, and it opens nothing.
inline constexpr const char* kWrongPassword = "The password is not right.";
inline bool IsPasswordRefusal(const std::string& strText)
{
    return strText == kNeedsPassword || strText == kWrongPassword;
}
inline constexpr const char* kNotRegularFile = "This is not a regular file.";
inline constexpr const char* kLanguageSupportMissing =
    "The language support this document needs is missing, so its text would be incomplete.";
inline constexpr const char* kCommandLineRange = "Pages %s cannot be converted: the document has %d pages.";
inline constexpr const char* kEngineFailed = "The file '%s' could not be converted: %s.";
inline constexpr const char* kStopped = "Stopped before the conversion was done.";
inline constexpr const char* kNotReachedStopped = "The run was stopped before this file.";
inline constexpr const char* kNotReachedEnded = "The run ended before this file.";
inline constexpr const char* kMissing = "The file does not exist.";
inline constexpr const char* kUpToDate =
    "Its text file is up to date: it was written from this file as it is now, with the same settings.";
// Pages without a text layer: "%d of %d pages have" / "1 of %d pages has", then one of the
// endings; the front end names what turns recognition on.
inline constexpr const char* kNoTextLayer = "%s of %s pages %s no text layer";
inline constexpr const char* kNoTextTurnOn = ": %s may be scanned; turn on %s";
inline constexpr const char* kNoTextRecognised = ", and no text was recognised in %s";
inline constexpr const char* kRecognitionFailed =
    ", and text recognition could not start: the recognition data of '%s' could not be loaded";
} // namespace ConvertTexts
