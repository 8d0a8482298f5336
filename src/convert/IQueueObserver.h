// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Told about every change of the queue's entries, before and after, the way a table model
// passes changes on to the views that show it. nFirst and nLast are entry indexes, both
// included.
class IQueueObserver
{
public:
    virtual ~IQueueObserver() = default;

    virtual void BeginInsertEntries(int nFirst, int nLast) = 0;
    virtual void EndInsertEntries() = 0;
    virtual void BeginRemoveEntries(int nFirst, int nLast) = 0;
    virtual void EndRemoveEntries() = 0;
    virtual void BeginResetEntries() = 0;
    virtual void EndResetEntries() = 0;
    // Something of the entry changed: its check, a page text or its outcome.
    virtual void EntryChanged(int nEntry) = 0;
};
