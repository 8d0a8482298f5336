// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/QueueModel.h"

#include "app/TextFormat.h"

#include "app/Path.h"
#include "controls/XListCtrl.h"
#include "convert/ConvertQueue.h"
#include "convert/RangeRule.h"
#include "convert/RunSummary.h"
#include "ui/ListColumns.h"

#include <algorithm>

namespace
{
// Presents the conversion queue to Qt's views as a flat table, reading each cell from the queue
// when asked and keeping no copy of the entries. Edits go through setData to the queue's setters,
// page texts only after a check against the document's page count. The queue announces its own
// changes through the observer methods, which pass them on as the base model's row, reset and data
// signals. The text helpers are static and need only an entry or an outcome. The queue must
// outlive the model, whose destructor still calls it.
struct ColumnDef
{
    const char* title;
    Qt::Alignment align;
};
// Indexed directly by column number, so the order here must follow the COL_ constants. An element
// left out would still compile: the later columns would take their neighbours' titles and the last
// would have none.
constexpr ColumnDef kColumns[COL_COUNT] = {
    {"", Qt::AlignHCenter},       {"File Name", Qt::AlignLeft},     {"Size(kb)", Qt::AlignHCenter},
    {"Pages", Qt::AlignHCenter},  {"Begin Page", Qt::AlignHCenter}, {"End Page", Qt::AlignHCenter},
    {"Result", Qt::AlignHCenter}, {"Status", Qt::AlignLeft},        {"Folder", Qt::AlignLeft},
};

// What a cell's tip starts with: the whole of what the cell may show in short.
QString TipText(const CQueueEntry& entry, int nColumn)
{
    switch (nColumn)
    {
    case COL_FILE_NAME:
        // Same-named files from different folders are told apart.
        return QString::fromStdString(entry.strSourcePath);
    case COL_STATUS:
        // The heading the run's summary lists the file under; nothing before the first run.
        if (entry.outcome.eKind == CEntryOutcome::EKind::None)
            return QString();
        return QString::fromLatin1(CRunSummary::GroupHeading(CRunSummary::GroupOf(entry.outcome)));
    case COL_PAGES:
        // A known count, 0 included, leaves the switch and gets the cell's own text; a negative
        // one means not known.
        if (entry.nPages < 0)
            return QStringLiteral("The page count is not known yet.");
        break;
    default:
        break;
    }
    return CQueueModel::CellText(entry, nColumn);
}
} // namespace

CQueueModel::CQueueModel(CConvertQueue& queue, QObject* pParent)
    : QAbstractTableModel(pParent), m_queue(queue)
{
    m_queue.SetObserver(this);
}

CQueueModel::~CQueueModel()
{
    // The queue holds a pointer to this model as its observer and may live on, so the pointer is
    // withdrawn before the model goes.
    m_queue.SetObserver(nullptr);
}

// A valid index has no negative row or column, so only the upper bounds are tested. Callers rely
// on this check before they index the entries or kColumns.
bool CQueueModel::IsEntryIndex(const QModelIndex& index) const
{
    // Views ask about the invalid root index too; that is no mistake worth a warning.
    return index.isValid() && index.model() == this && !index.parent().isValid() &&
           index.row() < m_queue.GetCount() && index.column() < COL_COUNT;
}

int CQueueModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children; answering with the count there would
    // make the table look like a tree.
    return parent.isValid() ? 0 : m_queue.GetCount();
}

int CQueueModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : COL_COUNT;
}

QVariant CQueueModel::data(const QModelIndex& index, int nRole) const
{
    if (!IsEntryIndex(index))
        return QVariant();
    const CQueueEntry& entry = m_queue.GetEntries()[static_cast<std::size_t>(index.row())];
    switch (nRole)
    {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // An editor starts from the same text the cell shows, so an End Page still hidden for want
        // of a page count opens empty.
        return CellText(entry, index.column());
    case Qt::ToolTipRole:
    {
        // What the last run could not do with the row, or what the add found, wherever the
        // pointer rests on it, whole.
        QString text = TipText(entry, index.column());
        // The message comes before the warning, each on a line of its own. The line break is added
        // only after existing text, so a tip that starts empty, as on Status before the first run,
        // has no blank first line.
        for (const std::string* pNote : {&entry.outcome.strMessage, &entry.outcome.strWarning})
            if (!pNote->empty())
                text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + QString::fromStdString(*pNote);
        return text;
    }
    case Qt::CheckStateRole:
        if (index.column() == COL_CHECK)
            return static_cast<int>(entry.bChecked ? Qt::Checked : Qt::Unchecked);
        return QVariant();
    case Qt::TextAlignmentRole:
        return static_cast<int>(kColumns[index.column()].align | Qt::AlignVCenter);
    case CXListCtrl::kButtonCaptionRole:
        if (index.column() == COL_RESULT)
            return ButtonCaption(entry.outcome);
        return QVariant();
    default:
        return QVariant();
    }
}

// Returns what the queue's setter reports, and false for a role or column that takes no edit. Any
// check value other than Qt::Checked, the partial state included, clears the check.
bool CQueueModel::setData(const QModelIndex& index, const QVariant& value, int nRole)
{
    if (!IsEntryIndex(index))
        return false;
    const int nEntry = index.row();
    // The entry announces its change, which reaches the views as dataChanged.
    if (index.column() == COL_CHECK && nRole == Qt::CheckStateRole)
        return m_queue.SetChecked(nEntry, value.toInt() == Qt::Checked);
    if (nRole != Qt::EditRole)
        return false;
    // Page texts are kept as typed: a run reads the numbers at their start.
    if (!PageCellRefusal(index, value.toString()).isEmpty())
        return false;
    // PageCellRefusal is also empty for columns that are not page cells, so its answer alone does
    // not show that the cell is editable; the column is tested again here.
    if (index.column() == COL_BEGIN_PAGE)
        return m_queue.SetBeginPage(nEntry, value.toString().toStdString());
    if (index.column() == COL_END_PAGE)
        return m_queue.SetEndPage(nEntry, value.toString().toStdString());
    return false;
}

Qt::ItemFlags CQueueModel::flags(const QModelIndex& index) const
{
    if (!IsEntryIndex(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == COL_CHECK)
        flags |= Qt::ItemIsUserCheckable;
    // These must stay the columns setData accepts under EditRole, or a view would open an editor
    // whose text is then dropped.
    if (index.column() == COL_BEGIN_PAGE || index.column() == COL_END_PAGE)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant CQueueModel::headerData(int nSection, Qt::Orientation eOrientation, int nRole) const
{
    // The section is checked before it indexes kColumns. Vertical headers go to the base class,
    // which numbers the rows from 1.
    if (eOrientation != Qt::Horizontal || nSection < 0 || nSection >= COL_COUNT)
        return QAbstractTableModel::headerData(nSection, eOrientation, nRole);
    if (nRole == Qt::DisplayRole)
        return QString::fromLatin1(kColumns[nSection].title);
    if (nRole == Qt::TextAlignmentRole)
        return static_cast<int>(kColumns[nSection].align);
    return QVariant();
}

QString CQueueModel::CellText(const CQueueEntry& entry, int nColumn)
{
    switch (nColumn)
    {
    case COL_CHECK:
        // Not empty, so the row's box sits at the left of its cell.
        return QStringLiteral(" ");
    case COL_FILE_NAME:
        return QString::fromStdString(CPath(entry.strSourcePath).GetFileName());
    case COL_SIZE:
        return FormatKilobytes(entry.nBytes);
    case COL_PAGES:
        return entry.nPages < 0 ? QString(QChar(0x2026)) : QString::number(entry.nPages);
    case COL_BEGIN_PAGE:
        return QString::fromStdString(entry.strBeginPage);
    case COL_END_PAGE:
        // Until the count is known there is no last page to show, only what the user typed.
        if (entry.nPages < 0 && !entry.bRangeEdited)
            return QString();
        return QString::fromStdString(entry.strEndPage);
    case COL_STATUS:
        return StatusWord(entry.outcome);
    case COL_FOLDER:
        return QString::fromStdString(CPath(entry.strSourcePath).GetFolder());
    // The Result column ends here without text: its caption is served under kButtonCaptionRole
    // instead.
    default:
        return QString();
    }
}

QString CQueueModel::ButtonCaption(const CEntryOutcome& outcome)
{
    return QString::fromLatin1(outcome.HasTextFile() ? kOpenResultCaption : kConvertCaption);
}

QString CQueueModel::FormatKilobytes(std::uint64_t nBytes)
{
    // Adding the remainder's kilobyte after the division avoids the overflow that adding 1023
    // first could cause. 1024 bytes give 1 + 0 = 1, 1025 bytes give 1 + 1 = 2.
    const std::uint64_t nKilobytes = nBytes / 1024 + (nBytes % 1024 != 0 ? 1 : 0);
    return QString::fromStdString(CTextFormat::FormatThousands(std::to_string(nKilobytes)));
}

QString CQueueModel::StatusWord(const CEntryOutcome& outcome)
{
    if (outcome.eKind == CEntryOutcome::EKind::None)
        return QString();
    // There is no default label, so a compiler that warns of unhandled enum values points here
    // when a group is added; until then such a group shows an empty cell.
    switch (CRunSummary::GroupOf(outcome))
    {
    case CRunSummary::EGroup::Converted:
        return QStringLiteral("Converted");
    case CRunSummary::EGroup::ConvertedWithWarning:
        return QStringLiteral("Warning");
    case CRunSummary::EGroup::Refused:
        return QStringLiteral("Refused");
    case CRunSummary::EGroup::Failed:
        return QStringLiteral("Failed");
    case CRunSummary::EGroup::Stopped:
        return QStringLiteral("Stopped");
    case CRunSummary::EGroup::NotConverted:
        return QStringLiteral("Not converted");
    case CRunSummary::EGroup::UpToDate:
        return QStringLiteral("Up to date");
    }
    return QString();
}

QString CQueueModel::PageCellRefusal(const QModelIndex& index, const QString& strText) const
{
    if (!IsEntryIndex(index) || (index.column() != COL_BEGIN_PAGE && index.column() != COL_END_PAGE))
        return QString();
    return PageRefusal(m_queue.GetEntries()[static_cast<std::size_t>(index.row())],
                       index.column() == COL_BEGIN_PAGE, strText);
}

// The typed text stands for one end of the range and the entry's stored text for the other, so the
// range is judged as it would be after the edit.
QString CQueueModel::PageRefusal(const CQueueEntry& entry, bool bBegin, const QString& strText)
{
    // A count of 0 is treated here like an unknown one, although CellText shows it as a number.
    const int nPages = entry.nPages;
    // Without a page count (not known yet, or a document the engine could not open) a run
    // decides.
    if (nPages < 1)
        return QString();
    const std::string text = strText.toStdString();
    // A begin below 1 is the first page, an end below 1 the last one.
    const int nBegin = std::max(CRangeRules::AtoI(bBegin ? text : entry.strBeginPage), 1);
    // Not raised to 1 like the begin, because a value below 1 must still be recognised as "to the
    // last page" further down.
    const int nEnd = CRangeRules::AtoI(bBegin ? entry.strEndPage : text);
    const auto pages = [](int nFirst, int nLast)
    { return QStringLiteral("Pages %1 to %2").arg(nFirst).arg(nLast); };
    if (bBegin)
    {
        // With 12 pages and a stored end of 5, a begin of 7 is refused with "Pages 1 to 5"; with a
        // stored end of 0 or 20 the limit is 12.
        const int nLast = nEnd < 1 ? nPages : std::min(nEnd, nPages);
        return nBegin > nLast ? pages(1, nLast) : QString();
    }
    if (nEnd < 1)
        return QString();
    // With 12 pages and a stored begin of 4, an end of 3 or 13 is refused with "Pages 4 to 12".
    // The min keeps the text from running backwards when the stored begin lies past the last page.
    return nEnd > nPages || nEnd < nBegin ? pages(std::min(nBegin, nPages), nPages) : QString();
}

void CQueueModel::BeginInsertEntries(int nFirst, int nLast)
{
    // Qt needs this call before the rows exist and endInsertRows after, so the queue must add its
    // entries between the two. Both bounds are inclusive: three entries appended to five are rows
    // 5 to 7.
    beginInsertRows(QModelIndex(), nFirst, nLast);
}

void CQueueModel::EndInsertEntries()
{
    endInsertRows();
}

void CQueueModel::BeginRemoveEntries(int nFirst, int nLast)
{
    // The bounds are inclusive row numbers from before the removal, so the entries must still be
    // in place at this call.
    beginRemoveRows(QModelIndex(), nFirst, nLast);
}

void CQueueModel::EndRemoveEntries()
{
    endRemoveRows();
}

void CQueueModel::BeginResetEntries()
{
    // A reset makes the views drop their selection and read everything anew, so it suits changes
    // that row signals cannot describe.
    beginResetModel();
}

void CQueueModel::EndResetEntries()
{
    endResetModel();
}

void CQueueModel::EntryChanged(int nEntry)
{
    // The whole row is reported, since one new outcome alters the button, the status and the tips.
    // Naming no roles tells the views that any of them may have changed.
    Q_EMIT dataChanged(index(nEntry, 0), index(nEntry, COL_COUNT - 1));
}
