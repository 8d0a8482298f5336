// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/EngineVersion.h"

#include <poppler-config.h>

// Returns the version string that the engine's own header fixes at compile time.
std::string CEngineVersion::Text()
{
    return POPPLER_VERSION;
}
