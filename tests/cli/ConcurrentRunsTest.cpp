// SPDX-License-Identifier: GPL-3.0-or-later
// Many copies of the command-line converter started at once, as scripts start them
// (xargs -P): they create the same configuration and engine folder at the same moment
// and still convert exactly as one run on its own does.
#include "support/Fixtures.h"
#include "support/TestFolders.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace
{
struct Job
{
    const char* fixture;
    const char* encoding;
};
// Japanese text needs the language-support data; Latin2 needs a map named by the
// configuration. Either comes out wrong when a run reads a half-written configuration.
const Job kJobs[] = {{"japanese", "EUC-JP"}, {"latin", "Latin2"}};

QString Q(const std::string& s)
{
    return QFile::decodeName(QByteArray::fromStdString(s));
}

// Starts the converter with strHome as the user's home, writing into strOutFolder.
std::unique_ptr<QProcess> Start(const std::string& strHome, const Job& job, const std::string& strOutFolder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", Q(strHome));
    env.insert("XDG_CONFIG_HOME", Q(strHome + ".config"));
    env.insert("XDG_CACHE_HOME", Q(strHome + ".cache"));
    env.remove("XDG_RUNTIME_DIR");
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(env);
    process->start(Q(TestUtil::BinFolder() + "vorlix-pdftotext"),
                   {"-q", "-e", job.encoding, "-o", Q(strOutFolder), Q(Fixtures::Path(job.fixture))});
    return process;
}

struct Outcome
{
    int nExit = -1;
    std::string strErr;
    std::string strText;
};

Outcome Finish(QProcess& process, const Job& job, const std::string& strOutFolder)
{
    Outcome outcome;
    process.waitForFinished(600000);
    if (process.exitStatus() == QProcess::NormalExit)
        outcome.nExit = process.exitCode();
    outcome.strErr = process.readAllStandardError().toStdString();
    outcome.strText = TestUtil::ReadFile(strOutFolder + job.fixture + ".txt");
    return outcome;
}
} // namespace

TEST(ConcurrentRunsTest, SimultaneousRunsConvertAsASingleRunDoes)
{
    // What one run alone gives, in a home of its own; it matches the reference tool.
    std::vector<std::string> expected;
    for (const Job& job : kJobs)
    {
        CTestFolder home, out;
        auto process = Start(home.Path(), job, out.Path());
        const Outcome alone = Finish(*process, job, out.Path());
        ASSERT_EQ(alone.nExit, 0) << job.fixture << ": " << alone.strErr;
        ASSERT_EQ(alone.strText, TestUtil::ReferenceText(Fixtures::Path(job.fixture), job.encoding, 1, 1))
            << job.fixture;
        expected.push_back(alone.strText);
    }

    constexpr int kRuns = 8;
    for (int round = 0; round < 4; ++round)
    {
        // A fresh home each round, so the runs race on creating everything.
        CTestFolder home;
        std::vector<std::unique_ptr<CTestFolder>> outs;
        std::vector<std::unique_ptr<QProcess>> processes;
        for (int i = 0; i < kRuns; ++i)
        {
            outs.push_back(std::make_unique<CTestFolder>());
            processes.push_back(Start(home.Path(), kJobs[i % 2], outs.back()->Path()));
        }
        for (int i = 0; i < kRuns; ++i)
        {
            const Job& job = kJobs[i % 2];
            const Outcome outcome = Finish(*processes[i], job, outs[i]->Path());
            EXPECT_EQ(outcome.nExit, 0) << "round " << round << ", run " << i << ": " << outcome.strErr;
            EXPECT_EQ(outcome.strText, expected[i % 2])
                << "round " << round << ", run " << i << ": " << job.fixture;
        }

        // One configuration in the settings folder, one engine folder in the cache, and
        // nothing half-made beside them.
        const std::string data = home.Path() + ".config/VorlixPDF/Vorlix PDF to Text/";
        std::vector<std::string> entries;
        for (const auto& e : fs::directory_iterator(data))
            entries.push_back(e.path().filename().string());
        EXPECT_EQ(entries, std::vector<std::string>{"CMapConfig.ini"}) << "round " << round;
        EXPECT_EQ(std::distance(fs::directory_iterator(home.Path() + ".cache/vorlix-pdf-to-text"), {}), 1)
            << "round " << round;
    }
}
