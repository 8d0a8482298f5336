#pragma once
// A list set up the way the file list uses it, and mouse helpers that send events straight to
// a widget, so every test controls exactly which events arrive and in which order.

#include "controls/XEdit.h"
#include "controls/XHeaderCtrl.h"
#include "controls/XListCtrl.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <array>

namespace listtest
{
inline void SendMouse(QWidget* pWidget, QEvent::Type eType, const QPoint& pt,
                      Qt::MouseButton eButton = Qt::LeftButton, Qt::MouseButtons buttons = Qt::LeftButton)
{
    QMouseEvent event(eType, QPointF(pt), QPointF(pWidget->mapToGlobal(pt)), eButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(pWidget, &event);
}

inline void Press(QWidget* pWidget, const QPoint& pt)
{
    SendMouse(pWidget, QEvent::MouseButtonPress, pt);
}

inline void Release(QWidget* pWidget, const QPoint& pt)
{
    SendMouse(pWidget, QEvent::MouseButtonRelease, pt, Qt::LeftButton, Qt::NoButton);
}

// A move with the left button held.
inline void Drag(QWidget* pWidget, const QPoint& pt)
{
    SendMouse(pWidget, QEvent::MouseMove, pt, Qt::NoButton, Qt::LeftButton);
}

// A move with no button held.
inline void Hover(QWidget* pWidget, const QPoint& pt)
{
    SendMouse(pWidget, QEvent::MouseMove, pt, Qt::NoButton, Qt::NoButton);
}

inline void Click(QWidget* pWidget, const QPoint& pt)
{
    Press(pWidget, pt);
    Release(pWidget, pt);
}

// What the window system delivers for a double click: press, release, double click, release.
inline void DoubleClick(QWidget* pWidget, const QPoint& pt)
{
    Click(pWidget, pt);
    SendMouse(pWidget, QEvent::MouseButtonDblClick, pt);
    Release(pWidget, pt);
}

constexpr int kListId = 1001;
constexpr std::array<int, 7> kWidths = {40, 200, 70, 60, 70, 70, 100};

inline int Packed(int nCol)
{
    return nCol | (kListId << 16);
}

// A shown, active list with the file list's seven columns: a check box (header box too) in
// column 0, editable columns 4 and 5 and a "Convert" button in column 6.
class ListFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list.SetDlgCtrlID(kListId);
        list.resize(760, 260);
        const Qt::Alignment aligns[7] = {Qt::AlignHCenter, Qt::AlignLeft,    Qt::AlignHCenter,
                                         Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignHCenter,
                                         Qt::AlignHCenter};
        const char* titles[7] = {"", "File Name", "Size(kb)", "Pages", "Begin Page", "End Page", "Result"};
        for (int i = 0; i < 7; ++i)
        {
            list.GetHeaderCtrl()->AddHeaderColumnRecord(i, i == 0 ? 1 : 0);
            list.InsertColumn(i, QString::fromLatin1(titles[i]), aligns[i], kWidths[i]);
        }
        // The file list accepts every edit.
        QObject::connect(&list, &CXListCtrl::EndLabelEdit, &list,
                         [this](int, int, const QString*, bool* pbAccept) { *pbAccept = bAcceptEdits; });
    }

    void AddRows(int nCount)
    {
        for (int i = 0; i < nCount; ++i)
        {
            const int nRow = list.InsertRow(list.GetItemCount(), QStringLiteral(" "));
            const QString cells[7] = {QStringLiteral(" "),
                                      QStringLiteral("File %1.pdf").arg(nRow),
                                      QStringLiteral("12"),
                                      QStringLiteral("30"),
                                      QStringLiteral("1"),
                                      QStringLiteral("30"),
                                      QString()};
            for (int c = 0; c < 7; ++c)
            {
                list.SetCellText(nRow, c, cells[c]);
                list.SetCellTip(nRow, c, cells[c]);
            }
            for (int c : {4, 5})
            {
                list.SetCellEditable(nRow, c);
                list.RedrawCell(nRow, c);
            }
            list.AddCellButton(nRow, 6);
            list.AddCellCheckbox(nRow, 0);
        }
    }

    void ShowList()
    {
        list.show();
        list.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
        QApplication::processEvents();
    }

    QWidget* View() { return list.viewport(); }
    QPoint CellCentre(int nRow, int nCol) { return list.GetCellRect(nRow, nCol).center(); }
    QPoint BoxCentre(int nRow)
    {
        return list.GetCellRect(nRow, 0).topLeft() + QPoint(5 + 6, list.GetCellRect(nRow, 0).height() / 2);
    }
    QPoint HeaderBoxCentre()
    {
        const int nHeight = list.GetHeaderCtrl()->viewport()->height();
        return QPoint(list.GetHeaderCtrl()->sectionViewportPosition(0) + 5 + 6, nHeight / 2);
    }
    int CheckedRows()
    {
        int n = 0;
        for (int r = 0; r < list.GetItemCount(); ++r)
            n += list.GetCellCheckbox(r, 0) == CXCheckbox::kChecked ? 1 : 0;
        return n;
    }

    CXListCtrl list;
    bool bAcceptEdits = true;
};
} // namespace listtest
