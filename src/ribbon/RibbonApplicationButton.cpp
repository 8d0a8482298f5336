// SPDX-License-Identifier: GPL-3.0-or-later
#include "ribbon/RibbonApplicationButton.h"

#include "ribbon/RibbonApplicationMenu.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonPainter.h"
#include "ribbon/RibbonRecentFilesList.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>

namespace
{
constexpr int kMinWidth = 46;
constexpr int kIconSize = 20;
constexpr int kTextPad = 10;
} // namespace

CRibbonApplicationButton::CRibbonApplicationButton(QWidget* pParent) : QWidget(pParent)
{
    setAttribute(Qt::WA_Hover, true);
    // Tab reaches the button; a click leaves the focus where the user works.
    setFocusPolicy(Qt::TabFocus);
    UpdateAccessibleName();
    // The menu is a child of the button and is deleted with it. The other methods use m_pMenu
    // without a check, so it must be created here.
    m_pMenu = new CRibbonApplicationMenu(this);
    // The menu can also close without CloseMenu, as a popup does on a click outside it. Repainting
    // and reporting therefore hang on its own signal, which covers both ways.
    connect(m_pMenu, &CRibbonApplicationMenu::Closed, this,
            [this]()
            {
                update();
                Q_EMIT MenuClosed();
            });
}

void CRibbonApplicationButton::SetImage(const QIcon& icon)
{
    m_icon = icon;
    updateGeometry();
    update();
}

void CRibbonApplicationButton::SetText(const QString& strText)
{
    m_strText = strText;
    UpdateAccessibleName();
    updateGeometry();
    update();
}

void CRibbonApplicationButton::SetToolTipText(const QString& strText)
{
    m_strToolTip = strText;
    UpdateAccessibleName();
}

void CRibbonApplicationButton::UpdateAccessibleName()
{
    // The first name that is not blank wins. With the text " " and the tooltip "Main", the name
    // becomes "Main", since the text is empty once trimmed.
    for (const QString& strName : {m_strText, m_strToolTip, m_strMenuName})
        if (!strName.trimmed().isEmpty())
        {
            setAccessibleName(strName.trimmed());
            return;
        }
    setAccessibleName(tr("Application menu"));
}

void CRibbonApplicationButton::SetMenuName(const QString& strName)
{
    m_strMenuName = strName;
    m_pMenu->setAccessibleName(strName);
    UpdateAccessibleName();
}

void CRibbonApplicationButton::Add(CRibbonButton* pButton)
{
    m_pMenu->Add(pButton);
}

void CRibbonApplicationButton::AddToBottom(CRibbonButton* pButton)
{
    m_pMenu->AddToBottom(pButton);
}

void CRibbonApplicationButton::AddRecentFilesList(const QString& strLabel, int nWidth)
{
    CRibbonRecentFilesList* pList = m_pMenu->AddRecentFilesList(strLabel, nWidth);
    // Paths set before the list existed are handed over here, so SetRecentFiles and
    // AddRecentFilesList may be called in either order.
    pList->SetFiles(m_arrRecentFiles);
    connect(pList, &CRibbonRecentFilesList::FileChosen, this, &CRibbonApplicationButton::ChooseRecentFile);
}

void CRibbonApplicationButton::SetRecentFiles(const QStringList& arrPaths)
{
    m_arrRecentFiles = arrPaths;
    if (CRibbonRecentFilesList* pList = m_pMenu->GetRecentFilesList())
        pList->SetFiles(arrPaths);
    // New entries can change the list's size hint, and with it the size of an open menu. A hidden
    // menu needs nothing, because Popup lays it out anew.
    if (m_pMenu->isVisible())
        m_pMenu->RecalcLayout();
}

void CRibbonApplicationButton::ChooseRecentFile(int nIndex)
{
    // The index counts in m_arrRecentFiles, so it is checked against the current paths; one
    // outside them leaves the menu open and reports nothing.
    if (nIndex < 0 || nIndex >= m_arrRecentFiles.size())
        return;
    // Hiding an open menu runs its hideEvent at once, so MenuClosed is emitted before
    // RecentFileChosen and receivers of the choice find the popup gone.
    m_pMenu->hide();
    Q_EMIT RecentFileChosen(nIndex);
}

QList<CRibbonElement*> CRibbonApplicationButton::GetElements() const
{
    return m_pMenu->GetElements() + m_pMenu->GetBottomElements();
}

void CRibbonApplicationButton::ShowMenu()
{
    if (!isEnabled() || m_pMenu->isVisible())
        return;
    // Receivers may still call SetRecentFiles here. The menu is hidden at this point, so the new
    // entries are measured once, by Popup.
    Q_EMIT AboutToShowMenu();
    // The menu is a window of its own and does not inherit the button's font. It must be set
    // before Popup, which measures with it.
    m_pMenu->setFont(font());
    // Popup takes screen coordinates; this is the point just below the button's left edge.
    m_pMenu->Popup(mapToGlobal(QPoint(0, height())));
    update();
}

void CRibbonApplicationButton::CloseMenu()
{
    m_pMenu->hide();
}

bool CRibbonApplicationButton::IsMenuVisible() const
{
    return m_pMenu->isVisible();
}

void CRibbonApplicationButton::SetTheme(const CRibbonTheme& theme)
{
    m_theme = theme;
    m_pMenu->SetTheme(theme);
    update();
}

QSize CRibbonApplicationButton::sizeHint() const
{
    int nWidth = kMinWidth;
    // With an icon, a text 60 wide needs 60 + 20 + 24 = 104; without one, 80. A text 20 wide
    // without an icon needs only 40, so the minimum of 46 applies.
    if (!m_strText.isEmpty())
        nWidth = std::max(nWidth, fontMetrics().horizontalAdvance(m_strText) + 2 * kTextPad +
                                      (m_icon.isNull() ? 0 : kIconSize + 4));
    return QSize(nWidth, fontMetrics().height() + 10);
}

bool CRibbonApplicationButton::event(QEvent* pEvent)
{
    switch (pEvent->type())
    {
    case QEvent::ToolTip:
    {
        auto* pHelp = static_cast<QHelpEvent*>(pEvent);
        // The text is shown as bold rich text, so it is escaped first; a "<" or "&" in it would
        // otherwise be read as markup.
        if (m_strToolTip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(pHelp->globalPos(),
                               QStringLiteral("<b>%1</b>").arg(m_strToolTip.toHtmlEscaped()), this, rect());
        return true;
    }
    // Enter and Leave only record the state and then go on to QWidget::event, so the normal
    // handling still takes place.
    case QEvent::Enter:
        m_bHot = true;
        update();
        break;
    case QEvent::Leave:
        m_bHot = false;
        update();
        break;
    default:
        break;
    }
    return QWidget::event(pEvent);
}

void CRibbonApplicationButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const CRibbonTheme& theme = m_theme;
    const bool bOpen = m_pMenu->isVisible();
    // An open menu decides the colour before hover and focus do. This is why every change of these
    // states has to call update().
    QColor crFace = bOpen ? theme.crAppButton.darker(112)
                          : (m_bHot || hasFocus() ? theme.crAppButtonHot : theme.crAppButton);
    if (!isEnabled())
        crFace.setAlpha(120);

    // A tab-like face with rounded top corners that sits on the category area.
    const QRectF rc = QRectF(rect()).adjusted(0.5, 0.5, -0.5, 0.5);
    QPainterPath path;
    const qreal r = 3.0;
    // The outline starts and ends half a pixel below the widget, so the bottom line is clipped
    // away and the face looks open towards the area below. The other sides lie half a pixel
    // inside, which puts a one-pixel pen on whole pixels.
    path.moveTo(rc.bottomLeft());
    path.lineTo(rc.left(), rc.top() + r);
    path.quadTo(rc.topLeft(), QPointF(rc.left() + r, rc.top()));
    path.lineTo(rc.right() - r, rc.top());
    path.quadTo(rc.topRight(), QPointF(rc.right(), rc.top() + r));
    path.lineTo(rc.bottomRight());
    path.closeSubpath();
    QLinearGradient gradient(rc.topLeft(), rc.bottomLeft());
    gradient.setColorAt(0.0, crFace.lighter(118));
    gradient.setColorAt(0.5, crFace);
    gradient.setColorAt(1.0, crFace.darker(106));
    painter.fillPath(path, gradient);
    painter.setPen(crFace.darker(125));
    painter.drawPath(path);

    painter.setRenderHint(QPainter::Antialiasing, false);
    int nContent = m_icon.isNull() ? 0 : kIconSize;
    if (!m_strText.isEmpty())
        nContent += (nContent > 0 ? 4 : 0) + fontMetrics().horizontalAdvance(m_strText);
    // Icon and text are centred as one block. In a width of 100, an icon and a text 40 wide make
    // 20 + 4 + 40 = 64, so the icon starts at 18 and the text at 42.
    int x = (width() - nContent) / 2;
    if (!m_icon.isNull())
    {
        CRibbonPainter::DrawIcon(painter, QRect(x, 0, kIconSize, height()), m_icon, kIconSize, isEnabled(),
                                 this);
        x += kIconSize + 4;
    }
    if (!m_strText.isEmpty())
    {
        painter.setPen(theme.AppButtonText());
        painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, m_strText);
    }
}

void CRibbonApplicationButton::mousePressEvent(QMouseEvent* pEvent)
{
    // The menu opens on the press, not the release; other mouse buttons keep the default handling.
    if (pEvent->button() == Qt::LeftButton)
    {
        pEvent->accept();
        ShowMenu();
        return;
    }
    QWidget::mousePressEvent(pEvent);
}

void CRibbonApplicationButton::keyPressEvent(QKeyEvent* pEvent)
{
    const int nKey = pEvent->key();
    if (nKey == Qt::Key_Return || nKey == Qt::Key_Enter || nKey == Qt::Key_Space || nKey == Qt::Key_Down)
    {
        pEvent->accept();
        ShowMenu();
        return;
    }
    // Keys not used here go to the base class, which leaves them for the parent widget.
    QWidget::keyPressEvent(pEvent);
}

void CRibbonApplicationButton::focusInEvent(QFocusEvent* pEvent)
{
    // paintEvent uses the hot colour while the button has focus, so gaining or losing it needs a
    // repaint.
    update();
    QWidget::focusInEvent(pEvent);
}

void CRibbonApplicationButton::focusOutEvent(QFocusEvent* pEvent)
{
    update();
    QWidget::focusOutEvent(pEvent);
}
