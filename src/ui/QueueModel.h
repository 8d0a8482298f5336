// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/IQueueObserver.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <string>

class CConvertQueue;
struct CEntryOutcome;
struct CQueueEntry;

// The queue as the file list shows it: one row per entry, the columns of ListColumns.h.
// Column 0 carries the entry's check, Begin Page and End Page are editable, and the Result
// column carries the row's button, whose caption follows the outcome of the entry's last
// conversion. A cell's tip shows what the cell shows in full (the file name's is the whole
// path), then what the last run, or the add, found. Changes of the queue reach the model's
// views; the user's checks and page edits reach the queue's entries, an edit of a page the
// document does not have excepted.
class CQueueModel : public QAbstractTableModel, public IQueueObserver
{
    Q_OBJECT
public:
    static constexpr const char* kConvertCaption = "Convert";
    static constexpr const char* kOpenResultCaption = "Open Result";

    explicit CQueueModel(CConvertQueue& queue, QObject* pParent = nullptr);
    ~CQueueModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int nRole = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int nRole = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int nSection, Qt::Orientation eOrientation,
                        int nRole = Qt::DisplayRole) const override;

    // What the row of the entry shows in the column: an ellipsis (U+2026) for pages not known
    // yet, and then an empty End Page cell unless the user typed one.
    static QString CellText(const CQueueEntry& entry, int nColumn);
    // "Open Result" when the last conversion wrote the text file, "Convert" otherwise.
    static QString ButtonCaption(const CEntryOutcome& outcome);
    // A file size in whole kilobytes, rounded up so that only an empty file shows 0, with a
    // comma before every group of three digits.
    static QString FormatKilobytes(std::uint64_t nBytes);
    // The Status column's word for the outcome: short, so that the column stays narrow; the
    // tip has the summary's heading and the reason.
    static QString StatusWord(const CEntryOutcome& outcome);
    // Why a page cell cannot take a text, as the pages it takes ("Pages 1 to 12"): a begin
    // past the last page or the end, an end past the last page or before the begin (an end
    // below 1 means the last page). Empty when it can, and always for a row whose page count
    // is not known.
    QString PageCellRefusal(const QModelIndex& index, const QString& strText) const;
    // The same for the entry's Begin Page (bBegin) or End Page cell.
    static QString PageRefusal(const CQueueEntry& entry, bool bBegin, const QString& strText);

    // IQueueObserver
    void BeginInsertEntries(int nFirst, int nLast) override;
    void EndInsertEntries() override;
    void BeginRemoveEntries(int nFirst, int nLast) override;
    void EndRemoveEntries() override;
    void BeginResetEntries() override;
    void EndResetEntries() override;
    void EntryChanged(int nEntry) override;

private:
    // A cell of an entry's row.
    bool IsEntryIndex(const QModelIndex& index) const;

    CConvertQueue& m_queue;
};
