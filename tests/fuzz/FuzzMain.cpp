// SPDX-License-Identifier: GPL-3.0-or-later
// A fuzz program: libFuzzer calls the target body VORLIX_FUZZ_BODY (see FuzzTargets.h)
// with every input it tries.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    VORLIX_FUZZ_BODY(pData, nSize);
    return 0;
}
