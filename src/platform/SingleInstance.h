#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// Keeps one running copy of the program per user and executable name. The first copy
// listens on a local socket named after both; a later copy connects, asks the first to
// bring its window to the front, and ends. A socket left behind by a copy that crashed
// is removed, so the next start works.
class CSingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit CSingleInstance(const QString& strBaseName, QObject* pParent = nullptr);
    ~CSingleInstance() override;

    // True when this is the only copy (it now listens); false when another copy runs and
    // has been asked to show itself.
    bool Claim();
    QString GetName() const { return m_strName; }

    // The socket name for an executable base name and the current user.
    static QString SocketName(const QString& strBaseName);

Q_SIGNALS:
    // Another start asked this copy to restore and raise its window.
    void ActivateRequested();

private:
    bool AskRunningCopy() const;
    void OnNewConnection();

    QString m_strName;
    QLocalServer* m_pServer = nullptr;
};
