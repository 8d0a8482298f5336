// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/SingleInstance.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
// Marks both directions of the conversation, and its layout.
constexpr quint32 kRequestMagic = 0x56504931; // "VPI1"
constexpr quint32 kReplyMagic = 0x56505231;   // "VPR1"
constexpr auto kStreamVersion = QDataStream::Qt_6_0;
// A request carries file paths; nothing sensible comes near this size.
constexpr qint64 kMaxRequestBytes = 16 * 1024 * 1024;

// How long a later copy normally keeps trying to reach a copy that holds the claim but
// does not listen yet (it has just started), and how long it waits for the answer of one
// that listens (it may be busy for a moment, for instance while it opens a large file).
constexpr int kConnectPhaseMs = 10000;
constexpr int kReplyMs = 30000;
constexpr int kRetryMs = 20;

bool IsPrivate(const struct stat& st)
{
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The user id at the other end of a connected local socket, or -1.
long PeerUid(qintptr nDescriptor)
{
    struct ucred cred = {};
    socklen_t nLen = sizeof cred;
    if (nDescriptor < 0 ||
        ::getsockopt(static_cast<int>(nDescriptor), SOL_SOCKET, SO_PEERCRED, &cred, &nLen) != 0)
        return -1;
    return static_cast<long>(cred.uid);
}

QString WithSlash(const QString& strFolder)
{
    if (strFolder.isEmpty() || strFolder.endsWith(QLatin1Char('/')))
        return strFolder;
    return strFolder + QLatin1Char('/');
}
} // namespace

CSingleInstance::CSingleInstance(const QString& strBaseName, const QString& strFallbackFolder,
                                 QObject* pParent)
    : QObject(pParent), m_strBaseName(strBaseName), m_strDisplay(CurrentDisplayName()),
      m_nConnectPhaseMs(kConnectPhaseMs)
{
    const QString folder = ChooseFolder(strFallbackFolder);
    if (folder.isEmpty())
        return;
    // The folder stays open: the lock file is made inside the very folder that was checked,
    // and a socket path too long for an address reaches it through this handle.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st = {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !IsPrivate(st))
    {
        if (fd >= 0)
            ::close(fd);
        return;
    }
    m_nFolderFd = fd;
    m_strFolder = folder;
}

CSingleInstance::~CSingleInstance()
{
    if (m_pServer)
    {
        // Later starts must not find a socket nobody answers on; the lock is given up last.
        m_pServer->close();
        delete m_pServer;
        m_pServer = nullptr;
    }
    if (m_nLockFd >= 0)
        ::close(m_nLockFd);
    if (m_nFolderFd >= 0)
        ::close(m_nFolderFd);
}

QString CSingleInstance::CurrentDisplayName()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("wayland"))
    {
        const QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
        return name.isEmpty() ? QStringLiteral("wayland-0") : name;
    }
    if (platform == QLatin1String("xcb") || platform.isEmpty())
    {
        // ":0" and ":0.0" are the same display for the user.
        QString name = qEnvironmentVariable("DISPLAY");
        name.remove(QRegularExpression(QStringLiteral("\\.\\d+$")));
        return name;
    }
    return platform;
}

bool CSingleInstance::IsPrivateFolder(const QString& strFolder)
{
    if (strFolder.isEmpty())
        return false;
    struct stat st = {};
    return ::stat(QFile::encodeName(strFolder).constData(), &st) == 0 && IsPrivate(st);
}

QString CSingleInstance::ChooseFolder(const QString& strFallbackFolder)
{
    // The runtime folder must be an absolute path; a relative one is ignored, as the
    // desktop's own rules ask.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.startsWith(QLatin1Char('/')) && IsPrivateFolder(runtime))
        return WithSlash(QDir::cleanPath(runtime));
    if (strFallbackFolder.startsWith(QLatin1Char('/')) && IsPrivateFolder(strFallbackFolder))
        return WithSlash(QDir::cleanPath(strFallbackFolder));
    return {};
}

QString CSingleInstance::GetLockPath() const
{
    return m_strFolder.isEmpty() ? QString() : m_strFolder + m_strBaseName + QStringLiteral(".lock");
}

QString CSingleInstance::GetSocketPath() const
{
    return m_strFolder.isEmpty() ? QString() : m_strFolder + m_strBaseName + QStringLiteral(".socket");
}

QString CSingleInstance::SocketAddress() const
{
    const QString path = GetSocketPath();
    if (QFile::encodeName(path).size() < static_cast<qsizetype>(sizeof(sockaddr_un::sun_path)))
        return path;
    return QStringLiteral("/proc/self/fd/%1/%2.socket").arg(m_nFolderFd).arg(m_strBaseName);
}

bool CSingleInstance::OpenLockFile()
{
    if (m_nLockFd >= 0)
        return true;
    const QByteArray name = QFile::encodeName(m_strBaseName + QStringLiteral(".lock"));
    const int fd = ::openat(m_nFolderFd, name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
    {
        ::close(fd);
        return false;
    }
    m_nLockFd = fd;
    return true;
}

bool CSingleInstance::Claim()
{
    if (m_bHolder || !IsGuarded())
        return true;
    if (!OpenLockFile())
    {
        // Something that is not our lock file sits in our own private folder; nobody else
        // can have put it there, so no other copy can hold the claim through it either.
        m_strFolder.clear();
        return true;
    }
    // The lock belongs to this open file, so threads and processes alike compete for it,
    // and the system gives it up when the process ends however it ends.
    if (::flock(m_nLockFd, LOCK_EX | LOCK_NB) != 0)
        return false;
    m_bHolder = true;
    Listen();
    return true;
}

void CSingleInstance::Listen()
{
    // Owned by the guard, as are the connections it accepts.
    m_pServer = new QLocalServer(this);
    // The socket is made under a temporary name, limited to this user and then renamed over
    // whatever a crashed copy left behind, so no stale entry can stand in the way.
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_pServer->listen(SocketAddress()))
    {
        // Still the only copy; later starts are told that it does not answer.
        delete m_pServer;
        m_pServer = nullptr;
        return;
    }
    connect(m_pServer, &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
}

void CSingleInstance::OnNewConnection()
{
    while (QLocalSocket* socket = m_pServer->nextPendingConnection())
    {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (PeerUid(socket->socketDescriptor()) != static_cast<long>(::geteuid()))
        {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadRequest(socket); });
        if (socket->bytesAvailable() > 0)
            ReadRequest(socket);
    }
}

void CSingleInstance::ReadRequest(QLocalSocket* pSocket)
{
    if (pSocket->bytesAvailable() > kMaxRequestBytes)
    {
        pSocket->abort();
        return;
    }
    QDataStream in(pSocket);
    in.setVersion(kStreamVersion);
    in.startTransaction();
    quint32 nMagic = 0;
    QString display;
    QStringList files;
    in >> nMagic >> display >> files;
    if (!in.commitTransaction())
        return; // the rest has not arrived yet
    if (nMagic != kRequestMagic)
    {
        pSocket->abort();
        return;
    }
    // The conversation ends here: answer (the caller waits) and close the connection, which
    // then deletes itself. The files are handed on from the event loop, once this read has
    // returned: adding them may show messages, whose event loops would otherwise run inside
    // this read, and the connection, ended by the caller meanwhile, would be deleted under it.
    QByteArray reply;
    QDataStream out(&reply, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << kReplyMagic << m_strDisplay;
    disconnect(pSocket, &QLocalSocket::readyRead, this, nullptr);
    pSocket->write(reply);
    pSocket->flush();
    pSocket->disconnectFromServer(); // what flush could not write yet goes first
    QMetaObject::invokeMethod(
        this, [this, files, display] { Q_EMIT ActivateRequested(files, display); }, Qt::QueuedConnection);
}

CSingleInstance::ESend CSingleInstance::SendToRunning(const QStringList& arrFiles,
                                                      QString* pstrRunningDisplay) const
{
    QLocalSocket socket;
    socket.connectToServer(SocketAddress());
    if (!socket.waitForConnected(kReplyMs))
        return ESend::NotListening;
    // Only a copy of this user may receive the paths.
    if (PeerUid(socket.socketDescriptor()) != static_cast<long>(::geteuid()))
        return ESend::NoReply;

    QByteArray request;
    QDataStream out(&request, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << kRequestMagic << m_strDisplay << arrFiles;
    socket.write(request);

    const QDeadlineTimer deadline(kReplyMs);
    QByteArray reply;
    while (!deadline.hasExpired())
    {
        if (socket.bytesToWrite() > 0)
            socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()));
        if (socket.bytesAvailable() == 0 &&
            !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            break;
        reply += socket.readAll();
        QDataStream in(reply);
        in.setVersion(kStreamVersion);
        quint32 nMagic = 0;
        QString display;
        in >> nMagic >> display;
        if (in.status() == QDataStream::Ok)
        {
            if (nMagic != kReplyMagic)
                break;
            if (pstrRunningDisplay)
                *pstrRunningDisplay = display;
            socket.disconnectFromServer();
            return ESend::Answered;
        }
    }
    return ESend::NoReply;
}

CSingleInstance::EStart CSingleInstance::Start(const QStringList& arrFiles, QString* pstrRunningDisplay)
{
    const QDeadlineTimer deadline(m_nConnectPhaseMs);
    for (;;)
    {
        if (Claim())
            return EStart::First;
        switch (SendToRunning(arrFiles, pstrRunningDisplay))
        {
        case ESend::Answered:
            return EStart::Forwarded;
        case ESend::NoReply:
            return EStart::NoAnswer;
        case ESend::NotListening:
            // The holder has just claimed and is about to listen, or has just ended.
            if (deadline.hasExpired())
                return EStart::NoAnswer;
            QThread::msleep(kRetryMs);
            break;
        }
    }
}
