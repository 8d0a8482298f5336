// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/XEdit.h"

#include <QKeyEvent>
#include <QPainter>
#include <QValidator>

namespace
{
bool IsEnter(int nKey)
{
    return nKey == Qt::Key_Return || nKey == Qt::Key_Enter;
}

// Takes every change of the text and drops what is not a digit from it, so that a paste of
// "12a3" gives "123" where a rejecting validator would refuse the whole paste. The cursor
// keeps its place among the digits that are left.
class CDigitsValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& strInput, int& nPos) const override
    {
        QString strDigits;
        strDigits.reserve(strInput.size());
        int nNewPos = nPos;
        for (qsizetype i = 0; i < strInput.size(); ++i)
        {
            const QChar ch = strInput.at(i);
            if (ch >= u'0' && ch <= u'9')
                strDigits += ch;
            else if (i < nPos)
                --nNewPos;
        }
        strInput = strDigits;
        nPos = nNewPos;
        return Acceptable;
    }
};
} // namespace

CXEdit::CXEdit(QWidget* pOwner, const QString& strInitial, QWidget* pParent)
    : QLineEdit(pParent), m_pOwner(pOwner), m_strInitial(strInitial)
{
    if (m_pOwner)
        setFont(m_pOwner->font());
    setFrame(false);
    setTextMargins(2, 0, 2, 0);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setText(m_strInitial);
    selectAll();
}

CXEdit::~CXEdit() = default;

void CXEdit::SetDigitsOnly(bool bOn)
{
    if (bOn == IsDigitsOnly())
        return;
    QValidator* pOld = const_cast<QValidator*>(validator());
    setValidator(bOn ? new CDigitsValidator(this) : nullptr);
    delete pOld;
}

void CXEdit::ShowText(const QString& strText)
{
    // A validator would rework the text as it is set.
    const QValidator* pValidator = validator();
    if (pValidator)
        setValidator(nullptr);
    setText(strText);
    if (pValidator)
        setValidator(pValidator);
    selectAll();
}

void CXEdit::Report(bool bKeepText)
{
    // Only the first report counts: the focus loss that follows an Enter or Escape, or the
    // editor's own removal, must not end the edit a second time.
    if (m_bReported)
        return;
    m_bReported = true;
    if (!m_pOwner)
        return;
    if (bKeepText)
        Q_EMIT WM_XEDIT_KILL_FOCUS(0, 0);
    else
        Q_EMIT WM_XEDIT_VK_ESCAPE(0, 0);
}

bool CXEdit::event(QEvent* pEvent)
{
    // Enter and Escape belong to the editor, not to a default button or a window shortcut.
    if (pEvent->type() == QEvent::ShortcutOverride)
    {
        const int nKey = static_cast<QKeyEvent*>(pEvent)->key();
        if (IsEnter(nKey) || nKey == Qt::Key_Escape)
        {
            pEvent->accept();
            return true;
        }
    }
    return QLineEdit::event(pEvent);
}

void CXEdit::keyPressEvent(QKeyEvent* pEvent)
{
    if (IsEnter(pEvent->key()))
    {
        pEvent->accept();
        Report(true);
        return;
    }
    if (pEvent->key() == Qt::Key_Escape)
    {
        pEvent->accept();
        Report(false);
        return;
    }
    QLineEdit::keyPressEvent(pEvent);
}

void CXEdit::focusOutEvent(QFocusEvent* pEvent)
{
    QLineEdit::focusOutEvent(pEvent);
    // The editor's own context menu takes the focus for a moment; that does not end the edit.
    if (pEvent->reason() != Qt::PopupFocusReason)
        Report(true);
}

void CXEdit::paintEvent(QPaintEvent* pEvent)
{
    QLineEdit::paintEvent(pEvent);
    // A thin frame marks the edited cell.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Highlight));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
