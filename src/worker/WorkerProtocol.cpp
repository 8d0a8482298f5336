// SPDX-License-Identifier: GPL-3.0-or-later
#include "worker/WorkerProtocol.h"

namespace
{
// Turns words into the channel's one-line form and back. Line encodes each word and joins them
// with single spaces; Split cuts at those spaces before it decodes, so a space inside a word
// cannot pass for a separator. Encode and Decode agree on which bytes must be escaped, so Split
// takes back what Line wrote for one or more words, once the '\n' is off. Nothing is kept between
// calls.
constexpr char kHex[] = "0123456789ABCDEF";

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

std::string CWorkerProtocol::Encode(const std::string& strWord)
{
    std::string out;
    out.reserve(strWord.size());
    for (const char c : strWord)
    {
        // Unsigned, so that a byte such as 0xE9 gives the table indexes 14 and 9 and not negative
        // ones.
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b >= 0x7F || b == '%')
        {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        }
        else
            out += c;
    }
    // An empty word still takes its place between the spaces.
    return out.empty() ? std::string("%") : out;
}

bool CWorkerProtocol::Decode(const std::string& strWord, std::string& strOut)
{
    strOut.clear();
    if (strWord == "%")
        return true;
    for (std::size_t i = 0; i < strWord.size(); ++i)
    {
        const auto b = static_cast<unsigned char>(strWord[i]);
        if (b <= 0x20 || b >= 0x7F)
            return false;
        if (b != '%')
        {
            strOut += strWord[i];
            continue;
        }
        // Two digits must follow: "%4" has i = 0 and size 2, and 0 + 2 >= 2 refuses it.
        if (i + 2 >= strWord.size())
            return false;
        const int hi = HexValue(strWord[i + 1]);
        const int lo = HexValue(strWord[i + 2]);
        if (hi < 0 || lo < 0)
            return false;
        strOut += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

std::string CWorkerProtocol::Line(const std::vector<std::string>& arrWords)
{
    std::string line;
    for (std::size_t i = 0; i < arrWords.size(); ++i)
    {
        if (i)
            line += ' ';
        line += Encode(arrWords[i]);
    }
    return line + '\n';
}

bool CWorkerProtocol::Split(const std::string& strLine, std::vector<std::string>& arrWords)
{
    arrWords.clear();
    if (strLine.empty())
        return false;
    std::size_t nStart = 0;
    while (true)
    {
        const std::size_t nEnd = strLine.find(' ', nStart);
        // For the last word nEnd is npos; the count is then huge and substr stops at the end of
        // the line.
        const std::string encoded = strLine.substr(nStart, nEnd - nStart);
        std::string word;
        // Two spaces, or a space at either end, leave an empty piece: not a line of ours.
        if (encoded.empty() || !Decode(encoded, word))
            return false;
        arrWords.push_back(std::move(word));
        if (nEnd == std::string::npos)
            return true;
        nStart = nEnd + 1;
    }
}

bool CWorkerProtocol::ToNumber(const std::string& strWord, int& n)
{
    // Nine digits give at most 999999999, which fits a 32-bit int, so the sum below cannot
    // overflow.
    if (strWord.empty() || strWord.size() > 9)
        return false;
    n = 0;
    for (const char c : strWord)
    {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
    }
    return true;
}
