// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/JsonReport.h"

#include "convert/RunSummary.h"

#include <cerrno>
#include <cstdint>
#include <vector>

namespace
{
// The length of the valid UTF-8 sequence at p (at most n bytes), 0 when there is none.
std::size_t Utf8Length(const unsigned char* p, std::size_t n)
{
    // The first byte is read before n is looked at, so n must be at least 1.
    const unsigned char c = p[0];
    std::size_t nLength = 0;
    std::uint32_t nMin = 0;
    std::uint32_t nCode = 0;
    // The lead byte fixes the length, the smallest code point that needs this length, and the top
    // bits of the code. Bytes 0x80 to 0xC1 and 0xF5 to 0xFF begin no sequence and leave nLength 0.
    if (c >= 0xC2 && c <= 0xDF)
        nLength = 2, nMin = 0x80, nCode = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF)
        nLength = 3, nMin = 0x800, nCode = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4)
        nLength = 4, nMin = 0x10000, nCode = c & 0x07;
    // This has to come before the loop, which reads p[1] to p[nLength - 1]: a sequence cut off by
    // the end of the text counts as invalid.
    if (nLength == 0 || nLength > n)
        return 0;
    for (std::size_t i = 1; i < nLength; ++i)
    {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        nCode = (nCode << 6) | (p[i] & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not valid.
    if (nCode < nMin || (nCode >= 0xD800 && nCode <= 0xDFFF) || nCode > 0x10FFFF)
        return 0;
    return nLength;
}

// Three decimals, rounded: 1.23456 gives 1.235. The value must be finite, as JSON has no form for
// nan or inf.
std::string Number(double d)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", d);
    return text;
}

// "key":value, with a comma before all but the first.
class CObject
{
public:
    // strValue goes in as it stands, so it must already be JSON: null, a number, a quoted string
    // or an array. m_text starts as a lone brace, so a length above 1 means that a member is there
    // and a comma is due.
    CObject& Raw(const char* pszKey, const std::string& strValue)
    {
        m_text.append(m_text.size() > 1 ? "," : "")
            .append("\"")
            .append(pszKey)
            .append("\":")
            .append(strValue);
        return *this;
    }
    CObject& Text(const char* pszKey, const std::string& strValue)
    {
        return Raw(pszKey, CJsonReport::Quote(strValue));
    }
    CObject& Int(const char* pszKey, long long n) { return Raw(pszKey, std::to_string(n)); }
    // The closing brace goes on a copy; m_text itself stays open.
    std::string Close() { return m_text + "}"; }

private:
    std::string m_text = "{";
};

struct CWarning
{
    const char* pszKind;
    long long nCount;
};
} // namespace

const char* CJsonReport::Status(const CEntryOutcome& outcome)
{
    switch (CRunSummary::GroupOf(outcome))
    {
    case CRunSummary::EGroup::Converted:
        return "converted";
    case CRunSummary::EGroup::ConvertedWithWarning:
        return "converted-with-warnings";
    case CRunSummary::EGroup::UpToDate:
        return "skipped";
    case CRunSummary::EGroup::Refused:
        return "refused";
    case CRunSummary::EGroup::Failed:
        return "failed";
    // Both groups leave the switch and share the word below it. With no default case, a compiler
    // that checks enum switches can point out a group added later.
    case CRunSummary::EGroup::Stopped:
    case CRunSummary::EGroup::NotConverted:
        break;
    }
    return "stopped";
}

// The groups are split as in Status, so each counter matches the number of files given that word;
// a change to one must be made in the other. Pages and bytes are summed whatever the group. The
// time, the exit status and the shard are not touched here and are for the caller to set.
void CJsonReport::CTotals::Add(const CEntryOutcome& outcome)
{
    ++nFiles;
    switch (CRunSummary::GroupOf(outcome))
    {
    case CRunSummary::EGroup::Converted:
        ++nConverted;
        break;
    case CRunSummary::EGroup::ConvertedWithWarning:
        ++nWithWarnings;
        break;
    case CRunSummary::EGroup::UpToDate:
        ++nSkipped;
        break;
    case CRunSummary::EGroup::Refused:
        ++nRefused;
        break;
    case CRunSummary::EGroup::Failed:
        ++nFailed;
        break;
    case CRunSummary::EGroup::Stopped:
    case CRunSummary::EGroup::NotConverted:
        ++nStopped;
        break;
    }
    nPagesConverted += outcome.stats.nPagesConverted;
    nPagesRecognised += outcome.stats.nPagesRecognised;
    nBytesWritten += outcome.stats.nBytesWritten;
}

std::string CJsonReport::Quote(const std::string& strBytes)
{
    std::string text = "\"";
    const auto* p = reinterpret_cast<const unsigned char*>(strBytes.data());
    const std::size_t n = strBytes.size();
    char escape[8];
    for (std::size_t i = 0; i < n;)
    {
        const unsigned char c = p[i];
        if (c >= 0x80)
        {
            if (const std::size_t nLength = Utf8Length(p + i, n - i))
            {
                // A valid sequence is copied whole, and the continue skips the single step at the
                // end of the loop.
                text.append(strBytes, i, nLength);
                i += nLength;
                continue;
            }
            std::snprintf(escape, sizeof escape, "\\udc%02x", c);
            text += escape;
        }
        else if (c == '"' || c == '\\')
            text.append("\\").push_back(static_cast<char>(c));
        else if (c == '\n')
            text += "\\n";
        else if (c == '\r')
            text += "\\r";
        else if (c == '\t')
            text += "\\t";
        else if (c < 0x20 || c == 0x7F)
        {
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            text += escape;
        }
        else
            text.push_back(static_cast<char>(c));
        ++i;
    }
    return text + "\"";
}

void CJsonReport::WriteFile(const std::string& strSource, const std::string& strTextFile,
                            const CEntryOutcome& outcome)
{
    const CConvertStats& stats = outcome.stats;
    // Each thing the text file lacks, with its line of the warning text: those lines come in
    // this order, one for each.
    const std::vector<CWarning> kinds = {{"pages-cut", stats.nPagesCut},
                                         {"characters-lost", stats.nDropped},
                                         {"scanned-pages", stats.nPagesWithoutText}};
    std::vector<std::string> lines;
    // Cuts the warning text at its line feeds. One at the very end adds no empty line, because
    // nStart then equals the size and the loop stops.
    for (std::size_t nStart = 0; nStart < outcome.strWarning.size();)
    {
        std::size_t nEnd = outcome.strWarning.find('\n', nStart);
        if (nEnd == std::string::npos)
            nEnd = outcome.strWarning.size();
        lines.push_back(outcome.strWarning.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    std::string warnings = "[";
    std::size_t nLine = 0;
    if (outcome.eKind == CEntryOutcome::EKind::Written)
        for (const CWarning& warning : kinds)
        {
            // A kind with no count has no line in the text, so it must not use one up. With counts
            // 0, 5 and 2 and two lines, the first line goes to characters-lost and the second to
            // scanned-pages.
            if (warning.nCount <= 0)
                continue;
            // With fewer lines than kinds the message is empty, but the kind and its count are
            // still reported.
            const std::string message = nLine < lines.size() ? lines[nLine++] : std::string();
            warnings.append(warnings.size() > 1 ? "," : "")
                .append(CObject()
                            .Text("kind", warning.pszKind)
                            .Int("count", warning.nCount)
                            .Text("message", message)
                            .Close());
        }
    warnings += "]";

    CObject line;
    line.Text("type", "file").Text("source", strSource);
    line.Raw("text_file", outcome.HasTextFile() ? Quote(strTextFile) : "null");
    line.Text("status", Status(outcome));
    line.Raw("reason", outcome.strMessage.empty() ? "null" : Quote(outcome.strMessage));
    line.Raw("warnings", warnings);
    // A negative page count means that the number is not known, and it is written as null to keep
    // it apart from 0.
    line.Raw("pages", stats.nDocumentPages < 0 ? "null" : std::to_string(stats.nDocumentPages));
    line.Int("pages_asked", stats.nPagesAsked)
        .Int("pages_converted", stats.nPagesConverted)
        .Int("pages_recognised", stats.nPagesRecognised)
        .Int("bytes_written", stats.nBytesWritten)
        .Raw("seconds", Number(stats.dSeconds));
    Line(line.Close());
}

void CJsonReport::WriteTotals(const CTotals& totals)
{
    CObject line;
    line.Text("type", "totals")
        .Int("files", totals.nFiles)
        .Int("converted", totals.nConverted)
        .Int("converted_with_warnings", totals.nWithWarnings)
        .Int("skipped", totals.nSkipped)
        .Int("refused", totals.nRefused)
        .Int("failed", totals.nFailed)
        .Int("stopped", totals.nStopped)
        .Int("pages_converted", totals.nPagesConverted)
        .Int("pages_recognised", totals.nPagesRecognised)
        .Int("bytes_written", totals.nBytesWritten)
        .Raw("seconds", Number(totals.dSeconds))
        .Raw("shard", totals.strShard.empty() ? "null" : Quote(totals.strShard))
        .Int("exit_status", totals.nExitStatus);
    Line(line.Close());
}

void CJsonReport::Line(const std::string& strLine)
{
    if (!m_bOk)
        return;
    // Cleared so that an older error is not taken for this one; if the failing call sets no
    // number, EIO stands in. The flush is part of the test because a buffered write may fail only
    // then, for example on a full disk.
    errno = 0;
    m_bOk = std::fputs(strLine.c_str(), m_pOut) >= 0 && std::fputc('\n', m_pOut) != EOF &&
            std::fflush(m_pOut) == 0;
    if (!m_bOk)
        m_nError = errno != 0 ? errno : EIO;
}
