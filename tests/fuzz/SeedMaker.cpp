// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed inputs of the fuzz targets, all made here, into FOLDER/document,
// FOLDER/protocol and FOLDER/config: the test documents, the benchmark generators'
// documents of one page, and documents of our own for the older kinds of encryption,
// compressed object streams, linearization, form fields, notes and the like; the requests
// of a session with the worker program, its answers, and answers at the bounds of the
// protocol; the language-support configuration and the settings file the program
// writes, and a settings file as a user may leave it.
//   vorlix-fuzz-seeds FOLDER
#include "SeedDocuments.h"

#include "app/CMapConfigWriter.h"
#include "app/VorlixRIV2AzovApp.h"
#include "convert/WorkerAnswers.h"
#include "corpus/CjkDocument.h"
#include "corpus/ManualDocument.h"
#include "corpus/MergedDocument.h"
#include "corpus/SlidesDocument.h"
#include "engine/TextOptions.h"
#include "support/Fixtures.h"
#include "support/TestFolders.h"
#include "worker/ProtocolReader.h"
#include "worker/WorkerProcess.h"
#include "worker/WorkerProtocol.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Larger test documents (the 1,500 pages, the scanned pages) add nothing the small ones
// lack but time per input.
constexpr std::uintmax_t kMaxFixtureSize = 64 * 1024;

bool Save(const fs::path& path, const std::string& strBytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << strBytes;
    out.close();
    if (!out)
        std::fprintf(stderr, "vorlix-fuzz-seeds: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

std::string Load(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool MakeDocuments(const fs::path& folder)
{
    bool bOk = true;
    for (const std::string& name : Fixtures::Names())
    {
        const std::string path = Fixtures::Path(name);
        std::error_code ec;
        if (fs::file_size(path, ec) <= kMaxFixtureSize && !ec)
            bOk = Save(folder / (name + ".pdf"), Load(path)) && bOk;
    }
    // The older kinds of encryption beside the test documents' AES-256: each has code of
    // its own in the engine.
    for (const auto& [name, args] :
         {std::pair<const char*, std::vector<std::string>>{"userpw-aes128", {"128", "--use-aes=y"}},
          {"userpw-rc4", {"40"}}})
    {
        std::vector<std::string> command = {"--allow-weak-crypto", "--encrypt", "user-secret",
                                            "owner-secret"};
        command.insert(command.end(), args.begin(), args.end());
        command.insert(command.end(),
                       {"--", Fixtures::Path("latin"), (folder / (std::string(name) + ".pdf")).string()});
        if (TestUtil::RunProgram("qpdf", command).nExit != 0)
        {
            std::fprintf(stderr, "vorlix-fuzz-seeds: qpdf cannot write the %s document\n", name);
            bOk = false;
        }
    }
    // The same pages with their objects in compressed object streams and a
    // cross-reference stream, and laid out for reading over a network.
    for (const auto& [name, option] :
         {std::pair<const char*, const char*>{"pages12-objstm", "--object-streams=generate"},
          {"pages12-linearized", "--linearize"}})
    {
        if (TestUtil::RunProgram("qpdf", {option, "--", Fixtures::Path("pages12"),
                                          (folder / (std::string(name) + ".pdf")).string()})
                .nExit != 0)
        {
            std::fprintf(stderr, "vorlix-fuzz-seeds: qpdf cannot write the %s document\n", name);
            bOk = false;
        }
    }
    for (const auto& [name, bytes] : SeedDocuments::Make())
        bOk = Save(folder / name, bytes) && bOk;
    using Writer = bool (*)(const std::string&, int, std::string&);
    const std::pair<const char*, Writer> generators[] = {{"manual", &CManualDocument::Write},
                                                         {"cjk", &CCjkDocument::Write},
                                                         {"slides", &CSlidesDocument::Write},
                                                         {"merged", &CMergedDocument::Write}};
    for (const auto& [name, write] : generators)
    {
        std::string error;
        if (!write((folder / (std::string(name) + ".pdf")).string(), 1, error))
        {
            std::fprintf(stderr, "vorlix-fuzz-seeds: the %s document: %s\n", name, error.c_str());
            bOk = false;
        }
    }
    return bOk;
}

bool Answered(CWorkerAnswers::EOutcome eOutcome)
{
    return eOutcome == CWorkerAnswers::EOutcome::Ok;
}

// A session with the worker program as a run holds one: each request, and the answers as
// they came.
class CSession
{
public:
    bool Start()
    {
        const std::string program = std::string(VORLIX_BIN_DIR) + "/" + CWorkerProcess::kProgram;
        return CWorkerProcess::Spawn(program, 0, m_nPid, m_nFd);
    }
    ~CSession()
    {
        if (m_nFd >= 0)
            ::close(m_nFd);
        if (m_nPid > 0)
            ::waitpid(m_nPid, nullptr, 0);
    }

    bool Send(const std::vector<std::string>& arrWords)
    {
        const std::string line = CWorkerProtocol::Line(arrWords);
        m_strRequests += line;
        return ::send(m_nFd, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size());
    }

    CProtocolReader m_reader{[this](std::string& strBuffer)
                             {
                                 char chunk[65536];
                                 ssize_t n;
                                 while ((n = ::recv(m_nFd, chunk, sizeof chunk, 0)) < 0 && errno == EINTR)
                                 {
                                 }
                                 if (n <= 0)
                                     return false;
                                 strBuffer.append(chunk, static_cast<std::size_t>(n));
                                 m_strAnswers.append(chunk, static_cast<std::size_t>(n));
                                 return true;
                             }};
    std::string m_strRequests;
    std::string m_strAnswers;

private:
    pid_t m_nPid = 0;
    int m_nFd = -1;
};

bool MakeProtocol(const fs::path& folder, const std::string& strConfig)
{
    CSession session;
    if (!session.Start())
    {
        std::fprintf(stderr, "vorlix-fuzz-seeds: cannot start the worker program\n");
        return false;
    }
    bool bHasEncoding = false;
    bool bOk = session.Send({"setup", strConfig, "UTF-8", CTextOptions().ToWord()}) &&
               Answered(CWorkerAnswers::ReadReady(session.m_reader, bHasEncoding));
    // A document of each answer to opening it, and the text of some pages.
    struct Open
    {
        const char* name;
        const char* password;
        int nFirst, nLast; // 0: no text asked for
    };
    const Open opens[] = {
        {"latin", "", 1, 1},  {"pages12", "", 2, 4}, {"userpw", "", 0, 0},  {"userpw", "user-secret", 1, 1},
        {"nocopy", "", 0, 0}, {"invalid", "", 0, 0}, {"japanese", "", 1, 1}};
    for (const Open& open : opens)
    {
        COpenResult result;
        std::vector<std::string> request{"open", Fixtures::Path(open.name)};
        if (*open.password)
            request.push_back(open.password);
        bOk = bOk && session.Send(request) && Answered(CWorkerAnswers::ReadOpened(session.m_reader, result));
        if (bOk && result.eStatus == EEngineStatus::Ok && open.nFirst > 0)
        {
            CTextNotes notes;
            bOk = session.Send({"text", std::to_string(open.nFirst), std::to_string(open.nLast)}) &&
                  Answered(CWorkerAnswers::ReadText(
                      session.m_reader, [](const char*, std::size_t) { return true; }, {}, {}, notes));
        }
        bOk = bOk && session.Send({"close"});
    }
    if (!bOk)
        std::fprintf(stderr, "vorlix-fuzz-seeds: the worker program did not answer as it should\n");
    // The bounds: a text piece of the largest size, then a line one byte too long.
    const std::string bounds =
        CWorkerProtocol::Line({"ready", "1"}) + CWorkerProtocol::Line({"opened", "1"}) +
        CWorkerProtocol::Line({"data", std::to_string(CWorkerProtocol::kMaxData)}) +
        std::string(CWorkerProtocol::kMaxData, 'x') + CWorkerProtocol::Line({"page", "1"}) +
        std::string(CWorkerProtocol::kMaxLine + 1, 'y') + "\n";
    bOk = Save(folder / "bounds", bounds) && bOk;
    return bOk && Save(folder / "requests", session.m_strRequests) &&
           Save(folder / "answers", session.m_strAnswers);
}

bool MakeConfig(const fs::path& folder, const fs::path& work)
{
    bool bOk =
        Save(folder / "CMapConfig.ini", CCMapConfigWriter::BuildContent(std::string(VORLIX_BIN_DIR) + "/"));
    CVorlixRIV2AzovApp app;
    app.m_strSettingsFile = (work / "Settings.ini").string();
    app.m_strSavePath = "/home/user/Documents/";
    app.m_strRecogniseLanguages = "eng+deu";
    app.m_nConvertJobs = 4;
    app.SaveSettings();
    bOk = Save(folder / "Settings.ini", Load(app.m_strSettingsFile)) && bOk;
    // Edited by hand on another system: line ends, comments, spaces, quotes, other sections.
    bOk = Save(folder / "Settings-edited.ini", "; written by hand\r\n[general]\r\n  TextEncoding = 14 \r\n"
                                               "SavePath=\"/home/user/My Texts\"\r\n# OpenResult=0\r\n\r\n"
                                               "[Recent File List]\r\nFile1='/tmp/a b.pdf'\r\n") &&
          bOk;
    return bOk;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: vorlix-fuzz-seeds FOLDER\n");
        return 2;
    }
    // The encrypted test documents are made by a program of their own.
    QCoreApplication qt(argc, argv);
    const fs::path root(argv[1]);
    std::error_code ec;
    for (const char* target : {"document", "protocol", "config"})
        fs::create_directories(root / target, ec);
    const fs::path work = root / "work";
    fs::create_directories(work, ec);
    const std::string config = (work / "CMapConfig.ini").string();
    CCMapConfigWriter::Write(config, std::string(VORLIX_BIN_DIR) + "/");

    bool bOk = MakeDocuments(root / "document");
    bOk = MakeProtocol(root / "protocol", config) && bOk;
    bOk = MakeConfig(root / "config", work) && bOk;
    fs::remove_all(work, ec);
    return bOk ? 0 : 1;
}
