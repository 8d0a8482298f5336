/*
 * Uses a local socket name as the claim to be the one running copy. Claim first tries to reach a
 * listener, and only when none answers does it listen itself, removing a left-over name if that
 * fails. Removing the name before asking would cut off a running copy. Once listening,
 * OnNewConnection turns each received request into ActivateRequested.
 */
#include "platform/SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace
{
constexpr const char kActivate[] = "activate\n";
constexpr int kTimeoutMs = 1000;
} // namespace

CSingleInstance::CSingleInstance(const QString& strBaseName, QObject* pParent)
    : QObject(pParent), m_strName(SocketName(strBaseName))
{
}

CSingleInstance::~CSingleInstance() = default;

QString CSingleInstance::SocketName(const QString& strBaseName)
{
    // Base name "app" and user id 1000 give "app-1000".
    return strBaseName + QStringLiteral("-") + QString::number(::getuid());
}

bool CSingleInstance::AskRunningCopy() const
{
    QLocalSocket socket;
    socket.connectToServer(m_strName);
    if (!socket.waitForConnected(kTimeoutMs))
        return false;
    socket.write(kActivate);
    // Nothing here returns to an event loop, so the write is waited for before the local socket is
    // destroyed.
    socket.waitForBytesWritten(kTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

bool CSingleInstance::Claim()
{
    if (AskRunningCopy())
        return false;
    m_pServer = new QLocalServer(this);
    // Only this user may connect.
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_pServer->listen(m_strName))
    {
        // Nobody answered, so the name is left over from a copy that ended abnormally.
        QLocalServer::removeServer(m_strName);
        if (!m_pServer->listen(m_strName))
        {
            // Another copy may have claimed it in the meantime.
            if (AskRunningCopy())
                return false;
        }
    }
    connect(m_pServer, &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
    return true;
}

void CSingleInstance::OnNewConnection()
{
    while (QLocalSocket* socket = m_pServer->nextPendingConnection())
    {
        // The server owns its sockets, so without this they would pile up until it is destroyed.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this,
                [this, socket]
                {
                    if (socket->readAll().contains("activate"))
                        Q_EMIT ActivateRequested();
                });
    }
}
