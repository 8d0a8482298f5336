// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The engine's process-wide settings object for one conversion. While a session exists
// the engine uses the maps that the configuration file names, keeps its diagnostics to
// itself and writes text in the chosen encoding; when it ends, no settings object is
// left behind. Only one session may exist at a time.
class CEngineSession
{
public:
    // Builds the settings object from the language-support configuration file.
    explicit CEngineSession(const std::string& strConfigFile);
    ~CEngineSession();
    CEngineSession(const CEngineSession&) = delete;
    CEngineSession& operator=(const CEngineSession&) = delete;

    // Selects the output encoding by the engine name of the encoding table. "ASCII"
    // reaches the engine's built-in 7-bit map unless the configuration names an "ASCII".
    void SetTextEncoding(const std::string& strEncoding);
    // True when the engine has a map for the selected encoding.
    bool HasTextEncoding() const;

    // True while a session exists.
    static bool IsActive();

private:
    bool m_bAsciiNamed = false;
};
