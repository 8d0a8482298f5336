// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ribbon/RibbonTheme.h"

#include <QIcon>
#include <QList>
#include <QStringList>
#include <QWidget>

class CRibbonApplicationMenu;
class CRibbonButton;
class CRibbonElement;

// The button at the left end of the tab row. A click (or its key tip) opens the application
// menu: buttons on the left, a recent-files list on the right and a bottom row. The owner
// refreshes the recent files on AboutToShowMenu, which comes before the menu is laid out and
// shown. A button of the menu closes it before it triggers its action. Tab reaches the button,
// and Return, Space or Down opens the menu.
class CRibbonApplicationButton : public QWidget
{
    Q_OBJECT

public:
    explicit CRibbonApplicationButton(QWidget* pParent = nullptr);

    void SetImage(const QIcon& icon);
    QIcon GetImage() const { return m_icon; }
    // Text beside the image; empty by default.
    void SetText(const QString& strText);
    QString GetText() const { return m_strText; }
    void SetToolTipText(const QString& strText);
    QString GetToolTipText() const { return m_strToolTip; }
    void SetKeys(const QString& strKeys) { m_strKeys = strKeys; }
    QString GetKeys() const { return m_strKeys; }

    // The menu's name, its accessible name.
    void SetMenuName(const QString& strName);
    QString GetMenuName() const { return m_strMenuName; }
    // Takes the button (the menu owns it from now on) and appends it to the left column.
    void Add(CRibbonButton* pButton);
    void AddRecentFilesList(const QString& strLabel, int nWidth);
    void SetRecentFiles(const QStringList& arrPaths);
    QStringList GetRecentFiles() const { return m_arrRecentFiles; }
    // Takes the button and appends it to the bottom row (right-aligned).
    void AddToBottom(CRibbonButton* pButton);
    // The menu's buttons: the left column, then the bottom row.
    QList<CRibbonElement*> GetElements() const;

    // Opens the menu below the button (AboutToShowMenu first); nothing while disabled.
    void ShowMenu();
    void CloseMenu();
    bool IsMenuVisible() const;
    CRibbonApplicationMenu* GetMenu() const { return m_pMenu; }
    // Chooses a recent file as a click on its entry does: closes the menu, then reports it.
    void ChooseRecentFile(int nIndex);

    // The look the button paints with, handed down by the bar; the button passes it on to its
    // menu.
    void SetTheme(const CRibbonTheme& theme);
    const CRibbonTheme& GetTheme() const { return m_theme; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void AboutToShowMenu();
    void RecentFileChosen(int nIndex);
    void MenuClosed();

protected:
    bool event(QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void focusInEvent(QFocusEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;

private:
    // The button's accessible name: its text, else its tooltip, else its menu's name, else
    // "Application menu".
    void UpdateAccessibleName();

    QIcon m_icon;
    QString m_strText;
    QString m_strToolTip;
    QString m_strKeys;
    QString m_strMenuName;
    QStringList m_arrRecentFiles;
    CRibbonApplicationMenu* m_pMenu = nullptr;
    CRibbonTheme m_theme = CRibbonTheme::Default();
    bool m_bHot = false;
};
