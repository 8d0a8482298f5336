// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <optional>
#include <string>

class QCheckBox;
class QLineEdit;

// Asks for the open password of a document in a masked field. In a run of several files it
// also offers the run's choices: use the password for the run's other protected files, or
// skip every protected file of the run (this one included).
class CPasswordDialog : public QDialog
{
    Q_OBJECT
public:
    CPasswordDialog(const std::string& strFile, bool bRetry, bool bOfferRunChoices,
                    QWidget* pParent = nullptr);
    ~CPasswordDialog() override;

    // The password typed, when the dialog was accepted without skipping.
    std::optional<std::string> Password() const;
    bool SkipProtected() const;
    bool UseForOthers() const;

    QLineEdit* PasswordField() const { return m_pPassword; }
    QCheckBox* UseForOthersBox() const { return m_pUseForOthers; }
    QCheckBox* SkipBox() const { return m_pSkip; }

private:
    QLineEdit* m_pPassword = nullptr;
    QCheckBox* m_pUseForOthers = nullptr; // null when the run's choices are not offered
    QCheckBox* m_pSkip = nullptr;
};
