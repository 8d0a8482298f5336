// SPDX-License-Identifier: GPL-3.0-or-later
#include "ribbon/RibbonComboBox.h"

#include "ribbon/RibbonDropDownList.h"
#include "ribbon/RibbonPainter.h"
#include "ribbon/RibbonTheme.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

// Shows a labelled drop-down field, drawn by the widget style, with an optional line edit laid
// over its text area. The items and the current index live here; the popup list is created on
// first use and gets them afresh at each opening. A picked item comes back through OnItemChosen,
// which selects it and then triggers the action, while SelectItem on its own triggers nothing. The
// geometry starts from GetFieldRect, which painting, hit testing, the popup and the edit box
// share.
CRibbonComboBox::CRibbonComboBox(QAction* pAction, bool bHasEditBox, int nWidth)
    : CRibbonElement(pAction), m_bHasEditBox(bHasEditBox), m_nWidth(nWidth)
{
    if (m_bHasEditBox)
    {
        m_pEdit = new QLineEdit(this);
        m_pEdit->setFrame(false);
        // Return triggers the action without touching m_nCurSel, so typed text has to be read
        // through GetEditText.
        connect(m_pEdit, &QLineEdit::returnPressed, this, &CRibbonComboBox::TriggerAction);
        // Tab reaches the edit box; the keys that open the list reach the element from there.
        setFocusPolicy(Qt::NoFocus);
        UpdateAccessibleName();
    }
}

int CRibbonComboBox::AddItem(const QString& strItem)
{
    m_arrItems.append(strItem);
    // Only a fitted field depends on the items; otherwise the width stays at m_nWidth.
    if (m_bFitItems)
        OnSizeChanged();
    return int(m_arrItems.size()) - 1;
}

void CRibbonComboBox::FitFieldToItems()
{
    m_bFitItems = true;
    PlaceEdit();
    OnSizeChanged();
    update();
}

int CRibbonComboBox::FieldWidth() const
{
    if (!m_bFitItems)
        return m_nWidth;
    int nText = 0;
    for (const QString& strItem : m_arrItems)
        nText = std::max(nText, fontMetrics().horizontalAdvance(strItem));
    // The style adds its frame, margins and arrow around the text.
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = m_bHasEditBox;
    option.frame = true;
    // Only the width of the result is used. If the widest item is 95 and the style adds 30, the
    // field becomes 125, or m_nWidth if that is larger.
    const QSize size =
        style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(nText, FieldHeight()), this);
    return std::max(m_nWidth, size.width());
}

QString CRibbonComboBox::GetItem(int nIndex) const
{
    // Any index out of range, including -1, gives an empty string; SelectItem relies on this to
    // empty the edit box when the selection is cleared.
    return nIndex >= 0 && nIndex < m_arrItems.size() ? m_arrItems[nIndex] : QString();
}

void CRibbonComboBox::RemoveAllItems()
{
    m_arrItems.clear();
    // -1 passes the range check even with no items left, so this also clears the edit box and
    // repaints.
    SelectItem(-1);
    if (m_bFitItems)
        OnSizeChanged();
}

bool CRibbonComboBox::SelectItem(int nIndex)
{
    if (nIndex >= GetCount())
        return false;
    // All negative indexes are stored as -1, the one value for no selection. Setting the text
    // below replaces whatever the user had typed.
    m_nCurSel = std::max(nIndex, -1);
    if (m_pEdit)
        m_pEdit->setText(GetItem(m_nCurSel));
    update();
    return true;
}

QString CRibbonComboBox::GetEditText() const
{
    return m_pEdit ? m_pEdit->text() : GetItem(m_nCurSel);
}

void CRibbonComboBox::Activate()
{
    ShowDropDown();
}

void CRibbonComboBox::ShowDropDown()
{
    if (!isEnabled())
        return;
    // Emitted before the items are handed over, so a directly connected receiver can still fill
    // the list for this opening.
    Q_EMIT AboutToShowMenu();
    // Created once and then reused, so the two connections are made only once. Closed needs a
    // repaint because paintEvent draws the arrow sunken while the list is visible.
    if (!m_pDropDown)
    {
        m_pDropDown = new CRibbonDropDownList(this);
        connect(m_pDropDown, &CRibbonDropDownList::ItemChosen, this, &CRibbonComboBox::OnItemChosen);
        connect(m_pDropDown, &CRibbonDropDownList::Closed, this, [this]() { update(); });
    }
    // Font, theme, name and items may have changed since the last opening, so they are all set
    // again before Open.
    m_pDropDown->setFont(font());
    m_pDropDown->SetTheme(GetTheme());
    m_pDropDown->GetList()->setAccessibleName(accessibleName());
    m_pDropDown->SetItems(m_arrItems, m_nCurSel);
    m_pDropDown->SetResizable(m_bResizable);
    const QRect rcField = GetFieldRect();
    m_pDropDown->Open(QRect(mapToGlobal(rcField.topLeft()), rcField.size()), rcField.width());
    update();
}

void CRibbonComboBox::CloseDropDown()
{
    if (m_pDropDown)
        m_pDropDown->hide();
}

bool CRibbonComboBox::IsDroppedDown() const
{
    return m_pDropDown && m_pDropDown->isVisible();
}

void CRibbonComboBox::OnItemChosen(int nIndex)
{
    // Selected first, because the action's receivers read the selection when it triggers. The
    // index is not compared with the old one, so picking the same item triggers too.
    SelectItem(nIndex);
    TriggerAction();
}

int CRibbonComboBox::FieldHeight() const
{
    // Leaves one pixel of the row free above and below the field, as GetFieldRect centres it: a
    // row of 24 gives a field of 22 at y 1.
    return CRibbonPainter::RowHeight(fontMetrics()) - 2;
}

int CRibbonComboBox::GetLabelWidth() const
{
    return CRibbonPainter::LabelWidth(fontMetrics(), GetText(), !GetIcon().isNull());
}

void CRibbonComboBox::SetLabelWidth(int nWidth)
{
    if (nWidth == m_nLabelWidth)
        return;
    m_nLabelWidth = nWidth;
    // A new label width moves the field, so the edit box is moved here without waiting for a
    // resize event.
    PlaceEdit();
    OnSizeChanged();
    update();
}

QRect CRibbonComboBox::GetFieldRect() const
{
    // The label never gets less than its natural width, and the unset -1 always loses. With a
    // natural width of 40 and 55 given, the field starts at 55.
    const int nLabel = std::max(m_nLabelWidth, GetLabelWidth());
    const int nField = FieldHeight();
    return QRect(nLabel, (height() - nField) / 2, FieldWidth(), nField);
}

QSize CRibbonComboBox::SizeFor(ELayout eLayout) const
{
    (void)eLayout;
    return QSize(std::max(m_nLabelWidth, GetLabelWidth()) + FieldWidth() + 1,
                 CRibbonPainter::RowHeight(fontMetrics()));
}

void CRibbonComboBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect rcField = GetFieldRect();
    CRibbonPainter::DrawLabel(painter, QRect(0, 0, rcField.left(), height()), GetIcon(), GetText(),
                              LabelColour(), this);

    QStyleOptionComboBox option;
    option.initFrom(this);
    option.rect = rcField;
    option.editable = m_bHasEditBox;
    option.frame = true;
    // With an edit box the line edit shows the text itself, so the style gets none to draw.
    option.currentText = m_bHasEditBox ? QString() : GetItem(m_nCurSel);
    option.subControls = QStyle::SC_All;
    // initFrom may already have set this flag from the real mouse position, so it is set or
    // cleared explicitly to follow IsHot.
    if (IsHot())
        option.state |= QStyle::State_MouseOver;
    else
        option.state &= ~QStyle::State_MouseOver;
    if (IsDroppedDown())
    {
        option.state |= QStyle::State_On | QStyle::State_Sunken;
        option.activeSubControls = QStyle::SC_ComboBoxArrow;
    }
    // The field keeps the palette's own text colour on its own face, whatever colour the
    // ribbon gives the labels around it.
    style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
    if (!m_bHasEditBox)
        style()->drawControl(QStyle::CE_ComboBoxLabel, &option, &painter, this);
}

void CRibbonComboBox::mousePressEvent(QMouseEvent* pEvent)
{
    // Only a press on the field opens the list; one on the label goes to the base class.
    if (pEvent->button() == Qt::LeftButton && GetFieldRect().contains(pEvent->position().toPoint()))
    {
        pEvent->accept();
        ShowDropDown();
        return;
    }
    CRibbonElement::mousePressEvent(pEvent);
}

void CRibbonComboBox::keyPressEvent(QKeyEvent* pEvent)
{
    // F4 and Alt+Down open the list, as they do in other drop-down lists, also from the edit box.
    const bool bAlt = pEvent->modifiers() & Qt::AltModifier;
    if (pEvent->key() == Qt::Key_F4 ||
        (bAlt && (pEvent->key() == Qt::Key_Down || pEvent->key() == Qt::Key_Up)))
    {
        pEvent->accept();
        ShowDropDown();
        return;
    }
    CRibbonElement::keyPressEvent(pEvent);
}

void CRibbonComboBox::resizeEvent(QResizeEvent* pEvent)
{
    // The widget already has its new height here, which GetFieldRect needs to centre the field.
    PlaceEdit();
    CRibbonElement::resizeEvent(pEvent);
}

void CRibbonComboBox::PlaceEdit()
{
    if (m_pEdit)
    {
        QStyleOptionComboBox option;
        option.initFrom(this);
        option.rect = GetFieldRect();
        option.editable = true;
        option.frame = true;
        // The style's own text area is used, so the frame and arrow painted by the element stay
        // visible around the edit box.
        m_pEdit->setGeometry(
            style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this));
    }
}
