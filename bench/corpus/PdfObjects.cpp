// SPDX-License-Identifier: GPL-3.0-or-later
#include "corpus/PdfObjects.h"

#include "support/PdfBuilder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

// Collects the bodies of PDF objects in memory and writes them out as one file. An object's number
// is its place in m_arrObjects plus one, and m_arrPut records in step with it which bodies have
// arrived. Reserve hands out a number and Put fills it; Add does both at once, and AddStream wraps
// data in a stream body and then takes one of these two ways. Save comes last and refuses a
// document in which a reserved number was left unfilled.
int CPdfObjects::Reserve()
{
    m_arrObjects.emplace_back();
    m_arrPut.push_back(false);
    return static_cast<int>(m_arrObjects.size());
}

// nObject must be a number Reserve gave out, as it is turned into an index unchecked. A second Put
// for the same number replaces the first body.
void CPdfObjects::Put(int nObject, std::string strBody)
{
    const auto i = static_cast<std::size_t>(nObject - 1);
    m_arrObjects[i] = std::move(strBody);
    m_arrPut[i] = true;
}

int CPdfObjects::Add(std::string strBody)
{
    const int n = Reserve();
    Put(n, std::move(strBody));
    return n;
}

int CPdfObjects::AddStream(const std::string& strData, const std::string& strExtra, bool bCompress,
                           int nObject)
{
    // An empty result stands both for "not asked to compress" and for "compression failed". In
    // either case the raw bytes are stored and no /Filter is added here.
    std::string data = bCompress ? Deflated(strData) : std::string();
    std::string dict = strExtra;
    if (data.empty())
        data = strData;
    else
        dict += " /Filter /FlateDecode";
    // /Length counts the bytes as stored, after compression. The newline before endstream is not
    // part of it.
    std::string body = "<< /Length " + std::to_string(data.size()) + " " + dict + " >>\nstream\n";
    body += data;
    body += "\nendstream";
    if (nObject == 0)
        return Add(std::move(body));
    Put(nObject, std::move(body));
    return nObject;
}

std::string CPdfObjects::Deflated(const std::string& strData)
{
    // compressBound gives the worst-case size, so the buffer is large enough beforehand. compress2
    // then sets nOut to the size really used, and the resize below cuts off the rest.
    uLongf nOut = compressBound(static_cast<uLong>(strData.size()));
    std::string data(nOut, '\0');
    if (compress2(reinterpret_cast<Bytef*>(data.data()), &nOut,
                  reinterpret_cast<const Bytef*>(strData.data()), static_cast<uLong>(strData.size()),
                  6) != Z_OK)
        return {};
    data.resize(nOut);
    return data;
}

bool CPdfObjects::Save(const std::string& strPath, int nRoot) const
{
    if (std::find(m_arrPut.begin(), m_arrPut.end(), false) != m_arrPut.end())
        return false;
    std::ofstream out(strPath, std::ios::binary);
    out << CPdfBuilder::Assemble(m_arrObjects, nRoot);
    // Flushed before the state is tested, so that an error in writing the buffered bytes still
    // shows in the result.
    out.flush();
    return static_cast<bool>(out);
}

std::string CPdfObjects::Ref(int nObject)
{
    return std::to_string(nObject) + " 0 R";
}

std::string CPdfObjects::Literal(const std::string& strBytes)
{
    return CPdfBuilder::Literal(strBytes);
}

namespace
{
void AppendUtf16Hex(std::string& s, const std::u32string& strText)
{
    const auto unit = [&s](unsigned u)
    {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%04X", u);
        s += buf;
    };
    for (const char32_t c : strText)
    {
        if (c >= 0x10000)
        {
            // Characters beyond U+FFFF become a surrogate pair. U+1F600 leaves v = 0xF600, whose
            // upper bits give D83D and whose lower ten give DE00.
            const unsigned v = static_cast<unsigned>(c) - 0x10000;
            unit(0xD800 + (v >> 10));
            unit(0xDC00 + (v & 0x3FF));
        }
        else
            unit(static_cast<unsigned>(c));
    }
}
} // namespace

std::string CPdfObjects::Utf16Hex(const std::u32string& strText)
{
    std::string s = "<";
    AppendUtf16Hex(s, strText);
    return s + ">";
}

std::string CPdfObjects::ToUnicodeCMap(const std::vector<std::pair<unsigned, std::u32string>>& arrPairs,
                                       int nBytes)
{
    // Two hexadecimal digits per byte, so one-byte codes get the range <00> to <FF>. The codes
    // below are padded to the same width, 2 * nBytes.
    const std::string low(static_cast<std::size_t>(2 * nBytes), '0');
    const std::string high(static_cast<std::size_t>(2 * nBytes), 'F');
    std::string s = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                    "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                    "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n<" +
                    low + "> <" + high + ">\nendcodespacerange\n";
    // At most 100 entries to a section, as the format asks.
    for (std::size_t i = 0; i < arrPairs.size(); i += 100)
    {
        // The last section takes what is left: 250 pairs make sections of 100, 100 and 50.
        const std::size_t n = std::min<std::size_t>(100, arrPairs.size() - i);
        s += std::to_string(n) + " beginbfchar\n";
        for (std::size_t k = i; k < i + n; ++k)
        {
            char buf[16];
            std::snprintf(buf, sizeof buf, "<%0*X> <", 2 * nBytes, arrPairs[k].first);
            s += buf;
            AppendUtf16Hex(s, arrPairs[k].second);
            s += ">\n";
        }
        s += "endbfchar\n";
    }
    s += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return s;
}
