// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ribbon/RibbonTheme.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class CRibbonElement;
class QFrame;

// A group of elements inside a category, framed, with its name in a band at the bottom.
// Elements go left to right in the order they were added: a large button takes the panel's
// full height, small elements stack in columns of up to three rows, a separator ends a column.
//
// A panel can be laid out at several widths (levels). Level 0 shows every button that has a
// large image large; each further level shows more of them small, starting from the right,
// and is narrower than the one before. The last level folds the whole panel into one button
// with the panel's name, which opens the elements in a popup; an element that triggers its
// action there closes the popup, as a menu closes. The category picks the level that fits.
// Tab reaches a folded panel, and Return, Space or Down opens its popup at the first element;
// Tab then goes through the popup's elements. The folded panel's key tip (SetKeys) opens the
// popup from key-tip mode, where the elements show their own key tips. The popup opens below
// the panel, inside the panel's window where it fits and always inside the screen.
class CRibbonPanel : public QWidget
{
    Q_OBJECT

public:
    explicit CRibbonPanel(const QString& strName, QWidget* pParent = nullptr);

    // Takes the element (the panel owns it from now on) and appends it.
    void Add(CRibbonElement* pElement);
    void AddSeparator();
    QString GetName() const { return m_strName; }
    // The letter(s) on the folded panel's key-tip badge; empty for none.
    void SetKeys(const QString& strKeys) { m_strKeys = strKeys; }
    QString GetKeys() const { return m_strKeys; }
    QList<CRibbonElement*> GetElements() const;

    // The distinct widths, widest first; GetLevelCount() is at least 1.
    int GetLevelCount() const;
    int GetWidthAt(int nLevel) const;
    // Lays the elements out at a level and gives the panel that level's width.
    void SetLevel(int nLevel);
    int GetLevel() const { return m_nLevel; }
    // Whether the panel is folded into its button (its last level), or would be at a level.
    bool IsFolded() const;
    bool IsFoldedLevel(int nLevel) const;
    // Opens the popup of a folded panel below it; nothing for a panel that is not folded.
    void ShowPopup();
    bool IsPopupVisible() const;
    // The popup window the elements move to while it is open; null until it first opens.
    QWidget* GetPopup() const;

    // The look the panel and its popup paint with, handed down by the category; the panel
    // passes it on to its elements, and to those added later.
    void SetTheme(const CRibbonTheme& theme);
    const CRibbonTheme& GetTheme() const { return m_theme; }

    // Height of every panel for a font.
    static int PanelHeight(const QFontMetrics& fm);

protected:
    bool event(QEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void focusInEvent(QFocusEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;

private:
    static constexpr int kFolded = -1; // the level entry of the folded panel

    // Places the elements on pHost with the last nSmall large-capable buttons shown small;
    // returns the width that takes. Only measures when pHost is null.
    int Arrange(int nSmall, QWidget* pHost);
    void ComputeLevels();
    int CaptionWidth() const;
    int FoldedWidth() const;
    // The framed body with the caption band, as the panel and its popup draw it.
    void PaintBody(QPainter& painter, const QRect& rc) const;
    void PaintFolded(QPainter& painter) const;
    // Moves the elements onto the panel (shown unless folded) or onto the popup.
    void Rehome(QWidget* pHost, bool bVisible);
    // Has the ribbon the panel sits in put its controls in order again.
    void UpdateTabOrder();
    // Where the popup opens: below the panel (above it when the screen has no room below),
    // moved across to stay inside the panel's window where it fits, and inside the screen.
    QPoint PopupPosition(const QSize& size) const;

    QString m_strName;
    QString m_strKeys;
    QList<QPointer<CRibbonElement>> m_arrElements;
    QList<int> m_arrLevels{0};
    QList<int> m_arrLevelWidths{0};
    int m_nLevel = 0;
    QFrame* m_pPopup = nullptr;
    CRibbonTheme m_theme = CRibbonTheme::Default();
    bool m_bHot = false;
};
