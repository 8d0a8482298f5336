// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ribbon/RibbonTheme.h"

#include <QStringList>
#include <QWidget>

// The recent-files side of the application menu: a title over numbered entries
// ("1 /path/file.pdf"), newest first. Long paths are shortened in the middle; the tooltip of an
// entry shows the full path. A click, or Return on the current entry, chooses it.
class CRibbonRecentFilesList : public QWidget
{
    Q_OBJECT

public:
    CRibbonRecentFilesList(const QString& strLabel, int nWidth, QWidget* pParent = nullptr);

    QString GetLabel() const { return m_strLabel; }
    void SetFiles(const QStringList& arrPaths);
    QStringList GetFiles() const { return m_arrPaths; }
    // The entry's rectangle, in the list's coordinates.
    QRect GetEntryRect(int nIndex) const;
    int GetHotEntry() const { return m_nHot; }
    // The look the list paints with, handed down by the application menu.
    void SetTheme(const CRibbonTheme& theme);
    const CRibbonTheme& GetTheme() const { return m_theme; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void FileChosen(int nIndex);
    // The pointer or the keyboard moved onto an entry (its index) or away from all (-1).
    void EntryHighlighted(int nIndex);

protected:
    bool event(QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;

private:
    int TitleHeight() const;
    int EntryHeight() const;
    int EntryAt(const QPoint& pt) const;
    void SetHot(int nIndex);

    QString m_strLabel;
    int m_nWidth = 0;
    QStringList m_arrPaths;
    int m_nHot = -1;
    int m_nPressed = -1;
    CRibbonTheme m_theme = CRibbonTheme::Default();
};
