#include "ribbon/RibbonElement.h"

#include <QMouseEvent>

#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonPainter.h"
#include "ribbon/RibbonTheme.h"

#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>

CRibbonElement::CRibbonElement(int nID, const QString& strText, QWidget* pParent)
    : QWidget(pParent), m_nID(nID), m_strText(strText)
{
    // Clicking the ribbon leaves the keyboard focus where the user works.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover, true);
}

QList<CRibbonElement*> CRibbonElement::Live(const QList<QPointer<CRibbonElement>>& arrElements)
{
    QList<CRibbonElement*> arrLive;
    for (const QPointer<CRibbonElement>& pElement : arrElements)
        if (pElement)
            arrLive.append(pElement.data());
    return arrLive;
}

void CRibbonElement::SetText(const QString& strText)
{
    if (strText == m_strText)
        return;
    m_strText = strText;
    OnSizeChanged();
    update();
}

QString CRibbonElement::GetToolTipText() const
{
    return m_strToolTip.isEmpty() ? m_strText : m_strToolTip;
}

QString CRibbonElement::GetToolTipHtml() const
{
    QString strTitle = GetToolTipText();
    strTitle.remove(QLatin1Char('&'));
    strTitle = strTitle.trimmed();
    QString strHtml;
    if (!strTitle.isEmpty())
        strHtml = QStringLiteral("<b>%1</b>").arg(strTitle.toHtmlEscaped());
    if (!m_strDescription.isEmpty() && m_strDescription != strTitle)
    {
        if (!strHtml.isEmpty())
            strHtml += QStringLiteral("<br>");
        strHtml += m_strDescription.toHtmlEscaped();
    }
    return strHtml.isEmpty() ? QString() : QStringLiteral("<p style='white-space:pre'>%1</p>").arg(strHtml);
}

void CRibbonElement::SetChecked(bool bChecked)
{
    if (bChecked == m_bChecked)
        return;
    m_bChecked = bChecked;
    update();
}

void CRibbonElement::Activate()
{
    if (isEnabled())
        Q_EMIT Command(m_nID);
}

void CRibbonElement::SetImages(const QList<QIcon>& arrImages)
{
    m_arrImages = arrImages;
    OnSizeChanged();
    update();
}

QIcon CRibbonElement::GetImage(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_arrImages.size() ? m_arrImages[nIndex] : QIcon();
}

void CRibbonElement::SetLayout(ELayout eLayout)
{
    if (eLayout == m_eLayout)
        return;
    m_eLayout = eLayout;
    OnSizeChanged();
    update();
}

QSize CRibbonElement::SizeFor(ELayout eLayout) const
{
    (void)eLayout;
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
        if (strHtml.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(pHelp->globalPos(), strHtml, this, rect());
        return true;
    }
    case QEvent::Enter:
        SetHot(true);
        Q_EMIT Highlighted(m_nID);
        break;
    case QEvent::Leave:
        SetHot(false);
        Q_EMIT Highlighted(-1);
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
        if (pEvent->type() == QEvent::FontChange)
            OnSizeChanged();
        update();
    }
    QWidget::changeEvent(pEvent);
}

void CRibbonElement::focusInEvent(QFocusEvent* pEvent)
{
    Q_EMIT Highlighted(m_nID);
    update();
    QWidget::focusInEvent(pEvent);
}

void CRibbonElement::focusOutEvent(QFocusEvent* pEvent)
{
    Q_EMIT Highlighted(-1);
    update();
    QWidget::focusOutEvent(pEvent);
}

void CRibbonElement::keyPressEvent(QKeyEvent* pEvent)
{
    // Elements that take the focus (those of the application menu) act on Return and Space.
    if (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter || pEvent->key() == Qt::Key_Space)
    {
        pEvent->accept();
        Activate();
        return;
    }
    QWidget::keyPressEvent(pEvent);
}

const CRibbonTheme& CRibbonElement::Theme() const
{
    return CRibbonBar::ThemeOf(this);
}

QColor CRibbonElement::LabelColour() const
{
    const CRibbonTheme& theme = Theme();
    const bool bOnTabRow = qobject_cast<const CRibbonBar*>(parentWidget()) != nullptr;
    return CRibbonPainter::TextColour(bOnTabRow ? theme.crTabText : theme.crText, this);
}

void CRibbonElement::OnSizeChanged()
{
    updateGeometry();
}

void CRibbonElement::SetHot(bool bHot)
{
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
    if (pEvent->button() != Qt::LeftButton || !m_bPressed)
        return false;
    pEvent->accept();
    m_bPressed = false;
    update();
    if (rect().contains(pEvent->position().toPoint()))
        Activate();
    return true;
}
