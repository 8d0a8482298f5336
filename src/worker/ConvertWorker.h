// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "worker/ProtocolReader.h"

#include <memory>
#include <string>
#include <vector>

class CLocalEngine;

// The serving side of a worker process: reads the job's requests from one file
// descriptor, converts with the engine of this process and answers on another (see
// CWorkerProtocol), until the job closes the channel or sends what it cannot read.
class CConvertWorker
{
public:
    CConvertWorker(int nIn, int nOut);
    virtual ~CConvertWorker();

    // Serves requests; returns the process's exit status: 0 when the channel closed,
    // 2 after a request that is not of the protocol. The process ends at once when the
    // job's side of the channel closes, even in the middle of a document: the job has
    // ended or given up on it.
    int Serve();

    // Sets the worker process up from its command line, "[--memory-limit MIB]": its
    // memory is bounded when asked.
    static void Prepare(int argc, char** argv);
    // Limits this process's address space to nBytes so that one document cannot take
    // the machine's memory; the engine then fails its allocation and the process ends.
    static void LimitMemory(unsigned long long nBytes);

protected:
    // Called with every request before it is served.
    virtual void OnRequest(const std::vector<std::string>& /*arrWords*/) {}
    bool Send(const std::string& strBytes);
    bool Send(const char* pData, std::size_t nSize);

private:
    // The largest picture side a render request may ask for, in pixels.
    static constexpr int kMaxRenderSide = 16384;

    // Sends bytes as "data" messages of a bounded size.
    template <typename Bytes> bool SendData(const Bytes& bytes);
    bool Handle(const std::vector<std::string>& arrWords);

    int m_nIn;
    int m_nOut;
    CProtocolReader m_reader;
    std::unique_ptr<CLocalEngine> m_pEngine;
};
