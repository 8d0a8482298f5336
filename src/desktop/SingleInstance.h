// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// Keeps one running copy of the program per user and executable name.
//
// The claim lives in a folder only this user can write: $XDG_RUNTIME_DIR when it is a
// folder owned by the user and writable by nobody else, otherwise the given fallback folder
// (the program's data folder) under the same rule. There the first copy takes an exclusive
// lock on "<name>.lock" and keeps it for its whole life, so of any number of copies started
// at the same moment exactly one wins, and a crashed copy leaves nothing that blocks the
// next start. The winner then listens on the local socket "<name>.socket" in the same
// folder; it accepts connections from this user only. A later copy sends it the files it was
// given and the display it runs on, waits for the answer (the winner's display), and ends.
//
// Without any private folder the guard is off: every copy runs.
class CSingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class EStart
    {
        First,     // this is the only copy (or the guard is off); it now takes requests
        Forwarded, // another copy runs and has taken the files
        NoAnswer,  // another copy holds the claim but does not answer
    };

    CSingleInstance(const QString& strBaseName, const QString& strFallbackFolder, QObject* pParent = nullptr);
    ~CSingleInstance() override;

    // Claims the instance, or hands the files (absolute paths) to the copy that holds the
    // claim. Waits a little for a copy that has just claimed and is not listening yet, and
    // takes over when the holder ends meanwhile. pstrRunningDisplay receives the display of
    // the running copy when the files were forwarded.
    EStart Start(const QStringList& arrFiles, QString* pstrRunningDisplay = nullptr);
    // How long Start keeps trying to reach a copy that holds the claim but takes no
    // requests yet, in milliseconds.
    void SetConnectPhase(int nMs) { m_nConnectPhaseMs = nMs; }

    // One attempt at the claim, without waiting: true when this copy holds it now (and
    // listens), or when the guard is off.
    bool Claim();
    bool HoldsClaim() const { return m_bHolder; }
    // False when no private folder was found and every copy runs.
    bool IsGuarded() const { return !m_strFolder.isEmpty(); }

    // The folder of the claim ('/'-terminated, empty when unguarded) and its two entries.
    QString GetFolder() const { return m_strFolder; }
    QString GetLockPath() const;
    QString GetSocketPath() const;

    // The display this copy shows its windows on, as users know it (":0", "wayland-0").
    QString GetDisplayName() const { return m_strDisplay; }
    void SetDisplayName(const QString& strDisplay) { m_strDisplay = strDisplay; }
    static QString CurrentDisplayName();

    // The folder the claim uses: $XDG_RUNTIME_DIR or else the fallback, whichever is
    // private first; empty when neither is.
    static QString ChooseFolder(const QString& strFallbackFolder);
    // True for an existing folder owned by this user that neither its group nor others
    // may write to.
    static bool IsPrivateFolder(const QString& strFolder);

Q_SIGNALS:
    // Another start asked this copy to add the files and to restore and raise its window.
    // Emitted from the event loop, after that start has had its answer and the connection
    // is closed.
    void ActivateRequested(const QStringList& arrFiles, const QString& strDisplay);

private:
    enum class ESend
    {
        Answered,
        NotListening, // nobody accepted the connection (yet)
        NoReply,      // connected, but no valid answer came
    };

    bool OpenLockFile();
    void Listen();
    ESend SendToRunning(const QStringList& arrFiles, QString* pstrRunningDisplay) const;
    // The address the socket is reached at: its path, or the same entry through this
    // process's handle on the folder when the path is too long for a socket address.
    QString SocketAddress() const;
    void OnNewConnection();
    void ReadRequest(QLocalSocket* pSocket);

    QString m_strBaseName;
    QString m_strFolder;
    QString m_strDisplay;
    int m_nConnectPhaseMs;
    int m_nFolderFd = -1;
    int m_nLockFd = -1;
    bool m_bHolder = false;
    QLocalServer* m_pServer = nullptr;
};
