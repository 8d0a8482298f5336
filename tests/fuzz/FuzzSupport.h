// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

// What the fuzz targets share.
namespace FuzzSupport
{
// Ends the process with pszWhat when bHolds is false: the code under test broke a
// promise, and the fuzzer keeps the input as a finding.
void Require(bool bHolds, const char* pszWhat);
// A folder of this process in the temporary folder ($TMPDIR), ending in '/', made at the
// first call and removed when the process exits normally.
std::string ScratchFolder();
// Replaces the file at strPath by the bytes given; ends the process when it cannot.
void WriteFile(const std::string& strPath, const void* pData, std::size_t nSize);
} // namespace FuzzSupport
