// SPDX-License-Identifier: GPL-3.0-or-later
#include "corpus/FontFiles.h"

#include <fstream>
#include <sstream>

namespace FontFiles
{
// Reads a font file whole and cuts single tables out of its bytes by walking the table directory
// at the start.
std::string Read(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string OpenTypeTable(const std::string& strFont, const std::string& strTag)
{
    // Joins bytes with the highest first, the order OpenType uses; the cast stops sign extension.
    const auto big = [&strFont](std::size_t at, int nBytes)
    {
        std::size_t n = 0;
        for (int i = 0; i < nBytes; ++i)
            n = (n << 8) | static_cast<unsigned char>(strFont[at + static_cast<std::size_t>(i)]);
        return n;
    };
    if (strFont.size() < 12)
        return {};
    const std::size_t nTables = big(4, 2);
    // Record i ends at byte 28 + 16 * i, so a truncated directory ends the search.
    for (std::size_t i = 0; i < nTables && 28 + 16 * i <= strFont.size(); ++i)
    {
        const std::size_t record = 12 + 16 * i;
        if (strFont.compare(record, 4, strTag) == 0)
        {
            const std::size_t offset = big(record + 8, 4), length = big(record + 12, 4);
            // A table reaching past the end gives an empty result.
            return offset + length <= strFont.size() ? strFont.substr(offset, length) : std::string();
        }
    }
    return {};
}
} // namespace FontFiles
