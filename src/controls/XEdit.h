// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <QPointer>

// One-line editor placed over a list cell while the cell is edited in place. It reports to its
// owner exactly once: Enter or losing the focus keeps the typed text, Escape discards it.
class CXEdit : public QLineEdit
{
    Q_OBJECT
public:
    // pOwner receives the reports; the editor shows strInitial, all of it selected.
    CXEdit(QWidget* pOwner, const QString& strInitial, QWidget* pParent = nullptr);
    ~CXEdit() override;

    bool IsReported() const { return m_bReported; }
    // Ends the edit as Enter (bKeepText) or Escape would; only the first end counts.
    void EndEdit(bool bKeepText) { Report(bKeepText); }
    // Shows strText as it is, all of it selected: digits-only applies to what the user changes,
    // not to the text the cell had.
    void ShowText(const QString& strText);

    // When on, whatever is typed, pasted or dropped keeps its ASCII digits alone; the text the
    // editor opened with stays as it is until the user changes it.
    void SetDigitsOnly(bool bOn);
    bool IsDigitsOnly() const { return validator() != nullptr; }

Q_SIGNALS:
    // End editing and keep the typed text (both arguments are 0).
    void WM_XEDIT_KILL_FOCUS(int, int);
    // End editing and discard the typed text (both arguments are 0).
    void WM_XEDIT_VK_ESCAPE(int, int);

protected:
    bool event(QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    void Report(bool bKeepText);

    QPointer<QWidget> m_pOwner;
    QString m_strInitial;
    bool m_bReported = false;
};
