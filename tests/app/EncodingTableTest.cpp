// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/EncodingTable.h"
#include "app/VorlixRIV2AzovApp.h"

#include <gtest/gtest.h>

// Checks the table that ties encoding numbers to engine names and labels, and the application's
// use of it. A number without an entry, such as 18 or -1, gives Latin1, the name of number 0,
// while a name that is not found gives -1.
TEST(EncodingTableTest, NamesAndLabels)
{
    EXPECT_EQ(CEncodingTable::GetEngineName(0), "Latin1");
    EXPECT_EQ(CEncodingTable::GetEngineName(3), "ASCII");
    EXPECT_EQ(CEncodingTable::GetEngineName(6), "GBK");
    EXPECT_EQ(CEncodingTable::GetEngineName(14), "KSX1001");
    EXPECT_EQ(CEncodingTable::GetEngineName(17), "Windows-1255");
    EXPECT_EQ(CEncodingTable::GetEngineName(18), "Latin1");
    EXPECT_EQ(CEncodingTable::GetEngineName(-1), "Latin1");
    EXPECT_EQ(CEncodingTable::GetLabel(10), "ISO-8859-9 (Turkish) ");
    EXPECT_EQ(CEncodingTable::GetLabel(7), "Big5 (Traditional Chinese)");
    EXPECT_EQ(CEncodingTable::FindEngineName("shift-jis"), 13);
    EXPECT_EQ(CEncodingTable::FindEngineName("ASCII7"), -1);
}

TEST(EncodingTableTest, TheApplicationNamesItsSelectedEncoding)
{
    CVorlixRIV2AzovApp app;
    // Set directly, without the range check made on loading, so the lookup itself must cope with
    // 99.
    app.m_nTextEncoding = 99;
    EXPECT_EQ(app.GetTextEncodingName(), "Latin1");
    app.m_nTextEncoding = 9;
    EXPECT_EQ(app.GetTextEncodingName(), "ISO-8859-7");
}
