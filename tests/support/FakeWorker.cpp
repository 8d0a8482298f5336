// SPDX-License-Identifier: GPL-3.0-or-later
// A worker that serves like the real one, except for documents whose file name asks it
// to misbehave: "crash-open" (the process dies when asked to open it), "crash-text" (it
// dies in the middle of the text), "hang-open" (it never answers the opening), "hang" (it
// never answers the text request), "garbage" (it answers the opening with a line that is
// not of the protocol), "hog" (it takes memory for the text until it gets no more, 2 GiB at
// most), "crash-render" (it dies when asked for a page's picture), and "wait" (it answers
// the text request, or a picture's, only once the file named by the document's path plus
// ".go" exists). With VORLIX_FAKE_LOG set, it appends the first word
// of every request to that file. Tests point a run at it to reach crashes and hangs.
#include "worker/ConvertWorker.h"
#include "worker/WorkerProtocol.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include <unistd.h>

namespace
{
class CFakeWorker : public CConvertWorker
{
public:
    using CConvertWorker::CConvertWorker;

protected:
    void OnRequest(const std::vector<std::string>& arrWords) override
    {
        if (const char* pszLog = std::getenv("VORLIX_FAKE_LOG"))
            std::ofstream(pszLog, std::ios::app) << arrWords[0] << '\n';
        if ((arrWords[0] == "open" || arrWords[0] == "view") && arrWords.size() >= 2)
            m_strPath = arrWords[1];
        const bool bOpen = arrWords[0] == "open";
        const bool bText = arrWords[0] == "text";
        const bool bRender = arrWords[0] == "render";
        if (bRender && Asks("crash-render"))
            std::_Exit(139);
        if (bOpen && Asks("crash-open"))
            std::_Exit(134);
        if (bOpen && Asks("garbage"))
            Send("this is not an answer\n");
        if (bOpen && Asks("hang-open"))
            while (true)
                pause();
        if (bText && Asks("crash-text"))
        {
            Send("data 5\nPage ");
            std::_Exit(139);
        }
        if (bText && Asks("hog"))
        {
            std::vector<std::unique_ptr<char[]>> taken;
            for (int i = 0; i < 32; ++i)
            {
                taken.emplace_back(new char[64 << 20]);
                std::memset(taken.back().get(), 1, 64 << 20);
            }
            // Nothing stopped it: the text follows as usual, and the test sees it written.
        }
        if (bText && Asks("hang"))
            while (true)
                pause();
        if ((bText || bRender) && Asks("wait"))
            while (!std::filesystem::exists(m_strPath + ".go"))
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

private:
    bool Asks(const char* pszWhat) const
    {
        return std::filesystem::path(m_strPath).filename().string().find(pszWhat) != std::string::npos;
    }

    std::string m_strPath;
};
} // namespace

int main(int argc, char** argv)
{
    CConvertWorker::Prepare(argc, argv);
    CFakeWorker worker(0, 1);
    return worker.Serve();
}
