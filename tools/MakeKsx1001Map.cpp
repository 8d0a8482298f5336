// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a unicodeMap file for KS X 1001 in its EUC form (EUC-KR) from the C library's
// conversion tables: 7-bit ASCII passes through, every two-byte code 0xA1A1..0xFEFE that
// decodes to one Unicode character is listed, sorted by that character as the engine's
// map reader expects.
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <map>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    iconv_t cd = iconv_open("UTF-32LE", "EUC-KR");
    if (cd == reinterpret_cast<iconv_t>(-1))
    {
        std::perror("iconv_open EUC-KR");
        return 1;
    }
    std::map<std::uint32_t, unsigned> byUnicode;
    for (unsigned lead = 0xA1; lead <= 0xFE; ++lead)
    {
        for (unsigned trail = 0xA1; trail <= 0xFE; ++trail)
        {
            char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            unsigned char out[8] = {};
            char* pin = in;
            char* pout = reinterpret_cast<char*>(out);
            size_t inLeft = 2, outLeft = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &pin, &inLeft, &pout, &outLeft) == static_cast<size_t>(-1) || inLeft != 0 ||
                sizeof out - outLeft != 4)
                continue;
            const std::uint32_t u = out[0] | (out[1] << 8) | (out[2] << 16) | (std::uint32_t(out[3]) << 24);
            if (u < 0x80 || u > 0xFFFF)
                continue;
            byUnicode.emplace(u, (lead << 8) | trail);
        }
    }
    iconv_close(cd);
    if (byUnicode.size() < 8000)
    {
        std::fprintf(stderr, "EUC-KR table too small (%zu entries)\n", byUnicode.size());
        return 1;
    }
    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f)
    {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(f, "0000 007f 00\n");
    for (const auto& [u, code] : byUnicode)
        std::fprintf(f, "%04x %04x\n", static_cast<unsigned>(u), code);
    const bool ok = std::fclose(f) == 0;
    return ok ? 0 : 1;
}
