/*
 * Checks that one CSingleInstance at a time can hold a name, that a refused claim makes the holder
 * emit ActivateRequested, and that a socket file nobody listens on, built here by hand, does not
 * stop the next claim.
 */
#include "platform/SingleInstance.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

TEST(SingleInstanceTest, ASecondCopyAsksTheFirstToShowItself)
{
    CSingleInstance first(QStringLiteral("vorlix-guard-test"));
    ASSERT_TRUE(first.Claim());
    int activations = 0;
    QObject::connect(&first, &CSingleInstance::ActivateRequested, [&activations] { ++activations; });
    CSingleInstance second(QStringLiteral("vorlix-guard-test"));
    EXPECT_FALSE(second.Claim());
    // The request arrives through the event loop, so the test has to run it, for up to five
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&activations] { return activations == 1; }, 5000));
    // Another executable name is another program.
    CSingleInstance other(QStringLiteral("vorlix-guard-other"));
    EXPECT_TRUE(other.Claim());
}

TEST(SingleInstanceTest, ANameLeftByACrashedCopyIsTakenOver)
{
    // A socket file that nobody listens on, as a killed copy leaves it.
    const QString name = CSingleInstance::SocketName(QStringLiteral("vorlix-guard-stale"));
    const QByteArray path = QFile::encodeName(QDir::tempPath() + QLatin1Char('/') + name);
    ::unlink(path.constData());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.constData(), sizeof addr.sun_path - 1);
    // bind creates the file and closing the descriptor does not remove it, which leaves a name
    // nobody answers on.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);

    CSingleInstance next(QStringLiteral("vorlix-guard-stale"));
    EXPECT_TRUE(next.Claim());
    CSingleInstance later(QStringLiteral("vorlix-guard-stale"));
    EXPECT_FALSE(later.Claim());
}
