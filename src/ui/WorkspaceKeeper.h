// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

class CVorlixRIV2AzovView;
class QMainWindow;
class QScreen;

// Keeps the main window's workspace from one start to the next: the window's size, position
// and state (maximised or not), the optional columns of the list the user showed and the
// widths the user gave the list's columns. Made with the
// window, before it is shown, it restores them (a window kept on a screen that is gone comes
// back on one that is there); it stores them when the window closes and when the program ends.
// It also keeps the window's minimum size within the free area of the screen the window is on,
// as that screen or its free area change.
class CWorkspaceKeeper : public QObject
{
    Q_OBJECT
public:
    CWorkspaceKeeper(QMainWindow& window, CVorlixRIV2AzovView& view);

    void Restore();
    void Save();
    // Sets the window's minimum size for the screen it is on now.
    void UpdateMinimumSize();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    QScreen* Screen() const;
    // How the store names a column: its title.
    QString ColumnTitle(int nCol) const;
    void FollowScreen(QScreen* pScreen);
    // Once the window is shown with its frame: moves a restored window whose frame reaches off
    // the screens onto one.
    void PlaceFrame();

    QMainWindow& m_window;
    CVorlixRIV2AzovView& m_view;
    QPointer<QScreen> m_pScreen; // whose free area the minimum size follows
    bool m_bWatchingHandle = false;
    bool m_bPlaceFrame = false; // a restored window waits to be shown for PlaceFrame
};
