// SPDX-License-Identifier: GPL-3.0-or-later
#include "ribbon/RibbonRecentFilesList.h"

#include "ribbon/RibbonPainter.h"
#include "ribbon/RibbonTheme.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace
{
// Shows a titled list of numbered paths and turns pointer and key input into a current entry and a
// choice. Painting, hit testing and tooltips take their rectangles from GetEntryRect, so what is
// drawn and what reacts stay aligned. The handlers share two indexes into m_arrPaths, the hot
// entry and the pressed one, with -1 for none. Handlers change the hot entry through SetHot, which
// repaints and emits EntryHighlighted. FileChosen carries an index, so a receiver has to look the
// path up before the list is replaced.
constexpr int kPadX = 8;       // left and right of the title and the entries
constexpr int kMinWidth = 330; // below this, paths become hard to read
constexpr int kNumberGap = 6;  // between an entry's number and its path

// Shortens a path to a width: the folder part loses its middle first, so that the file name
// stays whole as long as it fits on its own.
QString ElidePath(const QFontMetrics& fm, const QString& strPath, int nWidth)
{
    if (fm.horizontalAdvance(strPath) <= nWidth)
        return strPath;
    const qsizetype nSlash = strPath.lastIndexOf(QLatin1Char('/'));
    // With no slash (-1), or only a leading one as in "/a.pdf" (0), there is no folder part to
    // shorten.
    if (nSlash > 0)
    {
        // The name keeps its slash, so the parts join directly: "/home/docs/a.pdf" splits at 10
        // into "/home/docs" and "/a.pdf".
        const QString strName = strPath.mid(nSlash);
        const int nFolder = nWidth - fm.horizontalAdvance(strName);
        // The folder needs twice the width of "/…/" to say anything. At width 300 with "/…/" 20
        // wide, a name of 120 leaves 180 and passes; one of 270 leaves 30, so the path is elided
        // as a whole and the name may be cut. A name wider than the list gives a negative rest and
        // fails too.
        if (nFolder >= fm.horizontalAdvance(QStringLiteral("/\u2026/")) * 2)
            return fm.elidedText(strPath.left(nSlash), Qt::ElideMiddle, nFolder) + strName;
    }
    return fm.elidedText(strPath, Qt::ElideMiddle, nWidth);
}
} // namespace

CRibbonRecentFilesList::CRibbonRecentFilesList(const QString& strLabel, int nWidth, QWidget* pParent)
    : QWidget(pParent), m_strLabel(strLabel), m_nWidth(nWidth)
{
    // Without tracking, moves arrive only while a button is held, and hovering would not
    // highlight.
    setMouseTracking(true);
    // Tab gives focus, a click does not; leaveEvent relies on the difference.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(strLabel);
}

void CRibbonRecentFilesList::SetFiles(const QStringList& arrPaths)
{
    // Old indexes mean nothing in the new list, so both are reset, here without EntryHighlighted.
    // The size hint depends on the entry count, hence updateGeometry.
    m_arrPaths = arrPaths;
    m_nHot = -1;
    m_nPressed = -1;
    updateGeometry();
    update();
}

int CRibbonRecentFilesList::TitleHeight() const
{
    return fontMetrics().height() + 12;
}

int CRibbonRecentFilesList::EntryHeight() const
{
    return CRibbonPainter::RowHeight(fontMetrics()) + 2;
}

void CRibbonRecentFilesList::SetTheme(const CRibbonTheme& theme)
{
    m_theme = theme;
    update();
}

QSize CRibbonRecentFilesList::sizeHint() const
{
    // With a title of 28, entries of 24 and three files the height is 28 + 4 + 72 + 4 = 108.
    return QSize(std::max(m_nWidth, kMinWidth),
                 TitleHeight() + 4 + int(m_arrPaths.size()) * EntryHeight() + 4);
}

QRect CRibbonRecentFilesList::GetEntryRect(int nIndex) const
{
    // Entries touch without gaps: with a title of 28 and entries of 24, index 2 covers rows 80 to
    // 103. The index is not checked against the list.
    return QRect(3, TitleHeight() + 4 + nIndex * EntryHeight(), width() - 6, EntryHeight());
}

int CRibbonRecentFilesList::EntryAt(const QPoint& pt) const
{
    for (int i = 0; i < m_arrPaths.size(); ++i)
        if (GetEntryRect(i).contains(pt))
            return i;
    return -1;
}

void CRibbonRecentFilesList::SetHot(int nIndex)
{
    // Pointer moves within one entry end here, so they cause neither repaints nor repeated
    // signals.
    if (nIndex == m_nHot)
        return;
    m_nHot = nIndex;
    update();
    Q_EMIT EntryHighlighted(nIndex);
}

bool CRibbonRecentFilesList::event(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::ToolTip)
    {
        auto* pHelp = static_cast<QHelpEvent*>(pEvent);
        const int nEntry = EntryAt(pHelp->pos());
        if (nEntry < 0)
            QToolTip::hideText();
        else
            QToolTip::showText(pHelp->globalPos(), m_arrPaths[nEntry], this, GetEntryRect(nEntry));
        return true;
    }
    return QWidget::event(pEvent);
}

void CRibbonRecentFilesList::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const CRibbonTheme& theme = m_theme;
    const QFontMetrics fm = fontMetrics();

    QFont fontTitle = font();
    fontTitle.setBold(true);
    painter.setFont(fontTitle);
    painter.setPen(theme.crText);
    const QRect rcTitle(kPadX, 0, width() - 2 * kPadX, TitleHeight());
    painter.drawText(rcTitle, Qt::AlignLeft | Qt::AlignVCenter, m_strLabel);
    // An etched line under the title.
    painter.setPen(theme.crPanelBorder);
    painter.drawLine(kPadX - 2, rcTitle.bottom(), width() - kPadX + 1, rcTitle.bottom());
    painter.setPen(QColor(255, 255, 255, 180));
    painter.drawLine(kPadX - 2, rcTitle.bottom() + 1, width() - kPadX + 1, rcTitle.bottom() + 1);
    painter.setFont(font());

    for (int i = 0; i < m_arrPaths.size(); ++i)
    {
        const QRect rcEntry = GetEntryRect(i);
        // The pressed face needs both indexes to agree: dragging off the pressed entry removes it,
        // dragging back restores it.
        if (i == m_nHot)
            CRibbonPainter::DrawFace(painter, rcEntry, theme,
                                     i == m_nPressed ? CRibbonPainter::EFace::Pressed
                                                     : CRibbonPainter::EFace::Hot);
        const QString strNumber = QString::number(i + 1);
        const int nNumber = fm.horizontalAdvance(strNumber);
        const QRect rcText = rcEntry.adjusted(kPadX - 3, 0, -(kPadX - 3), 0);
        // The number is underlined, as a menu's access key is.
        QFont fontNumber = font();
        // Only the single-digit numbers, 1 to 9, are underlined.
        fontNumber.setUnderline(i < 9);
        painter.setFont(fontNumber);
        painter.setPen(theme.crText);
        painter.drawText(QRect(rcText.left(), rcText.top(), nNumber, rcText.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, strNumber);
        painter.setFont(font());
        // QRect::right() is left + width - 1, hence the + 1 in the widths below.
        const int x = rcText.left() + nNumber + kNumberGap;
        painter.drawText(QRect(x, rcText.top(), rcText.right() - x + 1, rcText.height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         ElidePath(fm, m_arrPaths[i], rcText.right() - x + 1));
    }
}

void CRibbonRecentFilesList::mouseMoveEvent(QMouseEvent* pEvent)
{
    SetHot(EntryAt(pEvent->position().toPoint()));
    QWidget::mouseMoveEvent(pEvent);
}

void CRibbonRecentFilesList::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton)
    {
        m_nPressed = EntryAt(pEvent->position().toPoint());
        SetHot(m_nPressed);
        // SetHot returns early when the pointer already rests on the entry, but its face still has
        // to change to pressed.
        update();
        pEvent->accept();
        return;
    }
    QWidget::mousePressEvent(pEvent);
}

void CRibbonRecentFilesList::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton)
    {
        QWidget::mouseReleaseEvent(pEvent);
        return;
    }
    pEvent->accept();
    const int nEntry = EntryAt(pEvent->position().toPoint());
    // A press outside the entries stores -1, so the nEntry >= 0 test keeps a release out there
    // from matching it.
    const bool bChosen = nEntry >= 0 && nEntry == m_nPressed;
    m_nPressed = -1;
    update();
    if (bChosen)
        Q_EMIT FileChosen(nEntry);
}

void CRibbonRecentFilesList::keyPressEvent(QKeyEvent* pEvent)
{
    const int nCount = int(m_arrPaths.size());
    switch (pEvent->key())
    {
    case Qt::Key_Up:
        // Wraps around: with three files, Up from none or from 0 goes to 2, and Down from none or
        // from 2 goes to 0.
        if (nCount > 0)
            SetHot(m_nHot <= 0 ? nCount - 1 : m_nHot - 1);
        break;
    case Qt::Key_Down:
        if (nCount > 0)
            SetHot(m_nHot < 0 || m_nHot >= nCount - 1 ? 0 : m_nHot + 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_nHot >= 0)
            Q_EMIT FileChosen(m_nHot);
        break;
    default:
        QWidget::keyPressEvent(pEvent);
        return;
    }
    pEvent->accept();
}

void CRibbonRecentFilesList::leaveEvent(QEvent* pEvent)
{
    // With keyboard focus the current entry stays, so that the arrow keys and Return go on from
    // it.
    if (!hasFocus())
        SetHot(-1);
    QWidget::leaveEvent(pEvent);
}
