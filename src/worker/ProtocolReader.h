// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Reads the messages of the worker protocol (see CWorkerProtocol) from the bytes a peer
// sends: lines, their words, and the bytes that follow a "data" line. Both ends of a
// channel read through one; where the bytes come from and how long to wait for them is
// the source's business, so the reading itself needs no channel.
class CProtocolReader
{
public:
    // Appends the bytes that came next to strBuffer; false when no more will come (the
    // channel closed or failed, or the wait for them was given up).
    using Source = std::function<bool(std::string& strBuffer)>;

    enum class EResult
    {
        Ok,
        Ended,     // the source had no more
        Malformed, // a line longer than CWorkerProtocol::kMaxLine, or not of the protocol
    };

    explicit CProtocolReader(Source source) : m_source(std::move(source)) {}

    // The next line, without its '\n'.
    EResult ReadLine(std::string& strLine);
    // The decoded words of the next line.
    EResult ReadWords(std::vector<std::string>& arrWords);
    // The next nSize bytes.
    EResult ReadBytes(std::size_t nSize, std::string& strOut);
    // Drops the bytes that came and were not read: a new peer starts afresh.
    void Clear() { m_strBuffer.clear(); }

private:
    Source m_source;
    std::string m_strBuffer;
};
