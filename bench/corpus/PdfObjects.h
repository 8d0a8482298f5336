// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>
#include <vector>

// A PDF file written object by object, for documents whose structure matters to what is
// measured (embedded fonts, shared and per-page resources, images): numbered objects given
// as PDF text, Flate-compressed streams and a classic cross-reference table. An object
// number may be reserved first and its body put later, so that pages can refer to fonts
// whose programs are only written once every page is known.
class CPdfObjects
{
public:
    int Reserve();
    void Put(int nObject, std::string strBody);
    int Add(std::string strBody);
    // A stream object holding strData, compressed with FlateDecode unless bCompress is
    // false; strExtra holds further entries of its dictionary. With nObject it fills a
    // reserved number.
    int AddStream(const std::string& strData, const std::string& strExtra = {}, bool bCompress = true,
                  int nObject = 0);
    // strData compressed with FlateDecode, for a stream written many times (AddStream with
    // bCompress false and " /Filter /FlateDecode"); empty when it cannot be compressed.
    static std::string Deflated(const std::string& strData);
    // Writes the file with nRoot as its catalog; false when an object was never put or the
    // file cannot be written.
    bool Save(const std::string& strPath, int nRoot) const;

    // "n 0 R".
    static std::string Ref(int nObject);
    // A literal string of single-byte codes, escaped where needed.
    static std::string Literal(const std::string& strBytes);
    // A hexadecimal string of the code points as UTF-16 big-endian (the plane of the
    // character collections' UTF-16 CMaps).
    static std::string Utf16Hex(const std::u32string& strText);
    // A ToUnicode CMap for (code, text) pairs of nBytes-byte codes.
    static std::string ToUnicodeCMap(const std::vector<std::pair<unsigned, std::u32string>>& arrPairs,
                                     int nBytes);

private:
    std::vector<std::string> m_arrObjects;
    std::vector<bool> m_arrPut;
};
