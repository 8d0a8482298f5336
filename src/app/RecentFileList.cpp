// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RecentFileList.h"

#include "app/VorlixRIV2AzovApp.h"

#include <QFile>
#include <QSettings>

#include <algorithm>

namespace
{
// Keeps the paths of recently used files, newest first, in memory and in the user's settings. The
// constructor loads the list, and each added path is saved at once, or at the end of the last open
// batch if there is one. Paths are file-name bytes in memory and Qt strings in the settings,
// converted on the way in and out.
constexpr const char* kGroup = "Recent File List";
} // namespace

CRecentFileList::CRecentFileList()
{
    Load();
}

void CRecentFileList::Add(const std::string& strPath)
{
    if (strPath.empty())
        return;
    // Removing the path first keeps it from appearing twice: with a, b, c in the list, adding c
    // gives c, a, b.
    m_arrPaths.erase(std::remove(m_arrPaths.begin(), m_arrPaths.end(), strPath), m_arrPaths.end());
    m_arrPaths.insert(m_arrPaths.begin(), strPath);
    if (m_arrPaths.size() > kMaxEntries)
        m_arrPaths.resize(kMaxEntries);
    if (m_nBatches > 0)
        m_bUnsaved = true;
    else
        Save();
}

CRecentFileList::CBatch::~CBatch()
{
    // Batches may overlap; only the end of the last one saves, and only if a path was added
    // meanwhile.
    if (--m_list.m_nBatches == 0 && m_list.m_bUnsaved)
    {
        m_list.m_bUnsaved = false;
        m_list.Save();
    }
}

std::string CRecentFileList::GetEntry(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_arrPaths[static_cast<std::size_t>(nIndex)] : std::string();
}

void CRecentFileList::Load()
{
    m_arrPaths.clear();
    QSettings settings = CVorlixRIV2AzovApp::UserStore();
    settings.beginGroup(kGroup);
    for (int i = 1; i <= kMaxEntries; ++i)
    {
        const QString value = settings.value(QStringLiteral("File%1").arg(i)).toString();
        // An empty or absent key is skipped, so the entries behind it move up.
        if (!value.isEmpty())
            m_arrPaths.push_back(QFile::encodeName(value).toStdString());
    }
}

void CRecentFileList::Save() const
{
    QSettings settings = CVorlixRIV2AzovApp::UserStore();
    settings.beginGroup(kGroup);
    for (int i = 1; i <= kMaxEntries; ++i)
    {
        const QString key = QStringLiteral("File%1").arg(i);
        // Keys beyond the end of the list are removed, or Load would bring old entries back.
        if (i <= GetCount())
            settings.setValue(key, QFile::decodeName(QByteArray::fromStdString(
                                       m_arrPaths[static_cast<std::size_t>(i - 1)])));
        else
            settings.remove(key);
    }
}
