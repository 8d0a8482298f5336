// SPDX-License-Identifier: GPL-3.0-or-later
#include "ribbon/RibbonEdit.h"

#include "ribbon/RibbonPainter.h"
#include "ribbon/RibbonTheme.h"

#include <QLineEdit>
#include <QPainter>

#include <algorithm>

// Puts a line edit to the right of a label that the element paints itself, and triggers the action
// on Return while text entry is on. GetFieldRect is the one place that computes where the box
// goes; painting, resizing and a new label width all read it. The label part is the larger of the
// panel's width and the natural one, so boxes in a column line up without cutting a label off.
CRibbonEdit::CRibbonEdit(QAction* pAction, int nWidth) : CRibbonElement(pAction), m_nWidth(nWidth)
{
    m_pEdit = new QLineEdit(this);
    connect(m_pEdit, &QLineEdit::returnPressed, this,
            [this]()
            {
                if (IsTextEntryEnabled())
                    TriggerAction();
            });
    // Tab reaches the box itself, not the label beside it.
    setFocusPolicy(Qt::NoFocus);
    // The base constructor named the element before the box existed, so the name is given again to
    // reach the box.
    UpdateAccessibleName();
}

void CRibbonEdit::SetEditText(const QString& strText)
{
    m_pEdit->setText(strText);
    // Long text shows from its beginning instead of its end.
    m_pEdit->setCursorPosition(0);
}

QString CRibbonEdit::GetEditText() const
{
    return m_pEdit->text();
}

void CRibbonEdit::EnableTextEntry(bool bEnable)
{
    m_pEdit->setReadOnly(!bEnable);
    // A display-only box shows no caret and takes no focus from a click, but Tab reaches it, so
    // that its text can be read and copied from the keyboard.
    m_pEdit->setFocusPolicy(bEnable ? Qt::StrongFocus : Qt::TabFocus);
}

bool CRibbonEdit::IsTextEntryEnabled() const
{
    return !m_pEdit->isReadOnly();
}

void CRibbonEdit::Activate()
{
    // Unlike the base, this moves the focus and does not trigger the action; Return does that
    // later.
    if (!isEnabled() || !IsTextEntryEnabled())
        return;
    m_pEdit->setFocus(Qt::ShortcutFocusReason);
    m_pEdit->selectAll();
}

int CRibbonEdit::GetLabelWidth() const
{
    return CRibbonPainter::LabelWidth(fontMetrics(), GetText(), !GetIcon().isNull());
}

void CRibbonEdit::SetLabelWidth(int nWidth)
{
    if (nWidth == m_nLabelWidth)
        return;
    m_nLabelWidth = nWidth;
    // The element's own size may stay the same, and then no resizeEvent would move the box. The
    // new width must be stored first, as GetFieldRect reads it.
    m_pEdit->setGeometry(GetFieldRect());
    OnSizeChanged();
    update();
}

QRect CRibbonEdit::GetFieldRect() const
{
    const int nField = CRibbonPainter::RowHeight(fontMetrics()) - 2;
    // With a natural label width of 45, a panel width of 60 gives 60 and the initial -1 gives 45.
    return QRect(std::max(m_nLabelWidth, GetLabelWidth()), (height() - nField) / 2, m_nWidth, nField);
}

QSize CRibbonEdit::SizeFor(ELayout eLayout) const
{
    (void)eLayout;
    // The extra pixel is the one GetFieldWidth also counts; the two must stay in step.
    return QSize(std::max(m_nLabelWidth, GetLabelWidth()) + m_nWidth + 1,
                 CRibbonPainter::RowHeight(fontMetrics()));
}

void CRibbonEdit::paintEvent(QPaintEvent*)
{
    const QRect rcField = GetFieldRect();
    // Without a label part there is nothing to paint, as the box draws itself.
    if (rcField.left() <= 0)
        return;
    QPainter painter(this);
    CRibbonPainter::DrawLabel(painter, QRect(0, 0, rcField.left(), height()), GetIcon(), GetText(),
                              LabelColour(), this);
}

void CRibbonEdit::resizeEvent(QResizeEvent* pEvent)
{
    m_pEdit->setGeometry(GetFieldRect());
    CRibbonElement::resizeEvent(pEvent);
}
