// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>
#include <string>
#include <vector>

// The files waiting to go into the list, added one at a time in the order they were given.
//
// A few files are added at once, before Append returns. More than kManyFiles are added from
// the event loop in short slices, so that the window keeps painting and answering while
// thousands of rows go in (each file's document is checked later, by the workers), and
// Progress tells how far the add has come.
// Files given while an add goes on (another command, a drop, a later start of the program,
// also while a message of the add itself is up) join it at its end.
//
// Nothing is added while a modal window is up: a run reads the queue, and a message waits for
// the user. Files given then wait until it has closed.
class CFileAddQueue : public QObject
{
    Q_OBJECT
public:
    // An add of more files than this is made in slices and shows its progress.
    static constexpr int kManyFiles = 40;

    struct CFile
    {
        std::string strPath;
        // Given from outside the window: only a regular file that opens is added, others get a
        // message.
        bool bFromOutside = false;
        // Found in a folder the user added: when it is listed already it is left out without a
        // message, since the user asked for the folder, not for that file.
        bool bFromFolder = false;
        // That folder, which a kept folder structure places the file's text by.
        std::string strFolder = {};
    };
    // Adds one file to the list.
    using AddFn = std::function<void(const CFile& file)>;

    explicit CFileAddQueue(AddFn fnAdd, QObject* pParent = nullptr);

    void Append(std::vector<CFile> arrFiles);
    // Drops the files still waiting; an add going on ends with Finished.
    void Clear();
    // Files wait, or are being added.
    bool IsBusy() const { return m_nTotal > 0; }
    // The add going on is made in slices and shows its progress.
    bool IsLong() const { return m_nTotal > kManyFiles; }
    int GetDone() const { return m_nDone; }
    int GetTotal() const { return m_nTotal; }

Q_SIGNALS:
    // During a long add: nDone of its nTotal files have been added (0 when it starts; the total
    // grows when more files join).
    void Progress(int nDone, int nTotal);
    // The last file has been added, or an add of nothing was asked for.
    void Finished();

private:
    // Adds the waiting files in order: all of them, or (bTimed, or once the add is long) as
    // many as fit in one slice. Stops early while a modal window is up.
    void AddFiles(bool bTimed);

    static constexpr int kSliceMs = 15;
    static constexpr int kModalWaitMs = 100;

    AddFn m_fnAdd;
    std::deque<CFile> m_arrWaiting;
    int m_nDone = 0;
    int m_nTotal = 0;
    bool m_bAdding = false; // inside AddFiles (a message of a file may be up)
    QTimer m_nextSlice;
};
