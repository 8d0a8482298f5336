// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DialogLanguages.h"

#include "engine/RecognitionLanguages.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <sstream>

namespace
{
// Turns a '+'-joined string of language codes into ticks in a list, and the ticks back into such a
// string. Choose runs the box modally and reads GetLanguages once it is accepted, unless a hook is
// set, which then answers without a window being made. Row i of the list stands for m_arrCodes[i],
// so the two must keep the same order and length.
CDialogLanguages::Hook& TestHook()
{
    static CDialogLanguages::Hook hook;
    return hook;
}

std::vector<std::string> Split(const std::string& strLanguages)
{
    std::vector<std::string> codes;
    std::istringstream in(strLanguages);
    // Empty pieces are dropped: "eng++deu+" gives eng and deu, and an empty string gives no codes.
    for (std::string code; std::getline(in, code, '+');)
        if (!code.empty())
            codes.push_back(code);
    return codes;
}
} // namespace

CDialogLanguages::CDialogLanguages(const std::vector<std::string>& arrCodes, const std::string& strCurrent,
                                   QWidget* pParent)
    : QDialog(pParent), m_arrCodes(arrCodes)
{
    setWindowTitle(QString::fromUtf8(kTitle));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Read scanned pages in these &languages:"), this);
    m_pList = new QListWidget(this);
    m_pList->setAccessibleName(QStringLiteral("Recognition languages"));
    label->setBuddy(m_pList);
    const std::vector<std::string> current = Split(strCurrent);
    for (const std::string& code : m_arrCodes)
    {
        auto* item =
            new QListWidgetItem(QString::fromStdString(CRecognitionLanguages::DisplayName(code)), m_pList);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // A current code that is not among arrCodes gets no row, so it drops out of the result
        // once the user accepts.
        item->setCheckState(std::find(current.begin(), current.end(), code) != current.end() ? Qt::Checked
                                                                                             : Qt::Unchecked);
    }
    m_pList->setCurrentRow(0);
    m_pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(label);
    layout->addWidget(m_pList);
    layout->addWidget(m_pButtons);
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected only after the rows are filled: setCheckState emits itemChanged, and m_pButtons is
    // still null at that point. The direct call below gives OK its first state.
    connect(m_pList, &QListWidget::itemChanged, this, &CDialogLanguages::UpdateOk);
    UpdateOk();
}

std::string CDialogLanguages::GetLanguages() const
{
    std::string languages;
    // The '+' goes before each ticked code but the first: with rows deu, eng and fra, ticking the
    // first and last gives "deu+fra".
    for (int i = 0; i < m_pList->count(); ++i)
        if (m_pList->item(i)->checkState() == Qt::Checked)
            languages += (languages.empty() ? "" : "+") + m_arrCodes[static_cast<std::size_t>(i)];
    return languages;
}

void CDialogLanguages::UpdateOk()
{
    m_pButtons->button(QDialogButtonBox::Ok)->setEnabled(!GetLanguages().empty());
}

std::optional<std::string> CDialogLanguages::Choose(QWidget* pParent,
                                                    const std::vector<std::string>& arrCodes,
                                                    const std::string& strCurrent)
{
    if (TestHook())
        return TestHook()(arrCodes, strCurrent);
    CDialogLanguages box(arrCodes, strCurrent, pParent);
    if (box.exec() != QDialog::Accepted || box.GetLanguages().empty())
        return std::nullopt;
    return box.GetLanguages();
}

void CDialogLanguages::SetHook(Hook hook)
{
    TestHook() = std::move(hook);
}
