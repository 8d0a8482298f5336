// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/PasswordDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Builds the password box, and after exec() turns its end state into answers through three
// getters, which must be read while the dialog still exists. Skipping outranks the other answers:
// once it is ticked, the getters report no password and no reuse. When the run's choices are not
// offered, both check boxes stay null and read as unticked.
CPasswordDialog::CPasswordDialog(const std::string& strFile, bool bRetry, bool bOfferRunChoices,
                                 QWidget* pParent)
    : QDialog(pParent)
{
    setObjectName(QStringLiteral("PasswordDialog"));
    setWindowTitle(QGuiApplication::applicationDisplayName());
    auto* layout = new QVBoxLayout(this);
    QString text =
        tr("This document needs a password.") + QLatin1Char('\n') + QString::fromStdString(strFile);
    if (bRetry)
        text += QStringLiteral("\n\n") +
                tr("That password is not right. Try again, or Cancel to leave the file out.");
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label);
    m_pPassword = new QLineEdit(this);
    m_pPassword->setEchoMode(QLineEdit::Password);
    m_pPassword->setAccessibleName(tr("Password"));
    layout->addWidget(m_pPassword);
    if (bOfferRunChoices)
    {
        m_pUseForOthers =
            new QCheckBox(tr("&Use this password for the other protected files of this run"), this);
        m_pSkip = new QCheckBox(tr("&Skip protected files in this run"), this);
        layout->addWidget(m_pUseForOthers);
        layout->addWidget(m_pSkip);
        // Skipping needs no password: the field and the other choice have no say then.
        connect(m_pSkip, &QCheckBox::toggled, this,
                [this](bool bSkip)
                {
                    // Disabling keeps the typed text and the other tick, so clearing the skip box
                    // brings both back.
                    m_pPassword->setEnabled(!bSkip);
                    m_pUseForOthers->setEnabled(!bSkip);
                });
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    m_pPassword->setFocus();
}

CPasswordDialog::~CPasswordDialog()
{
    // Not left in the widget's memory longer than needed.
    m_pPassword->clear();
}

std::optional<std::string> CPasswordDialog::Password() const
{
    // Nothing and an empty password differ: OK on an empty field returns an empty string, while
    // Cancel, or OK with the skip box ticked, returns nullopt.
    if (result() != QDialog::Accepted || SkipProtected())
        return std::nullopt;
    return m_pPassword->text().toStdString();
}

bool CPasswordDialog::SkipProtected() const
{
    return m_pSkip && m_pSkip->isChecked();
}

bool CPasswordDialog::UseForOthers() const
{
    // A disabled box can still be checked, so the skip choice is tested too: with both ticked this
    // returns false.
    return m_pUseForOthers && m_pUseForOthers->isChecked() && !SkipProtected();
}
