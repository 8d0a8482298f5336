// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/EntryOutcome.h"

#include <string>
#include <vector>

// What became of every file of one run, for the window that sums the run up when it has
// ended: the files in run order sorted into groups, the counts, a one-line headline, the
// files worth another try, the folder of the text files written and the whole as plain text
// to copy. A file the run never reached (it was stopped, or ended at a refused page range)
// counts as not converted.
class CRunSummary
{
public:
    // In the order the groups are shown: what needs the user's attention first.
    enum class EGroup
    {
        Failed,
        Stopped,
        NotConverted,
        Refused,
        ConvertedWithWarning,
        Converted,
        UpToDate
    };
    static constexpr EGroup kGroups[] = {EGroup::Failed,
                                         EGroup::Stopped,
                                         EGroup::NotConverted,
                                         EGroup::Refused,
                                         EGroup::ConvertedWithWarning,
                                         EGroup::Converted,
                                         EGroup::UpToDate};

    struct CFile
    {
        int nEntry = -1; // the queue entry when the run started
        std::string strSourcePath;
        CEntryOutcome outcome;
    };

    void Clear() { m_arrFiles.clear(); }
    // The form of the run's text files, said under the headline (CRunPlan::TextForm).
    void SetTextForm(const std::string& strForm) { m_strTextForm = strForm; }
    const std::string& GetTextForm() const { return m_strTextForm; }
    // The next file of the run, with its outcome once it is known.
    void Add(int nEntry, const std::string& strSourcePath, const CEntryOutcome& outcome = {});
    // The outcome of file nIndex of the run; false when there is no such file.
    bool SetOutcome(int nIndex, const CEntryOutcome& outcome);

    const std::vector<CFile>& Files() const { return m_arrFiles; }
    int FileCount() const { return static_cast<int>(m_arrFiles.size()); }

    static EGroup GroupOf(const CEntryOutcome& outcome);
    // "Failed", "Converted with a warning", ...
    static const char* GroupHeading(EGroup eGroup);
    // The files of a group, as indices into Files(), in run order.
    std::vector<int> Group(EGroup eGroup) const;
    int Count(EGroup eGroup) const { return static_cast<int>(Group(eGroup).size()); }

    // The file's name; its full path when another file of the run has the same name.
    std::string Label(int nIndex) const;
    // On one line: what the text file lacks and where it went, or why there is none.
    std::string Reason(int nIndex) const;
    // "12 files: 9 converted (1 with a warning), 2 refused, 1 failed".
    std::string Headline() const;
    // The counts alone, as a terminal's last line says them: "1,204 converted, 3 with
    // warnings, 2 refused, 1 failed"; the converted count includes those with warnings,
    // and a count of none is left out but for the converted.
    std::string Tally() const;
    // The headline, then every non-empty group under its heading, one line per file.
    std::string Text() const;

    // The entries of the files worth another try (failed, stopped, not reached, refused for
    // want of a password), as they were numbered when the run started.
    std::vector<int> RetryEntries() const;
    // The same files found again by source path in the entries of the moment (their
    // source paths in order): files no longer there are left out.
    std::vector<int> RetryEntries(const std::vector<std::string>& arrSourcePaths) const;
    bool CanRetry() const { return !RetryEntries().empty(); }

    // The folder of the first text file the run wrote (ending in '/', "./" for a bare
    // name); empty when the run wrote none.
    std::string OutputFolder() const;

private:
    static bool IsRetried(const CFile& file);

    std::vector<CFile> m_arrFiles;
    std::string m_strTextForm;
};
