// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/EngineSession.h"

#include "engine/EngineConfig.h"
#include "engine/EngineDataFolder.h"

#include <GlobalParams.h>

CEngineSession::CEngineSession(const std::string& strConfigFile)
{
    CEngineConfig config;
    config.Load(strConfigFile);
    m_bAsciiNamed = config.NamesUnicodeMap("ASCII");
    const std::string folder = CEngineDataFolder::Prepare(config, CEngineDataFolder::BasesFor(strConfigFile));
    // Without a folder of its own the engine would fall back to its system data; an
    // empty private folder keeps it to its built-in maps instead.
    globalParams =
        std::make_unique<GlobalParams>(folder.empty() ? "/nonexistent-vorlix-engine-data" : folder.c_str());
    globalParams->setErrQuiet(true);
}

CEngineSession::~CEngineSession()
{
    globalParams.reset();
}

void CEngineSession::SetTextEncoding(const std::string& strEncoding)
{
    const std::string name = (strEncoding == "ASCII" && !m_bAsciiNamed) ? std::string("ASCII7") : strEncoding;
    globalParams->setTextEncoding(name.c_str());
}

bool CEngineSession::HasTextEncoding() const
{
    return globalParams->getTextEncoding() != nullptr;
}

bool CEngineSession::IsActive()
{
    return globalParams != nullptr;
}
