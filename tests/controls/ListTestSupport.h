// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A list over a model shaped like the file list's, and mouse helpers that send events straight to
// a widget, so every test controls exactly which events arrive and in which order.

#include "controls/XEdit.h"
#include "controls/XHeaderCtrl.h"
#include "controls/XListCtrl.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStandardItemModel>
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

// A table model shaped like the file list: a check box in column 0, editable columns 4 and 5
// and a "Convert" button in column 6. It keeps no text in column 5 that does not start with a
// digit.
class CFileTableModel : public QStandardItemModel
{
public:
    CFileTableModel() : QStandardItemModel(0, 7)
    {
        const char* titles[7] = {"", "File Name", "Size(kb)", "Pages", "Begin Page", "End Page", "Result"};
        for (int c = 0; c < 7; ++c)
        {
            auto* header = new QStandardItem(QString::fromLatin1(titles[c]));
            header->setTextAlignment(c == 1 ? Qt::AlignLeft : Qt::AlignHCenter);
            setHorizontalHeaderItem(c, header);
        }
    }

    void AppendFile(const QString& strName, bool bChecked = true)
    {
        InsertFile(rowCount(), strName, bChecked);
    }

    void InsertFile(int nRow, const QString& strName, bool bChecked = true)
    {
        QList<QStandardItem*> items;
        for (const QString& text : {QStringLiteral(" "), strName, QStringLiteral("12"), QStringLiteral("30"),
                                    QStringLiteral("1"), QStringLiteral("30"), QString()})
        {
            auto* item = new QStandardItem(text);
            item->setEditable(items.size() == 4 || items.size() == 5);
            items.append(item);
        }
        items[0]->setCheckable(true);
        items[0]->setCheckState(bChecked ? Qt::Checked : Qt::Unchecked);
        items[6]->setData(QStringLiteral("Convert"), CXListCtrl::kButtonCaptionRole);
        insertRow(nRow, items);
    }

    bool setData(const QModelIndex& index, const QVariant& value, int nRole) override
    {
        if (index.column() == 5 && nRole == Qt::EditRole &&
            (value.toString().isEmpty() || !value.toString().front().isDigit()))
            return false;
        return QStandardItemModel::setData(index, value, nRole);
    }

    QString Text(int nRow, int nCol) const { return item(nRow, nCol)->text(); }
    bool Checked(int nRow) const { return item(nRow, 0)->checkState() == Qt::Checked; }
};

// A shown, active list over a CFileTableModel, with a header box over column 0.
class ListFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list.SetDlgCtrlID(kListId);
        list.resize(760, 260);
        list.GetHeaderCtrl()->AddHeaderColumnRecord(0, CXCheckbox::kUnchecked);
        list.SetSourceModel(&model);
        for (int c = 0; c < 7; ++c)
            list.setColumnWidth(c, kWidths[static_cast<size_t>(c)]);
    }

    void AddRows(int nCount)
    {
        for (int i = 0; i < nCount; ++i)
            model.AppendFile(QStringLiteral("File %1.pdf").arg(model.rowCount()));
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
        for (int r = 0; r < model.rowCount(); ++r)
            n += model.Checked(r) ? 1 : 0;
        return n;
    }

    CFileTableModel model; // made before the list, gone after it
    CXListCtrl list;
};
} // namespace listtest
