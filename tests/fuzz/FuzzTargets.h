// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

// The bodies of the fuzz targets. Each takes one input of any bytes and returns once the
// code under test has dealt with it; a fault ends the process, by a sanitizer's report or
// by an abort where a promise of that code does not hold. The fuzz programs call one
// each, and test_fuzz passes the inputs kept in tests/fuzz/regressions/ through them in
// every build.
namespace FuzzTargets
{
// The bytes as a PDF document that a worker is asked to check and convert: opened, with
// the test documents' open password when it needs one, its page count and protection
// learned, and the text of its first pages written in physical layout.
void Document(const std::uint8_t* pData, std::size_t nSize);
// The bytes as what one side of the worker channel sends: read by the job as a worker's
// answers to setup, open and text requests, and by a worker as the job's requests.
void Protocol(const std::uint8_t* pData, std::size_t nSize);
// The bytes as a file a user may edit: the language-support configuration and the
// settings profile, which is also written to.
void Config(const std::uint8_t* pData, std::size_t nSize);
} // namespace FuzzTargets
