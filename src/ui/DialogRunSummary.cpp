// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DialogRunSummary.h"

#include "app/VorlixRIV2AzovApp.h"
#include "platform/ShellService.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

// Shows one run's summary in a window that blocks nothing, and lets the user act on it. The
// constructor builds and wires the widgets once; SetSummary then copies a summary in and rebuilds
// the texts, the file tree and the button states from that copy. OpenFolder and CopyText read the
// same copy. A retry is only signalled through RetryRequested, and the owner can withdraw that
// button with SetRetryAvailable.
CDialogRunSummary::CDialogRunSummary(QWidget* pParent) : QDialog(pParent)
{
    setObjectName(QStringLiteral("DialogRunSummary"));
    setModal(false);
    // Its own title, so it is told apart from the main window in a task bar.
    setWindowTitle(QStringLiteral("Summary - ") + QString::fromUtf8(CVorlixRIV2AzovApp::kTitle));

    m_ctrlHeadline = new QLabel(this);
    m_ctrlHeadline->setWordWrap(true);
    m_ctrlHeadline->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont font = m_ctrlHeadline->font();
    font.setBold(true);
    m_ctrlHeadline->setFont(font);

    // The form the text files were written in.
    m_ctrlTextForm = new QLabel(this);
    m_ctrlTextForm->setObjectName(QStringLiteral("TextForm"));
    m_ctrlTextForm->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_ctrlFiles = new QTreeWidget(this);
    m_ctrlFiles->setColumnCount(2);
    m_ctrlFiles->setHeaderLabels({tr("File"), tr("Reason")});
    m_ctrlFiles->setRootIsDecorated(true);
    m_ctrlFiles->setUniformRowHeights(true);
    m_ctrlFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ctrlFiles->header()->setStretchLastSection(true);

    m_btnOpenFolder = new QPushButton(tr("&Open Folder"), this);
    m_btnRetry = new QPushButton(tr("&Retry Failed"), this);
    m_btnCopy = new QPushButton(tr("&Copy"), this);
    m_btnClose = new QPushButton(tr("Close"), this);
    // Push buttons in a dialog are auto-default, so Enter would press whichever of these has the
    // focus. With that turned off, Enter goes to Close.
    for (QPushButton* button : {m_btnOpenFolder, m_btnRetry, m_btnCopy})
        button->setAutoDefault(false);
    m_btnClose->setDefault(true);
    connect(m_btnOpenFolder, &QPushButton::clicked, this, &CDialogRunSummary::OpenFolder);
    connect(m_btnRetry, &QPushButton::clicked, this, &CDialogRunSummary::RetryRequested);
    connect(m_btnCopy, &QPushButton::clicked, this, &CDialogRunSummary::CopyText);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::close);
    // Ctrl+C copies the whole summary wherever the focus is in the window; the file list
    // would otherwise copy its current line only.
    m_ctrlFiles->installEventFilter(this);
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    // Limits the shortcut to a focus in this window or its children, so Ctrl+C typed in the main
    // window does not trigger it.
    copy->setContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QShortcut::activated, this, &CDialogRunSummary::CopyText);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_ctrlHeadline);
    layout->addWidget(m_ctrlTextForm);
    layout->addWidget(m_ctrlFiles, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnOpenFolder);
    buttons->addWidget(m_btnRetry);
    buttons->addWidget(m_btnCopy);
    buttons->addStretch();
    buttons->addWidget(m_btnClose);
    layout->addLayout(buttons);
    resize(560, 360);
}

void CDialogRunSummary::SetSummary(const CRunSummary& summary)
{
    m_summary = summary;
    m_ctrlHeadline->setText(QString::fromStdString(m_summary.Headline()));
    m_ctrlTextForm->setText(QStringLiteral("Text: ") + QString::fromStdString(m_summary.GetTextForm()));
    // An empty text form hides the whole line instead of leaving a bare "Text: ".
    m_ctrlTextForm->setVisible(!m_summary.GetTextForm().empty());

    m_ctrlFiles->clear();
    for (const CRunSummary::EGroup eGroup : CRunSummary::kGroups)
    {
        // Group gives indexes into Files(), not the files themselves; Label and Reason take the
        // same index.
        const std::vector<int> arrFiles = m_summary.Group(eGroup);
        if (arrFiles.empty())
            continue;
        auto* group = new QTreeWidgetItem(m_ctrlFiles);
        group->setText(0, QStringLiteral("%1 (%2)")
                              .arg(QString::fromUtf8(CRunSummary::GroupHeading(eGroup)))
                              .arg(arrFiles.size()));
        // Spanning takes effect only on an item already in a tree, which passing m_ctrlFiles to
        // its constructor has ensured.
        group->setFirstColumnSpanned(true);
        for (const int i : arrFiles)
        {
            const CRunSummary::CFile& file = m_summary.Files()[static_cast<std::size_t>(i)];
            auto* item = new QTreeWidgetItem(group);
            item->setText(0, QString::fromStdString(m_summary.Label(i)));
            item->setToolTip(0, QString::fromStdString(file.strSourcePath));
            const QString reason = QString::fromStdString(m_summary.Reason(i));
            item->setText(1, reason);
            item->setToolTip(1, reason);
        }
        group->setExpanded(true);
    }
    m_ctrlFiles->resizeColumnToContents(0);

    m_btnOpenFolder->setEnabled(!m_summary.OutputFolder().empty());
    // This replaces what SetRetryAvailable set before, so the owner has to call that again after
    // each SetSummary if the files have left the list.
    m_btnRetry->setEnabled(m_summary.CanRetry());
}

bool CDialogRunSummary::eventFilter(QObject* pObject, QEvent* pEvent)
{
    // The filter sees the key press before the list does. Returning true ends it there, so the
    // list's own copy of the current line does not replace the summary on the clipboard.
    if (pObject == m_ctrlFiles && pEvent->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(pEvent)->matches(QKeySequence::Copy))
    {
        CopyText();
        return true;
    }
    return QDialog::eventFilter(pObject, pEvent);
}

void CDialogRunSummary::SetRetryAvailable(bool bAvailable)
{
    // Can withhold the button but not grant it: a summary with nothing to retry keeps it disabled
    // even when bAvailable is true.
    m_btnRetry->setEnabled(bAvailable && m_summary.CanRetry());
}

void CDialogRunSummary::OpenFolder()
{
    const std::string folder = m_summary.OutputFolder();
    // Checked here as well, since this public method can be called without the button that
    // SetSummary disables for an empty folder.
    if (!folder.empty())
        CShellService::Execute(CShellService::Verb::Explore, folder);
}

void CDialogRunSummary::CopyText()
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(m_summary.Text()));
}
