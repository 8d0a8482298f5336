// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPersistentModelIndex>

class QAbstractItemModel;

// What the check boxes of one column of a model hold together, for the column's header box:
// checked when every box is checked, unchecked when none is (or there is no box), mixed
// otherwise. It keeps no copy of the rows' states, only one row known to hold a checked box
// and one known to hold an unchecked box (each following its row as rows come and go), so
// that a change of a few rows is settled by looking at those rows, and the other rows are
// looked at only when a kind's known row has changed or gone.
class CXListCtrlChecks
{
public:
    CXListCtrlChecks(const QAbstractItemModel* pModel, int nCol) : m_pModel(pModel), m_nCol(nCol) {}

    int GetColumn() const { return m_nCol; }
    // CXCheckbox::kUnchecked, kChecked or kMixed.
    int GetState() const;

    // Looks at every row afresh.
    void Recount();
    void RowsInserted(int nFirst, int nLast);
    void RowsAboutToBeRemoved();
    void RowsRemoved();
    void RowsChanged(int nFirst, int nLast);

private:
    enum class EBox
    {
        None,
        Unchecked,
        Checked,
    };
    EBox BoxAt(int nRow) const;
    // Looks through rows nFirst to nLast for the kinds asked for that have no known row yet,
    // until each has one.
    void Find(int nFirst, int nLast, bool bChecked, bool bUnchecked);
    // A known row that no longer holds its kind is forgotten.
    void Check(QPersistentModelIndex* pKnown, EBox eKind) const;

    const QAbstractItemModel* m_pModel;
    int m_nCol;
    QPersistentModelIndex m_checked;   // a row whose box is checked; invalid when none is
    QPersistentModelIndex m_unchecked; // a row whose box is unchecked; invalid when none is
    bool m_bHadChecked = false;        // what was known before a removal
    bool m_bHadUnchecked = false;
};
