// SPDX-License-Identifier: GPL-3.0-or-later
#include "ribbon/RibbonElement.h"

#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonPainter.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStatusTipEvent>
#include <QToolTip>

namespace
{
// Ties a widget to a QAction and turns input on the widget into a call of the virtual Activate,
// which triggers the action unless a subclass does otherwise. Changes of the action arrive in
// OnActionChanged, which compares the label and icon with the stored ones to choose between a new
// layout and a plain repaint. Subclasses pass mouse events to BeginPress and EndPress, while
// Return and Space come through keyPressEvent. The action is held by a guarded pointer, so the
// accessors fall back to empty values once it is deleted.
constexpr const char* kKeyTipProperty = "ribbonKeyTip";
} // namespace

CRibbonElement::CRibbonElement(QAction* pAction, QWidget* pParent) : QWidget(pParent), m_pAction(pAction)
{
    // Tab reaches the element; clicking the ribbon leaves the keyboard focus where the user works.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover, true);
    if (pAction)
    {
        connect(pAction, &QAction::changed, this, &CRibbonElement::OnActionChanged);
        // The signal reports later changes only, so the present state is read here. During
        // construction the virtual OnSizeChanged runs in its base form, not a subclass's.
        OnActionChanged();
    }
}

// The result holds plain pointers, good only until an element is deleted; fetch a new list after
// anything that may delete one.
QList<CRibbonElement*> CRibbonElement::Live(const QList<QPointer<CRibbonElement>>& arrElements)
{
    QList<CRibbonElement*> arrLive;
    for (const QPointer<CRibbonElement>& pElement : arrElements)
        if (pElement)
            arrLive.append(pElement.data());
    return arrLive;
}

void CRibbonElement::OnActionChanged()
{
    // An element without an action counts as enabled.
    setEnabled(!m_pAction || m_pAction->isEnabled());
    // Only a new label or image changes the size; other changes only repaint, so that the
    // panels are not laid out anew (which would close a folded panel's popup) for them.
    const QString strText = m_pAction ? m_pAction->iconText() : QString();
    // Only the presence of an icon is compared, so swapping one image for another just repaints.
    const bool bHasIcon = !GetIcon().isNull();
    const bool bSizeChanged = strText != m_strText || bHasIcon != m_bHasIcon;
    // Both values are stored before OnSizeChanged, because GetText returns the stored text and a
    // layout must measure the new one.
    m_strText = strText;
    m_bHasIcon = bHasIcon;
    UpdateAccessibleName();
    if (bSizeChanged)
        OnSizeChanged();
    update();
}

QString CRibbonElement::AccessibleNameOf(const QAction* pAction)
{
    if (!pAction)
        return QString();
    // The first text that is not empty after cleaning wins: "&Size:" becomes "Size", while a lone
    // ":" is passed over for the tooltip.
    for (const QString& strText : {pAction->iconText(), pAction->toolTip(), pAction->text()})
    {
        // An "&" marks the mnemonic, the character after it is kept ("&&" is one "&").
        QString strName;
        for (qsizetype i = 0; i < strText.size(); ++i)
        {
            // Skipping ahead keeps the next character even when it is another "&"; a single "&" at
            // the very end has nothing after it and stays.
            if (strText[i] == QLatin1Char('&') && i + 1 < strText.size())
                ++i;
            strName += strText[i];
        }
        strName = strName.trimmed();
        if (strName.endsWith(QLatin1Char(':')))
            strName = strName.chopped(1).trimmed();
        if (!strName.isEmpty())
            return strName;
    }
    return QString();
}

void CRibbonElement::UpdateAccessibleName()
{
    const QString strName = AccessibleNameOf(m_pAction);
    const QString strDescription = m_pAction ? m_pAction->statusTip() : QString();
    setAccessibleName(strName);
    setAccessibleDescription(strDescription);
    // Only text boxes that exist at the time of the call are reached, hence the repeated call from
    // elements that make them later.
    for (QLineEdit* pEdit : findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
    {
        pEdit->setAccessibleName(strName);
        pEdit->setAccessibleDescription(strDescription);
    }
}

QIcon CRibbonElement::GetIcon() const
{
    return m_pAction ? m_pAction->icon() : QIcon();
}

void CRibbonElement::SetKeyTip(QAction* pAction, const QString& strKeys)
{
    if (pAction)
        pAction->setProperty(kKeyTipProperty, strKeys);
}

QString CRibbonElement::KeyTipOf(const QAction* pAction)
{
    // An action that never got a key tip gives an empty string.
    return pAction ? pAction->property(kKeyTipProperty).toString() : QString();
}

void CRibbonElement::SetToolTipText(const QString& strTitle)
{
    m_strToolTip = strTitle;
}

QString CRibbonElement::GetToolTipText() const
{
    // An unset text falls back to the action's tooltip; a text set here replaces it even when
    // empty, and the label then serves as title.
    const QString strTitle = m_strToolTip ? *m_strToolTip : (m_pAction ? m_pAction->toolTip() : QString());
    return strTitle.isEmpty() ? m_strText : strTitle;
}

void CRibbonElement::SetDescription(const QString& strText)
{
    m_strDescription = strText;
}

QString CRibbonElement::GetDescription() const
{
    // Setting an empty text is different from setting none: it suppresses the action's status tip.
    if (m_strDescription)
        return *m_strDescription;
    return m_pAction ? m_pAction->statusTip() : QString();
}

QString CRibbonElement::GetToolTipHtml() const
{
    QString strTitle = GetToolTipText();
    strTitle.remove(QLatin1Char('&'));
    strTitle = strTitle.trimmed();
    const QString strDescription = GetDescription();
    QString strHtml;
    if (!strTitle.isEmpty())
        strHtml = QStringLiteral("<b>%1</b>").arg(strTitle.toHtmlEscaped());
    // A status tip that merely repeats the title is not shown twice.
    if (!strDescription.isEmpty() && strDescription != strTitle)
    {
        if (!strHtml.isEmpty())
            strHtml += QStringLiteral("<br>");
        strHtml += strDescription.toHtmlEscaped();
    }
    // Both parts are escaped, so characters such as "<" show as typed, and the style keeps long
    // lines from wrapping.
    return strHtml.isEmpty() ? QString() : QStringLiteral("<p style='white-space:pre'>%1</p>").arg(strHtml);
}

bool CRibbonElement::IsChecked() const
{
    return m_pAction && m_pAction->isChecked();
}

void CRibbonElement::Activate()
{
    TriggerAction();
}

void CRibbonElement::TriggerAction()
{
    if (!isEnabled())
        return;
    // Hiding the popup can run code that deletes the element or the action. The local guarded copy
    // is used afterwards, so no member is touched, and it turns null if the action is gone.
    const QPointer<QAction> pAction = m_pAction;
    QWidget* pWindow = window();
    if (pWindow != this && pWindow->windowType() == Qt::Popup)
        pWindow->hide();
    if (pAction)
        pAction->trigger();
}

void CRibbonElement::ShowStatusTip(bool bOn)
{
    // A popup is a window of its own, where the event would stop: from there it goes to the
    // widget that opened the popup, and on up to the ribbon's window.
    QWidget* pTarget = this;
    // Each step goes from a popup to the widget that is its parent, so nested popups are climbed
    // one by one; a popup without a parent ends the climb.
    while (pTarget->window()->windowType() == Qt::Popup && pTarget->window()->parentWidget())
        pTarget = pTarget->window()->parentWidget();
    // An empty text clears the tip shown before.
    QStatusTipEvent tip(bOn && m_pAction ? m_pAction->statusTip() : QString());
    QCoreApplication::sendEvent(pTarget, &tip);
}

void CRibbonElement::SetLayout(ELayout eLayout)
{
    if (eLayout == m_eLayout)
        return;
    // The new layout is stored first, since sizeHint computes from it as soon as the container
    // asks.
    m_eLayout = eLayout;
    OnSizeChanged();
    update();
}

QSize CRibbonElement::SizeFor(ELayout eLayout) const
{
    (void)eLayout;
    // The base asks for no room; an element with something to show overrides this.
    return QSize(0, 0);
}

bool CRibbonElement::event(QEvent* pEvent)
{
    switch (pEvent->type())
    {
    case QEvent::ToolTip:
    {
        // Child widgets (a text field) pass their tooltip requests up to the element.
        const QString strHtml = GetToolTipHtml();
        auto* pHelp = static_cast<QHelpEvent*>(pEvent);
        // Hides a tooltip that may still be open from another widget.
        if (strHtml.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(pHelp->globalPos(), strHtml, this, rect());
        // The request ends here, so QWidget does not show a tooltip of its own.
        return true;
    }
    case QEvent::Enter:
        SetHot(true);
        ShowStatusTip(true);
        // The event still goes on to QWidget::event, which does its own handling.
        break;
    case QEvent::Leave:
        SetHot(false);
        ShowStatusTip(false);
        break;
    default:
        break;
    }
    return QWidget::event(pEvent);
}

void CRibbonElement::changeEvent(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::EnabledChange || pEvent->type() == QEvent::FontChange)
    {
        // A new font changes the label's measurements, whereas the enabled state changes only how
        // it looks.
        if (pEvent->type() == QEvent::FontChange)
            OnSizeChanged();
        update();
    }
    QWidget::changeEvent(pEvent);
}

void CRibbonElement::focusInEvent(QFocusEvent* pEvent)
{
    ShowStatusTip(true);
    update();
    QWidget::focusInEvent(pEvent);
}

void CRibbonElement::focusOutEvent(QFocusEvent* pEvent)
{
    ShowStatusTip(false);
    update();
    QWidget::focusOutEvent(pEvent);
}

void CRibbonElement::keyPressEvent(QKeyEvent* pEvent)
{
    // An element with the focus acts on Return and Space as on a click; keys a text box of the
    // element passes on are not for it.
    const int nKey = pEvent->key();
    // Enter on the number pad carries the keypad modifier, which is therefore ignored. Any other
    // modifier, as in Shift+Return, leaves the key to QWidget.
    if (hasFocus() && (pEvent->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        (nKey == Qt::Key_Return || nKey == Qt::Key_Enter || nKey == Qt::Key_Space))
    {
        pEvent->accept();
        Activate();
        return;
    }
    QWidget::keyPressEvent(pEvent);
}

void CRibbonElement::SetTheme(const CRibbonTheme& theme)
{
    m_theme = theme;
    update();
}

QColor CRibbonElement::LabelColour() const
{
    const CRibbonTheme& theme = GetTheme();
    // Only a direct child of the bar counts as being on the tab row; an element inside a panel has
    // another parent.
    const bool bOnTabRow = qobject_cast<const CRibbonBar*>(parentWidget()) != nullptr;
    return CRibbonPainter::TextColour(bOnTabRow ? theme.crTabText : theme.crText, this);
}

void CRibbonElement::OnSizeChanged()
{
    // Tells the parent's layout that the size hint is out of date.
    updateGeometry();
}

void CRibbonElement::SetHot(bool bHot)
{
    // Repaints only when the state really changes.
    if (bHot == m_bHot)
        return;
    m_bHot = bHot;
    update();
}

bool CRibbonElement::BeginPress(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton)
        return false;
    pEvent->accept();
    m_bPressed = true;
    update();
    return true;
}

bool CRibbonElement::EndPress(QMouseEvent* pEvent)
{
    // A release counts only after a press that began on this element.
    if (pEvent->button() != Qt::LeftButton || !m_bPressed)
        return false;
    pEvent->accept();
    // The pressed state is cleared before Activate, which may open a menu or delete the element;
    // no member is used after that call.
    m_bPressed = false;
    update();
    // Dragging off the element before letting go cancels the click, but the release is still
    // consumed.
    if (rect().contains(pEvent->position().toPoint()))
        Activate();
    return true;
}
