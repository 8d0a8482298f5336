#pragma once

#include "worker/DocumentEngine.h"

#include <atomic>
#include <string>

class CConvertJob;
class CWorkerClient;

// The engine one file of a run is converted with: its own worker, with the run's time
// bound, and for a long page range the workers of the run that have nothing else to
// do. The range is then cut into pieces that each worker takes one after another; the
// pieces' text is joined in page order, which gives the text of the whole range.
class CRunEngine : public IDocumentEngine
{
public:
    CRunEngine(CConvertJob& job, CWorkerClient& client);

    // The file being converted, for the run's stop and cut tests.
    void SetFile(int nIndex, const std::string& strPath);
    // True while the pieces of the current file are to be dropped.
    bool IsCancelled() const { return m_bCancel.load(); }

    bool HasTextEncoding() override;
    COpenResult Open(const std::string& strPath, const std::string& strPassword) override;
    EEngineStatus WriteText(int nFirst, int nLast, const TextSink& sink, const PageDone& pageDone,
                            const PageDone& pageRecognising, CTextNotes& notes) override;
    void Close() override;
    std::string GetFailureText() const override;

private:
    EEngineStatus WriteShared(int nFirst, int nLast, const TextSink& sink, const PageDone& pageDone,
                              const PageDone& pageRecognising, CTextNotes& notes, int nTimeLimit);

    CConvertJob& m_job;
    CWorkerClient& m_client;
    int m_nIndex = -1;
    std::string m_strPath;
    std::string m_strPassword; // the open password of the file, empty for none
    std::atomic<bool> m_bCancel{false};
    std::string m_strFailure;
};
