// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Replaces a file so that a reader sees either the old complete file or the new complete
// one, never a part. The content goes to a temporary file beside the final one (same
// folder, so the final step is one rename); every write and the close are checked, and
// only a complete file is renamed over the final name. A file that is not committed is
// removed, and the old file stays exactly as it was.
//
// The temporary file is hidden and named ".vorlix-part-HASH-PID-N", HASH standing for the
// final file's name: short whatever the final name's length, so any name the system takes
// for the final file works, and plainly ours, so that RemoveLeftovers can clear what
// processes that were killed left for that name. A symbolic link at the final name is
// replaced itself, never written through.
class CAtomicFile
{
public:
    explicit CAtomicFile(std::string strPath);
    ~CAtomicFile();
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    // Creates the temporary file; false (with the reason kept) when it cannot be made.
    bool Open();
    // Appends bytes; after the first failure every later call fails too.
    bool Write(const char* pData, std::size_t nSize);
    bool Write(const std::string& strData) { return Write(strData.data(), strData.size()); }
    // Flushes, optionally syncs to the disk, closes and renames over the final name.
    // False when anything failed; the old file is then unchanged and the temporary one gone.
    // fnBeforeRename is given the complete temporary file's path just before the rename,
    // for what must arrive together with the content (an attribute of the file).
    bool Commit(bool bSync = false, const std::function<void(const std::string&)>& fnBeforeRename = {});
    // Drops what was written; the old file stays.
    void Discard();

    bool Failed() const { return m_nError != 0; }
    // The system's text for the first failure ("No space left on device"), or empty.
    std::string GetErrorText() const;
    int GetError() const { return m_nError; }
    const std::string& GetPath() const { return m_strPath; }
    const std::string& GetTempPath() const { return m_strTempPath; }

    // Writes a whole file in one step, and not at all when it holds that content already
    // (so concurrent processes writing the same content never disturb each other). With
    // bFollowLink a symbolic link at the path is kept and its target replaced. On failure
    // strError (when given) receives the reason.
    static bool WriteWhole(const std::string& strPath, const std::string& strContent,
                           bool bFollowLink = false, std::string* pError = nullptr);
    // Removes temporary files that processes which have ended left for this final path.
    // Each folder is read once per process; later calls for it only remove what that
    // reading found.
    static void RemoveLeftovers(const std::string& strPath);
    // Removes the temporary files of this process that are still open. Safe to call from
    // a signal handler, so an interrupted program leaves none behind.
    static void RemoveOpenTempFiles();
    // Makes SIGINT, SIGTERM, SIGHUP and SIGQUIT remove this process's open temporary
    // files before they end it as usual, so an interrupted program leaves none behind.
    static void RemoveTempFilesOnInterrupt();
    // The prefix of every temporary file for a final path, folder included.
    static std::string TempPrefix(const std::string& strPath);

private:
    bool Flush();
    void Fail(int nError);

    std::string m_strPath;
    std::string m_strTempPath;
    int m_fd = -1;
    int m_nError = 0;
    std::string m_buffer;
    int m_nSlot = -1; // where RemoveOpenTempFiles finds the temporary file
};
