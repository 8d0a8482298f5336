// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RecentFileList.h"

#include <QSettings>

#include <gtest/gtest.h>

// Checks the order and limit of the recent files and the moment they reach the settings store. The
// tests add paths to a list and then read the store beside it, where File1 is the newest entry.
TEST(RecentFileListTest, NewestFirstAtMostTenAndKeptInTheSettingsStore)
{
    {
        CRecentFileList list;
        for (int i = 1; i <= 12; ++i)
            list.Add("/docs/" + std::to_string(i) + ".pdf");
        // The list now holds 12 down to 3. Adding 5 again moves it to the front and pushes nothing
        // out: 5, 12, 11, 10 and so on to 3.
        list.Add("/docs/5.pdf");
        EXPECT_EQ(list.GetCount(), 10);
        EXPECT_EQ(list.GetEntry(0), "/docs/5.pdf");
        EXPECT_EQ(list.GetEntry(1), "/docs/12.pdf");
        EXPECT_EQ(list.GetEntry(9), "/docs/3.pdf");
        EXPECT_EQ(list.GetEntry(10), "");
    }
    QSettings store("VorlixPDF", "Vorlix PDF to Text");
    EXPECT_EQ(store.value("Recent File List/File1").toString(), "/docs/5.pdf");
    EXPECT_FALSE(store.contains("Recent File List/File11"));
    CRecentFileList reloaded;
    EXPECT_EQ(reloaded.GetCount(), 10);
    EXPECT_EQ(reloaded.GetEntry(2), "/docs/11.pdf");
}

// Many files added at once write the store once, when the batch ends, and not before.
TEST(RecentFileListTest, ABatchIsSavedOnceAtItsEnd)
{
    CRecentFileList list;
    list.Add("/docs/before.pdf");
    QSettings store("VorlixPDF", "Vorlix PDF to Text");
    {
        const CRecentFileList::CBatch batch(list);
        {
            const CRecentFileList::CBatch inner(list);
            for (int i = 1; i <= 3; ++i)
                list.Add("/docs/batch" + std::to_string(i) + ".pdf");
        }
        EXPECT_EQ(list.GetEntry(0), "/docs/batch3.pdf");
        // The inner batch has ended but the outer one is open. The old value after the sync shows
        // that only the end of the outermost batch saves.
        store.sync();
        EXPECT_EQ(store.value("Recent File List/File1").toString(), "/docs/before.pdf");
    }
    store.sync();
    EXPECT_EQ(store.value("Recent File List/File1").toString(), "/docs/batch3.pdf");
    EXPECT_EQ(store.value("Recent File List/File4").toString(), "/docs/before.pdf");
}
