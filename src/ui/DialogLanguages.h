// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QDialogButtonBox;
class QListWidget;

// The box in which the user ticks the languages text recognition reads a scanned page in,
// several at once (Russian pages with English words need both): the installed languages by
// name, those of the current choice ticked. OK needs one at least.
class CDialogLanguages : public QDialog
{
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Recognition Languages";

    CDialogLanguages(const std::vector<std::string>& arrCodes, const std::string& strCurrent,
                     QWidget* pParent = nullptr);

    // The codes ticked, in the list's order, joined by '+' ("deu+eng"); empty for none.
    std::string GetLanguages() const;
    QListWidget* List() const { return m_pList; }

    // Shows the box; the languages ticked, or nothing when the user cancels.
    static std::optional<std::string> Choose(QWidget* pParent, const std::vector<std::string>& arrCodes,
                                             const std::string& strCurrent);
    // Stands in for the box in tests: it is given the codes and the current choice.
    using Hook =
        std::function<std::optional<std::string>(const std::vector<std::string>&, const std::string&)>;
    static void SetHook(Hook hook);

private:
    void UpdateOk();

    std::vector<std::string> m_arrCodes;
    QListWidget* m_pList = nullptr;
    QDialogButtonBox* m_pButtons = nullptr;
};
