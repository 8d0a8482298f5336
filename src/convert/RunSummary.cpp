// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/RunSummary.h"

#include "app/Path.h"
#include "app/TextFormat.h"
#include "convert/ConvertTexts.h"

#include <algorithm>

namespace
{
// Messages and warnings may run over several lines; a summary line holds one.
std::string OneLine(const std::string& strText, const char* pszJoin)
{
    // Cuts at line feeds, drops a carriage return before each and skips empty parts, so "a\r\n\nb"
    // joined with "; " becomes "a; b".
    std::string line;
    std::size_t nStart = 0;
    // The last part ends at the text's size, which puts nStart one past it and ends the loop. A
    // start equal to the size is still valid for substr and gives an empty part, which is skipped.
    while (nStart <= strText.size())
    {
        std::size_t nEnd = strText.find('\n', nStart);
        if (nEnd == std::string::npos)
            nEnd = strText.size();
        std::string part = strText.substr(nStart, nEnd - nStart);
        if (!part.empty() && part.back() == '\r')
            part.pop_back();
        if (!part.empty())
            line += (line.empty() ? "" : pszJoin) + part;
        nStart = nEnd + 1;
    }
    return line;
}

std::string Counted(int nCount, const char* pszOne, const char* pszMany)
{
    // Only 1 takes the singular, so an empty run reads "0 files".
    return std::to_string(nCount) + " " + (nCount == 1 ? pszOne : pszMany);
}
} // namespace

// Another run may succeed where the engine failed, the user stopped the run before the file
// was done or reached, or no password was asked for; any other refused file would be
// refused again.
bool CRunSummary::IsRetried(const CFile& file)
{
    // The group alone does not settle a refusal: RangeRefused falls into the Refused group too,
    // but a refused range is not retried. So the kind is tested, and the message tells a missing
    // password from other refusals.
    const EGroup eGroup = GroupOf(file.outcome);
    return eGroup == EGroup::Failed || eGroup == EGroup::Stopped || eGroup == EGroup::NotConverted ||
           (file.outcome.eKind == CEntryOutcome::EKind::Refused &&
            ConvertTexts::IsPasswordRefusal(file.outcome.strMessage));
}

void CRunSummary::Add(int nEntry, const std::string& strSourcePath, const CEntryOutcome& outcome)
{
    // Files are only appended, so a file's position here is its place in the run and the nIndex
    // that the other methods take. nEntry is a separate number, kept for RetryEntries.
    m_arrFiles.push_back({nEntry, strSourcePath, outcome});
}

bool CRunSummary::SetOutcome(int nIndex, const CEntryOutcome& outcome)
{
    if (nIndex < 0 || nIndex >= FileCount())
        return false;
    // No group is stored anywhere, so replacing the outcome is enough to move the file to another
    // group and change the counts.
    m_arrFiles[static_cast<std::size_t>(nIndex)].outcome = outcome;
    return true;
}

CRunSummary::EGroup CRunSummary::GroupOf(const CEntryOutcome& outcome)
{
    switch (outcome.eKind)
    {
    case CEntryOutcome::EKind::Written:
        // The warning text alone separates the two groups of written files; both count as
        // converted in Headline and Tally.
        return outcome.strWarning.empty() ? EGroup::Converted : EGroup::ConvertedWithWarning;
    case CEntryOutcome::EKind::UpToDate:
        return EGroup::UpToDate;
    case CEntryOutcome::EKind::Refused:
    case CEntryOutcome::EKind::RangeRefused:
        return EGroup::Refused;
    case CEntryOutcome::EKind::Failed:
        return EGroup::Failed;
    case CEntryOutcome::EKind::Stopped:
        return EGroup::Stopped;
    case CEntryOutcome::EKind::None:
    case CEntryOutcome::EKind::NotReached:
        // A file added without an outcome yet ends up here as well, so a run cut short needs no
        // extra step to have its remaining files listed as not converted.
        break;
    }
    return EGroup::NotConverted;
}

const char* CRunSummary::GroupHeading(EGroup eGroup)
{
    switch (eGroup)
    {
    case EGroup::Failed:
        return "Failed";
    case EGroup::Stopped:
        return "Stopped";
    case EGroup::NotConverted:
        return "Not converted";
    case EGroup::Refused:
        return "Refused";
    case EGroup::ConvertedWithWarning:
        return "Converted with a warning";
    case EGroup::Converted:
        return "Converted";
    case EGroup::UpToDate:
        return "Up to date";
    }
    return "";
}

std::vector<int> CRunSummary::Group(EGroup eGroup) const
{
    std::vector<int> arrIndices;
    // Goes through the whole run on each call, and Count does so too by calling this, so keep a
    // count in a local variable when it is needed more than once.
    for (int i = 0; i < FileCount(); ++i)
        if (GroupOf(m_arrFiles[static_cast<std::size_t>(i)].outcome) == eGroup)
            arrIndices.push_back(i);
    return arrIndices;
}

std::string CRunSummary::Label(int nIndex) const
{
    if (nIndex < 0 || nIndex >= FileCount())
        return {};
    const std::string& path = m_arrFiles[static_cast<std::size_t>(nIndex)].strSourcePath;
    const std::string name = CPath(path).GetFileName();
    // Paths are compared before names, so the same source listed twice does not count as a clash.
    // With /a/x.pdf and /b/x.pdf both are shown by path; with /a/x.pdf twice both are shown as
    // x.pdf.
    const bool bShared = std::any_of(m_arrFiles.begin(), m_arrFiles.end(),
                                     [&](const CFile& other) {
                                         return other.strSourcePath != path &&
                                                CPath(other.strSourcePath).GetFileName() == name;
                                     });
    // A path that yields no file name is shown whole, so that the line is not left without a
    // label.
    return bShared || name.empty() ? path : name;
}

std::string CRunSummary::Reason(int nIndex) const
{
    if (nIndex < 0 || nIndex >= FileCount())
        return {};
    const CEntryOutcome& outcome = m_arrFiles[static_cast<std::size_t>(nIndex)].outcome;
    switch (outcome.eKind)
    {
    case CEntryOutcome::EKind::Written:
    {
        // What the text file lacks first: a path is long, and a narrow column cuts its end.
        std::string reason = "written to " + outcome.strOutputPath;
        if (!outcome.strWarning.empty())
            reason = OneLine(outcome.strWarning, "; ") + "; " + reason;
        return reason;
    }
    case CEntryOutcome::EKind::UpToDate:
        return "up to date: " + outcome.strOutputPath;
    case CEntryOutcome::EKind::None:
    case CEntryOutcome::EKind::NotReached:
        // A message, where there is one, says more than this general sentence and takes its place.
        if (outcome.strMessage.empty())
            return "The run ended before this file was converted.";
        return OneLine(outcome.strMessage, " ");
    default:
        return OneLine(outcome.strMessage, " ");
    }
}

std::string CRunSummary::Headline() const
{
    // Files with a warning form a group of their own, so they are added back to the converted: 8
    // without and 1 with a warning read "9 converted (1 with a warning)".
    const int nWarned = Count(EGroup::ConvertedWithWarning);
    std::string text = Counted(FileCount(), "file", "files") + ": " +
                       std::to_string(Count(EGroup::Converted) + nWarned) + " converted";
    if (nWarned > 0)
        text += " (" + Counted(nWarned, "with a warning", "with warnings") + ")";
    const std::pair<EGroup, const char*> parts[] = {{EGroup::Refused, "refused"},
                                                    {EGroup::Failed, "failed"},
                                                    {EGroup::Stopped, "stopped"},
                                                    {EGroup::NotConverted, "not converted"},
                                                    {EGroup::UpToDate, "up to date"}};
    // Groups without files are left out, while the converted count above is given even when it is
    // 0.
    for (const auto& [eGroup, pszWord] : parts)
        if (const int nCount = Count(eGroup); nCount > 0)
            text += ", " + std::to_string(nCount) + " " + pszWord;
    return text;
}

std::string CRunSummary::Tally() const
{
    const int nWarned = Count(EGroup::ConvertedWithWarning);
    std::string text = CTextFormat::FormatThousands(Count(EGroup::Converted) + nWarned) + " converted";
    // Unlike in the headline, the warned files follow as a part of their own although the first
    // number already includes them, so the numbers may add up to more than the files of the run.
    // Stopped and not converted files are merged: 2 and 3 give "5 stopped".
    const std::pair<int, const char*> parts[] = {
        {nWarned, nWarned == 1 ? "with a warning" : "with warnings"},
        {Count(EGroup::UpToDate), "up to date"},
        {Count(EGroup::Refused), "refused"},
        {Count(EGroup::Failed), "failed"},
        {Count(EGroup::Stopped) + Count(EGroup::NotConverted), "stopped"}};
    for (const auto& [nCount, pszWord] : parts)
        if (nCount > 0)
            text.append(", ").append(CTextFormat::FormatThousands(nCount)).append(" ").append(pszWord);
    return text;
}

std::string CRunSummary::Text() const
{
    std::string text = Headline() + "\n";
    if (!m_strTextForm.empty())
        text += "Text: " + m_strTextForm + "\n";
    // kGroups sets the order of the sections; a group missing from it would be counted in the
    // headline but have no list.
    for (const EGroup eGroup : kGroups)
    {
        const std::vector<int> arrFiles = Group(eGroup);
        if (arrFiles.empty())
            continue;
        text.append("\n")
            .append(GroupHeading(eGroup))
            .append(" (")
            .append(std::to_string(arrFiles.size()))
            .append("):\n");
        // Label and Reason take the index into the run, which is what Group returns, not the queue
        // entry.
        for (const int i : arrFiles)
            text += "  " + Label(i) + ": " + Reason(i) + "\n";
    }
    return text;
}

std::vector<int> CRunSummary::RetryEntries() const
{
    std::vector<int> arrEntries;
    // These numbers fit the queue only as it was at the start; once entries may have moved or
    // gone, the overload with source paths is the one to use.
    for (const CFile& file : m_arrFiles)
        if (IsRetried(file))
            arrEntries.push_back(file.nEntry);
    return arrEntries;
}

std::vector<int> CRunSummary::RetryEntries(const std::vector<std::string>& arrSourcePaths) const
{
    std::vector<int> arrEntries;
    for (const CFile& file : m_arrFiles)
    {
        if (!IsRetried(file))
            continue;
        // The old entry number plays no part: a file that was entry 7 and now stands at position 4
        // gives 4. The result follows the order of the run, not that of arrSourcePaths.
        const auto it = std::find(arrSourcePaths.begin(), arrSourcePaths.end(), file.strSourcePath);
        if (it != arrSourcePaths.end())
            arrEntries.push_back(static_cast<int>(it - arrSourcePaths.begin()));
    }
    return arrEntries;
}

std::string CRunSummary::OutputFolder() const
{
    for (const CFile& file : m_arrFiles)
    {
        // An up-to-date file has an output path too, but this run did not write it, so it does not
        // decide the folder.
        if (file.outcome.eKind != CEntryOutcome::EKind::Written)
            continue;
        const std::string folder = CPath(file.outcome.strOutputPath).GetFolder();
        return folder.empty() ? std::string("./") : folder;
    }
    return {};
}
