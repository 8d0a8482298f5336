// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/XListCtrlChecks.h"

#include "controls/XCheckbox.h"

#include <QAbstractItemModel>

int CXListCtrlChecks::GetState() const
{
    if (!m_checked.isValid())
        return CXCheckbox::kUnchecked;
    return m_unchecked.isValid() ? CXCheckbox::kMixed : CXCheckbox::kChecked;
}

CXListCtrlChecks::EBox CXListCtrlChecks::BoxAt(int nRow) const
{
    const QModelIndex index = m_pModel->index(nRow, m_nCol);
    if (!index.isValid() || !index.flags().testFlag(Qt::ItemIsUserCheckable))
        return EBox::None;
    return index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? EBox::Checked : EBox::Unchecked;
}

void CXListCtrlChecks::Find(int nFirst, int nLast, bool bChecked, bool bUnchecked)
{
    bChecked = bChecked && !m_checked.isValid();
    bUnchecked = bUnchecked && !m_unchecked.isValid();
    for (int r = nFirst; r <= nLast && (bChecked || bUnchecked); ++r)
    {
        const EBox eBox = BoxAt(r);
        if (eBox == EBox::Checked && bChecked)
        {
            m_checked = m_pModel->index(r, m_nCol);
            bChecked = false;
        }
        else if (eBox == EBox::Unchecked && bUnchecked)
        {
            m_unchecked = m_pModel->index(r, m_nCol);
            bUnchecked = false;
        }
    }
}

void CXListCtrlChecks::Check(QPersistentModelIndex* pKnown, EBox eKind) const
{
    if (pKnown->isValid() && BoxAt(pKnown->row()) != eKind)
        *pKnown = QPersistentModelIndex();
}

void CXListCtrlChecks::Recount()
{
    m_checked = QPersistentModelIndex();
    m_unchecked = QPersistentModelIndex();
    Find(0, m_pModel->rowCount() - 1, true, true);
}

void CXListCtrlChecks::RowsInserted(int nFirst, int nLast)
{
    // The rows that were there keep what they held: only the new ones can add a kind.
    Find(nFirst, nLast, true, true);
}

void CXListCtrlChecks::RowsAboutToBeRemoved()
{
    m_bHadChecked = m_checked.isValid();
    m_bHadUnchecked = m_unchecked.isValid();
}

void CXListCtrlChecks::RowsRemoved()
{
    // A kind whose known row went may still be held by another row.
    Find(0, m_pModel->rowCount() - 1, m_bHadChecked, m_bHadUnchecked);
}

void CXListCtrlChecks::RowsChanged(int nFirst, int nLast)
{
    const bool bHadChecked = m_checked.isValid();
    const bool bHadUnchecked = m_unchecked.isValid();
    Check(&m_checked, EBox::Checked);
    Check(&m_unchecked, EBox::Unchecked);
    Find(nFirst, nLast, true, true);
    // A kind whose known row changed may still be held by a row that did not: those are
    // looked at from after the changed ones, where a run of changes goes on next.
    Find(nLast + 1, m_pModel->rowCount() - 1, bHadChecked, bHadUnchecked);
    Find(0, nFirst - 1, bHadChecked, bHadUnchecked);
}
