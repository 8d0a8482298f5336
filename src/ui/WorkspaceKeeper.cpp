// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WorkspaceKeeper.h"

#include "app/VorlixRIV2AzovApp.h"
#include "ui/VorlixRIV2AzovView.h"
#include "ui/WindowFit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <QWindow>

namespace
{
constexpr const char* kGeometry = "Workspace/WindowGeometry";
constexpr const char* kColumnShares = "Workspace/ColumnShares";
constexpr const char* kShownColumns = "Workspace/ShownColumns"; // the titles of the optional columns shown

// The free areas of the screens, the primary screen's first.
QList<QRect> AvailableAreas()
{
    QList<QRect> arrAvailable;
    const QScreen* pPrimary = QGuiApplication::primaryScreen();
    if (pPrimary)
        arrAvailable.append(pPrimary->availableGeometry());
    for (const QScreen* pScreen : QGuiApplication::screens())
        if (pScreen != pPrimary)
            arrAvailable.append(pScreen->availableGeometry());
    return arrAvailable;
}
} // namespace

CWorkspaceKeeper::CWorkspaceKeeper(QMainWindow& window, CVorlixRIV2AzovView& view)
    : QObject(&window), m_window(window), m_view(view)
{
    Restore();
    UpdateMinimumSize();
    m_window.installEventFilter(this);
    // The desktop session may end the program without closing the window first.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &CWorkspaceKeeper::Save);
}

void CWorkspaceKeeper::Restore()
{
    QSettings store = CVorlixRIV2AzovApp::UserStore();
    const QByteArray geometry = store.value(kGeometry).toByteArray();
    if (!geometry.isEmpty() && m_window.restoreGeometry(geometry))
    {
        // The screens may have changed since: the window must not open where none is now. Its
        // frame is not known yet: once it is, PlaceFrame moves the window again if need be.
        const QRect rcWindow = m_window.normalGeometry().isValid() && m_window.isMaximized()
                                   ? m_window.normalGeometry()
                                   : m_window.geometry();
        const QRect rcPlaced = CWindowFit::PlaceOnScreens(rcWindow, AvailableAreas());
        if (rcPlaced != rcWindow)
        {
            const Qt::WindowStates eState = m_window.windowState();
            m_window.setWindowState(eState & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
            m_window.setGeometry(rcPlaced);
            m_window.setWindowState(eState);
        }
        m_bPlaceFrame = true;
    }

    // The columns first: the widths kept are those of the columns that were shown.
    const QStringList arrShown = store.value(kShownColumns).toStringList();
    for (int nCol = 0; nCol < COL_COUNT; ++nCol)
        if (CVorlixRIV2AzovView::IsOptionalColumn(nCol))
            m_view.SetColumnShown(nCol, arrShown.contains(ColumnTitle(nCol)));
    std::vector<int> arrShares;
    for (const QVariant& share : store.value(kColumnShares).toList())
        arrShares.push_back(share.toInt());
    // A list kept for other columns than these is of no use; SetColumnShares refuses it.
    if (!arrShares.empty())
        m_view.SetColumnShares(arrShares);
}

void CWorkspaceKeeper::PlaceFrame()
{
    if (m_window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QRect rcFrame = m_window.frameGeometry();
    const QRect rcPlaced = CWindowFit::PlaceOnScreens(rcFrame, AvailableAreas());
    if (rcPlaced == rcFrame)
        return;
    const QRect rcClient = m_window.geometry();
    m_window.setGeometry(rcPlaced.adjusted(rcClient.left() - rcFrame.left(), rcClient.top() - rcFrame.top(),
                                           rcClient.right() - rcFrame.right(),
                                           rcClient.bottom() - rcFrame.bottom()));
}

void CWorkspaceKeeper::Save()
{
    QSettings store = CVorlixRIV2AzovApp::UserStore();
    store.setValue(kGeometry, m_window.saveGeometry());
    QVariantList arrShares;
    for (int nShare : m_view.GetColumnShares())
        arrShares.append(nShare);
    if (arrShares.isEmpty())
        store.remove(kColumnShares);
    else
        store.setValue(kColumnShares, arrShares);
    QStringList arrShown;
    for (int nCol = 0; nCol < COL_COUNT; ++nCol)
        if (CVorlixRIV2AzovView::IsOptionalColumn(nCol) && m_view.IsColumnShown(nCol))
            arrShown << ColumnTitle(nCol);
    if (arrShown.isEmpty())
        store.remove(kShownColumns);
    else
        store.setValue(kShownColumns, arrShown);
}

QString CWorkspaceKeeper::ColumnTitle(int nCol) const
{
    return m_view.Model().headerData(nCol, Qt::Horizontal).toString();
}

QScreen* CWorkspaceKeeper::Screen() const
{
    if (const QWindow* pHandle = m_window.windowHandle())
        return pHandle->screen();
    // Not shown yet: the screen it will open on.
    if (QScreen* pScreen = QGuiApplication::screenAt(m_window.geometry().center()))
        return pScreen;
    return QGuiApplication::primaryScreen();
}

void CWorkspaceKeeper::UpdateMinimumSize()
{
    FollowScreen(Screen());
    if (!m_pScreen)
        return;
    // The frame is known once the window is on screen.
    const QSize sizeFrame =
        m_window.isVisible() ? m_window.frameGeometry().size() - m_window.geometry().size() : QSize();
    const QSize sizeMinimum = CWindowFit::MinimumSize(m_pScreen->availableGeometry().size(), sizeFrame);
    if (m_window.minimumSize() != sizeMinimum)
        m_window.setMinimumSize(sizeMinimum);
}

void CWorkspaceKeeper::FollowScreen(QScreen* pScreen)
{
    if (pScreen == m_pScreen)
        return;
    if (m_pScreen)
        disconnect(m_pScreen, nullptr, this, nullptr);
    m_pScreen = pScreen;
    if (pScreen)
        connect(pScreen, &QScreen::availableGeometryChanged, this, &CWorkspaceKeeper::UpdateMinimumSize);
}

bool CWorkspaceKeeper::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == &m_window)
    {
        switch (pEvent->type())
        {
        case QEvent::Show:
            if (!m_bWatchingHandle && m_window.windowHandle())
            {
                m_bWatchingHandle = true;
                connect(m_window.windowHandle(), &QWindow::screenChanged, this,
                        &CWorkspaceKeeper::UpdateMinimumSize);
            }
            UpdateMinimumSize();
            if (m_bPlaceFrame)
            {
                m_bPlaceFrame = false;
                PlaceFrame();
            }
            break;
        case QEvent::Move:
            // The frame's size becomes known, or the window went to another screen.
            UpdateMinimumSize();
            break;
        case QEvent::Close:
            Save();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(pWatched, pEvent);
}
