// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/TextRecord.h"

#include "convert/ConvertFile.h"
#include "convert/ConvertItem.h"
#include "convert/RunPlan.h"
#include "engine/EngineVersion.h"

#include <filesystem>
#include <sstream>

namespace
{
// FromText wants this line to match exactly, so changing it makes the records of existing text
// files unreadable, and those files are converted again.
constexpr const char* kFormat = "vorlix-pdf-to-text text record 1";

bool ReadNumber(std::istringstream& in, const char* pszKey, long long& nValue)
{
    std::string key;
    // A wrong key fails just as a missing number does, so the calls in FromText must keep the
    // order in which ToText writes the fields.
    return static_cast<bool>(in >> key >> nValue) && key == pszKey;
}
} // namespace

std::string CTextRecord::ToText() const
{
    std::ostringstream out;
    // The source's path comes last and runs to the end: a file name may hold any byte
    // but NUL, a line end too.
    out << kFormat << "\nsettings " << strSettings << "\nsource-size " << source.nSize << "\nsource-time "
        << source.nModified << "\npages " << nPages << "\nfirst " << nFirst << "\nlast " << nLast
        << "\ntext-size " << text.nSize << "\ntext-time " << text.nModified << "\nsource " << strSource;
    return out.str();
}

std::optional<CTextRecord> CTextRecord::FromText(const std::string& strText)
{
    std::istringstream in(strText);
    std::string line;
    if (!std::getline(in, line) || line != kFormat || !std::getline(in, line) ||
        line.rfind("settings ", 0) != 0)
        return std::nullopt;
    CTextRecord record;
    // 9 is the length of "settings ". The value was read up to the line end, so the settings must
    // not contain a line feed.
    record.strSettings = line.substr(9);
    long long nPages = 0, nFirst = 0, nLast = 0;
    if (!ReadNumber(in, "source-size", record.source.nSize) ||
        !ReadNumber(in, "source-time", record.source.nModified) || !ReadNumber(in, "pages", nPages) ||
        !ReadNumber(in, "first", nFirst) || !ReadNumber(in, "last", nLast) ||
        !ReadNumber(in, "text-size", record.text.nSize) ||
        !ReadNumber(in, "text-time", record.text.nModified))
        return std::nullopt;
    const std::string tail = "\nsource ";
    // If the text stops right after the last number, the stream is at its end and tellg returns
    // -1. As an unsigned size that lies beyond any text, so find reports nothing and the record is
    // turned down.
    const std::size_t nAt = strText.find(tail, static_cast<std::size_t>(in.tellg()));
    // The upper bound, 1073741824, fits an int, so the cast of the page count below loses nothing.
    if (nAt == std::string::npos || nPages < 0 || nPages > 1 << 30)
        return std::nullopt;
    record.nPages = static_cast<int>(nPages);
    record.nFirst = static_cast<int>(nFirst);
    record.nLast = static_cast<int>(nLast);
    record.strSource = strText.substr(nAt + tail.size());
    return record;
}

std::string CTextRecord::Settings(const CRunPlan& plan)
{
    const std::string& languages = plan.worker.strRecogniseLanguages;
    // The mark and the languages are recorded by their effect, not as asked: a mark requested for
    // an encoding that is not Unicode, or recognition without languages, changes no bytes and must
    // not force a new conversion. A change of either version does force one.
    return std::string("program ") + VORLIX_VERSION + " engine " + CEngineVersion::Text() + " encoding " +
           plan.EncodingName() + (plan.ByteOrderMark().empty() ? "" : " bom") + " layout " +
           plan.worker.text.ToWord() + " recognise " +
           (plan.bRecognise && !languages.empty() ? languages : "off");
}

std::string CTextRecord::SourcePath(const std::string& strPath)
{
    std::error_code ec;
    // Works on the path's text, so the file need not exist: /a/b/../c.pdf becomes /a/c.pdf. If the
    // current folder cannot be found, the path stays as given.
    const std::filesystem::path path = std::filesystem::absolute(strPath, ec);
    return ec ? strPath : path.lexically_normal().string();
}

bool CTextRecord::IsUpToDate(const CRunPlan& plan, const CConvertItem& item)
{
    const std::string output =
        item.strOutputPath.empty() ? MakeOutputPath(plan.output, item.strSourcePath) : item.strOutputPath;
    const std::optional<std::string> text = CFileSystem::GetAttribute(output, kAttribute);
    const std::optional<CTextRecord> record = text ? FromText(*text) : std::nullopt;
    if (!record || !CFileSystem::IsRegularFile(output))
        return false;
    const auto textStamp = CFileSystem::GetStamp(output);
    const auto sourceStamp = CFileSystem::GetStamp(item.strSourcePath);
    // Both stamps must equal the recorded ones, so a change to either file since then counts. The
    // comparison of times comes on top: a text file older than its source is converted again even
    // when both stamps match.
    if (!textStamp || !sourceStamp || *textStamp != record->text || *sourceStamp != record->source ||
        textStamp->nModified < sourceStamp->nModified ||
        record->strSource != SourcePath(item.strSourcePath) || record->strSettings != Settings(plan) ||
        !item.rule)
        return false;
    // The document is the one the record was made from, so it has the same pages; the
    // rule must take the same of them.
    const CPageRange range = item.rule(record->nPages);
    // A record of pages 1 to 10 does not serve a rule that now takes 1 to 5.
    return !range.bRefused && range.nFirst == record->nFirst && range.nLast == record->nLast;
}
