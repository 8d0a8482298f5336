// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

// The generators' own pseudo-random numbers (SplitMix64): the same seed gives the same
// documents on every machine and with every standard library.
class CCorpusRandom
{
public:
    explicit CCorpusRandom(std::uint64_t nSeed) : m_nState(nSeed) {}

    std::uint64_t Next()
    {
        std::uint64_t z = (m_nState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // From nLow to nHigh, both included.
    int Between(int nLow, int nHigh)
    {
        return nLow + static_cast<int>(Next() % static_cast<std::uint64_t>(nHigh - nLow + 1));
    }
    // From 0 up to 1, 1 excluded.
    double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
    template <typename T> const T& Pick(const std::vector<T>& arrItems)
    {
        return arrItems[static_cast<std::size_t>(Next() % arrItems.size())];
    }

private:
    std::uint64_t m_nState;
};
