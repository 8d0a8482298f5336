// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/RunSummary.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

// The window that sums up a run of several files once it has ended: the headline, the
// files by group with the reason of each, and the buttons Open Folder (the folder of the
// text files written), Retry Failed, Copy (the summary as text; Ctrl+C does the same) and
// Close. It stays up beside the main window without blocking it; the owner fills it with
// each new run's summary and answers Retry Failed, since only it knows the list of the
// moment.
class CDialogRunSummary : public QDialog
{
    Q_OBJECT
public:
    explicit CDialogRunSummary(QWidget* pParent = nullptr);

    // Shows this run's summary in place of the one before.
    void SetSummary(const CRunSummary& summary);
    const CRunSummary& Summary() const { return m_summary; }
    // Whether the files to retry are still in the list; Retry Failed is available only then.
    void SetRetryAvailable(bool bAvailable);

    // Opens the folder of the text files written.
    void OpenFolder();
    // Puts the summary's text on the clipboard.
    void CopyText();

    QLabel* Headline() const { return m_ctrlHeadline; }
    QLabel* TextForm() const { return m_ctrlTextForm; }
    QTreeWidget* Files() const { return m_ctrlFiles; }
    QPushButton* OpenFolderButton() const { return m_btnOpenFolder; }
    QPushButton* RetryButton() const { return m_btnRetry; }
    QPushButton* CopyButton() const { return m_btnCopy; }
    QPushButton* CloseButton() const { return m_btnClose; }

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;

Q_SIGNALS:
    // Retry Failed was pressed: the failed and stopped files are to run again.
    void RetryRequested();

private:
    CRunSummary m_summary;
    QLabel* m_ctrlHeadline = nullptr;
    QLabel* m_ctrlTextForm = nullptr;
    QTreeWidget* m_ctrlFiles = nullptr;
    QPushButton* m_btnOpenFolder = nullptr;
    QPushButton* m_btnRetry = nullptr;
    QPushButton* m_btnCopy = nullptr;
    QPushButton* m_btnClose = nullptr;
};
