// SPDX-License-Identifier: GPL-3.0-or-later
#include "SeedDocuments.h"

#include "support/PdfBuilder.h"

#include <QBuffer>
#include <QImage>

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using Documents = std::vector<std::pair<std::string, std::string>>;

// The same bytes on every run.
class CBytes
{
public:
    // Gives the next nCount bytes and moves the state on, so what a caller gets depends on how
    // many bytes were taken before it. A call added or resized early changes the random parts of
    // the documents made after it.
    std::string Next(std::size_t nCount)
    {
        std::string bytes;
        for (std::size_t i = 0; i < nCount; ++i)
        {
            // The multiplication wraps modulo 2^64, as unsigned arithmetic is defined to. The top
            // byte is taken because the low bits of such a generator repeat after short periods.
            m_nState = m_nState * 6364136223846793005ULL + 1442695040888963407ULL;
            bytes += static_cast<char>(m_nState >> 56);
        }
        return bytes;
    }

private:
    std::uint64_t m_nState = 1;
};

// Wraps strData as a PDF stream object. /Length counts the data alone, without the line ends
// around it: "abc" gives /Length 3. Binary data can therefore hold any byte, line ends included.
std::string Stream(const std::string& strDict, const std::string& strData)
{
    return "<< " + strDict + " /Length " + std::to_string(strData.size()) + " >>\nstream\n" + strData +
           "\nendstream";
}

// A one-page document: object 3 the page, 4 its content, and arrObjects from 5 on.
std::string OnePage(const std::string& strResources, const std::string& strContent,
                    const std::vector<std::string>& arrObjects, const std::string& strCatalog = {},
                    const std::string& strPage = {})
{
    // The place in this list is the object number, counted from 1, and the references in the
    // strings are written to match. An object put in before the end shifts the later ones and
    // breaks those references.
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R " + strCatalog + ">>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << " + strResources +
            " >> " + strPage + ">>",
        Stream("", strContent)};
    objects.insert(objects.end(), arrObjects.begin(), arrObjects.end());
    return CPdfBuilder::Assemble(objects);
}

// A page that shows object 5, a picture of nWidth x nHeight whose dictionary ends in
// strDict, with objects 6 on beside it.
std::string PicturePage(int nWidth, int nHeight, const std::string& strDict, const std::string& strData,
                        const std::vector<std::string>& arrMore = {})
{
    std::vector<std::string> objects = {Stream("/Type /XObject /Subtype /Image /Width " +
                                                   std::to_string(nWidth) + " /Height " +
                                                   std::to_string(nHeight) + " " + strDict,
                                               strData)};
    objects.insert(objects.end(), arrMore.begin(), arrMore.end());
    // An image fills the unit square, so the matrix alone sets its size on the page: 300 by 300
    // points with the lower left corner at (100, 300), whatever its pixel count.
    return OnePage("/XObject << /Im 5 0 R >>", "q 300 0 0 300 100 300 cm /Im Do Q", objects);
}

// A gray gradient of nWidth x nHeight, one byte a pixel.
std::string Gradient(int nWidth, int nHeight)
{
    std::string pixels;
    // Rows follow each other without padding, as 8-bit gray samples need. The sum may pass 255 and
    // wraps: in a 16 x 16 picture the last pixel is 239 + 105 = 344, stored as 88.
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            pixels += static_cast<char>((x * 255 / nWidth + y * 7) & 0xFF);
    return pixels;
}

// Compresses into the zlib format that /FlateDecode reads. The buffer starts at the largest size
// zlib may need; compress2 puts the size it used into nSize, and the string is cut to that.
std::string Deflate(const std::string& strData)
{
    uLongf nSize = compressBound(static_cast<uLong>(strData.size()));
    std::string out(nSize, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &nSize, reinterpret_cast<const Bytef*>(strData.data()),
              static_cast<uLong>(strData.size()), 9);
    out.resize(nSize);
    return out;
}

std::string AsciiHex(const std::string& strData)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The byte is read as unsigned so that the shift gives an index from 0 to 15; a negative char
    // would index before the table. 0xAB becomes "AB", and the '>' after the loop marks the end of
    // the data.
    for (const unsigned char c : strData)
        out += std::string{kHex[c >> 4], kHex[c & 0xF]};
    return out + ">";
}

// Writes four bytes as five base-85 digits from '!' on. A last group of n bytes is filled up with
// zeros and cut to n + 1 digits, from which a decoder knows how many bytes were meant: the single
// byte 'A' becomes "5l". The "~>" ends the data.
std::string Ascii85(const std::string& strData)
{
    std::string out;
    for (std::size_t i = 0; i < strData.size(); i += 4)
    {
        const std::size_t n = std::min<std::size_t>(4, strData.size() - i);
        std::uint32_t v = 0;
        for (std::size_t j = 0; j < 4; ++j)
            v = v << 8 | (j < n ? static_cast<unsigned char>(strData[i + j]) : 0);
        // The short form 'z' stands for four zero bytes. A shorter group of zeros must be written
        // out as digits, or it would decode to four bytes.
        if (v == 0 && n == 4)
        {
            out += 'z';
            continue;
        }
        char group[5];
        // Dividing gives the lowest digit first, so the group is filled from its end.
        for (int j = 4; j >= 0; --j, v /= 85)
            group[j] = static_cast<char>('!' + v % 85);
        out.append(group, n + 1);
    }
    return out + "~>";
}

// Literal runs only, as the format allows.
std::string RunLength(const std::string& strData)
{
    std::string out;
    for (std::size_t i = 0; i < strData.size(); i += 128)
    {
        // A length byte from 0 to 127 announces one literal byte more than its value, which is why
        // a run stops at 128 bytes: 200 bytes become runs of 128 and 72 behind the length bytes
        // 127 and 71. The closing 128 is the end mark, not a length.
        const std::size_t n = std::min<std::size_t>(128, strData.size() - i);
        out += static_cast<char>(n - 1);
        out += strData.substr(i, n);
    }
    return out + static_cast<char>(128);
}

// Nine-bit codes of single bytes, with a clear code before the table would grow wider.
std::string Lzw(const std::string& strData)
{
    std::string out;
    std::uint32_t nBits = 0;
    int nCount = 0;
    // Packs codes with the highest bit first. At most 7 bits wait between calls, so 16 are in use
    // after a code is added; older bits that run out of the top of nBits have been written
    // already.
    const auto put = [&](unsigned nCode)
    {
        nBits = nBits << 9 | nCode;
        nCount += 9;
        while (nCount >= 8)
        {
            out += static_cast<char>(nBits >> (nCount - 8));
            nCount -= 8;
        }
    };
    put(256);
    for (std::size_t i = 0; i < strData.size(); ++i)
    {
        // A decoder adds a table entry for each code after the first one behind a clear, from 258
        // on. With 200 codes it gets to 456, below the 511 at which codes would become ten bits
        // wide. A 256-byte picture is cleared once on the way, before byte 200.
        if (i > 0 && i % 200 == 0)
            put(256);
        put(static_cast<unsigned char>(strData[i]));
    }
    put(257);
    // Fills the last byte up with zero bits. For 256 bytes there are 259 codes, with the two
    // clears and the end code, or 2331 bits: 291 whole bytes and 3 bits, moved up by 5.
    if (nCount > 0)
        out += static_cast<char>(nBits << (8 - nCount));
    return out;
}

// A 32 x 32 JPEG in gray or colour. The picture dictionary that goes with it has to name the same
// size and the matching colour space, since PicturePage takes both from its caller.
std::string Jpeg(bool bColour)
{
    QImage image(32, 32, bColour ? QImage::Format_RGB32 : QImage::Format_Grayscale8);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            image.setPixel(x, y, bColour ? qRgb(x * 8, y * 8, 128) : qRgb(x * 8, x * 8, x * 8));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 80);
    return bytes.toStdString();
}

// Highest byte first, the order JBIG2 fields are stored in: 64 gives the bytes 0, 0, 0, 64. The
// list of chars keeps the zero bytes, where a C string would end at the first.
std::string Be32(std::uint32_t n)
{
    return {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
            static_cast<char>(n)};
}

std::string Be16(std::uint16_t n)
{
    return {static_cast<char>(n >> 8), static_cast<char>(n)};
}

// A segment of a JBIG2 stream as a PDF file embeds it: number, type, the segments it
// refers to, its page, then its data with its length.
std::string Segment(std::uint32_t nNumber, int nType, const std::string& strReferred,
                    const std::string& strData)
{
    // The count of referred segments sits in the top three bits of its byte, so one reference
    // gives 0x20; this short form holds at most four. References are one byte each, which suits
    // the small segment numbers used here. The page is 1 throughout, the page that the page
    // information segment describes.
    return Be32(nNumber) + static_cast<char>(nType) + static_cast<char>(strReferred.size() << 5) +
           strReferred + static_cast<char>(1) + Be32(static_cast<std::uint32_t>(strData.size())) + strData;
}

// The 17 bytes that open a region's data: width, height, its place at the top left corner of the
// page, and a flags byte. The flags are added as the char '\0', because the literal "\0" would add
// nothing.
std::string RegionInfo(std::uint32_t nWidth, std::uint32_t nHeight)
{
    return Be32(nWidth) + Be32(nHeight) + Be32(0) + Be32(0) + '\0';
}

// The four adaptive template pixels of template 0, as the format's defaults place them.
const std::string kAt = {3, -1, -3, -1, 2, -2, -2, -2};

Documents JbigDocuments(CBytes& rnd)
{
    // Put before the segments of each document below: a page of 64 x 64 pixels, the size that
    // PicturePage is given too.
    const std::string pageInfo = Segment(0, 48, "", Be32(64) + Be32(64) + Be32(0) + Be32(0) + '\0' + Be16(0));
    const std::string dict = "/ColorSpace /DeviceGray /BitsPerComponent 1 /Filter /JBIG2Decode /DecodeParms "
                             "<< /JBIG2Globals 6 0 R >>";
    // The globals go in as the first extra object, number 6, which /JBIG2Globals in dict refers
    // to. Empty globals still make a stream, so that the reference leads somewhere.
    const auto document = [&](const std::string& strGlobals, const std::string& strSegments)
    { return PicturePage(64, 64, dict, pageInfo + strSegments, {Stream("", strGlobals)}); };
    // The headers are laid out by hand and the coded data after them is random, so that decoding
    // starts from a header that reads properly. References between segments are by number: the
    // '\2' of the text and halftone regions names segment 2, their symbols or patterns, and must
    // change with it.
    return {
        {"jbig2-generic.pdf",
         document("", Segment(1, 38, "", RegionInfo(64, 64) + '\0' + kAt + rnd.Next(300) + "\xFF\xAC"))},
        {"jbig2-generic-mmr.pdf",
         document("",
                  Segment(1, 38, "", RegionInfo(64, 64) + '\1' + std::string(64, '\xFF') + rnd.Next(40)))},
        // Symbols in the globals, set by a text region, then refined.
        {"jbig2-text.pdf",
         document(Segment(2, 0, "", Be16(0) + kAt + Be32(4) + Be32(4) + rnd.Next(400)),
                  Segment(3, 6, std::string(1, '\2'),
                          RegionInfo(64, 64) + Be16(0x0010) + Be32(6) + rnd.Next(300)) +
                      Segment(4, 42, "",
                              RegionInfo(64, 64) + '\0' + std::string{-1, -1, -1, -1} + rnd.Next(200)))},
        // A halftone region of patterns.
        {"jbig2-halftone.pdf",
         document("", Segment(2, 16, "", std::string{0, 4, 4} + Be32(3) + rnd.Next(200)) +
                          Segment(3, 22, std::string(1, '\2'),
                                  RegionInfo(64, 64) + '\0' + Be32(16) + Be32(16) + Be32(0) + Be32(0) +
                                      Be16(1024) + Be16(0) + rnd.Next(300)))},
    };
}

Documents PictureDocuments(CBytes& rnd)
{
    const std::string gray = Gradient(16, 16);
    const std::string rows = [&]
    {
        // Each row behind its PNG filter byte, every filter in turn.
        std::string s;
        // Makes rows of 17 bytes, with filter numbers 0 to 4 repeating; row 7 gets 2. The gray
        // bytes behind them are not filtered to match, so decoding gives other pixels than the
        // gradient, but runs each filter.
        for (int y = 0; y < 16; ++y)
            s += static_cast<char>(y % 5) + gray.substr(static_cast<std::size_t>(y) * 16, 16);
        return s;
    }();
    const std::string g = "/ColorSpace /DeviceGray /BitsPerComponent 8 ";
    // Where the samples are not compressed, the count of random bytes follows from the dictionary:
    // 8 x 8 pixels of three 16-bit colours need 8 * 8 * 6 = 384 bytes, and 16 pixels of 2 bits
    // need 4 bytes a row, 64 in all. Change size, depth and count together. Filters are listed in
    // the order of decoding, so the chained picture is deflated first and written in base 85 after
    // that. Object 6, where a dictionary names it, is the extra stream given last.
    return {
        {"picture-hex.pdf", PicturePage(16, 16, g + "/Filter /ASCIIHexDecode", AsciiHex(gray))},
        {"picture-a85.pdf", PicturePage(16, 16, g + "/Filter /ASCII85Decode", Ascii85(gray))},
        {"picture-runlength.pdf", PicturePage(16, 16, g + "/Filter /RunLengthDecode", RunLength(gray))},
        {"picture-lzw.pdf",
         PicturePage(16, 16, g + "/Filter /LZWDecode /DecodeParms << /EarlyChange 1 >>", Lzw(gray))},
        {"picture-chain.pdf",
         PicturePage(16, 16, g + "/Filter [/ASCII85Decode /FlateDecode]", Ascii85(Deflate(gray)))},
        {"picture-png.pdf",
         PicturePage(16, 16,
                     g + "/Filter /FlateDecode /DecodeParms << /Predictor 15 /Columns 16 /Colors 1 >>",
                     Deflate(rows))},
        {"picture-tiff.pdf",
         PicturePage(16, 16, g + "/Filter /FlateDecode /DecodeParms << /Predictor 2 /Columns 16 /Colors 1 >>",
                     Deflate(gray))},
        {"picture-ccitt-g4.pdf", PicturePage(64, 64,
                                             "/ImageMask true /Decode [1 0] /Filter /CCITTFaxDecode "
                                             "/DecodeParms << /K -1 /Columns 64 /Rows 64 >>",
                                             std::string(56, '\xFF') + rnd.Next(40))},
        {"picture-ccitt-mh.pdf",
         PicturePage(
             64, 64,
             "/ColorSpace /DeviceGray /BitsPerComponent 1 /Filter /CCITTFaxDecode /DecodeParms << /K 0 "
             "/Columns 64 /EncodedByteAlign true /BlackIs1 true >>",
             rnd.Next(200))},
        {"picture-ccitt-mixed.pdf",
         PicturePage(
             64, 64,
             "/ColorSpace /DeviceGray /BitsPerComponent 1 /Filter /CCITTFaxDecode /DecodeParms << /K 2 "
             "/Columns 64 /EndOfLine true /EndOfBlock false >>",
             rnd.Next(200))},
        {"picture-dct-gray.pdf", PicturePage(32, 32, g + "/Filter /DCTDecode", Jpeg(false))},
        {"picture-dct-rgb.pdf", PicturePage(32, 32,
                                            "/ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode "
                                            "/DecodeParms << /ColorTransform 1 >>",
                                            Jpeg(true))},
        {"picture-16bit.pdf",
         PicturePage(8, 8, "/ColorSpace /DeviceRGB /BitsPerComponent 16", rnd.Next(8 * 8 * 6))},
        {"picture-indexed.pdf",
         PicturePage(16, 16,
                     "/ColorSpace [/Indexed /DeviceRGB 3 <FF000000FF000000FFFFFF00>] /BitsPerComponent 2",
                     rnd.Next(64))},
        {"picture-lab.pdf",
         PicturePage(8, 8,
                     "/ColorSpace [/Lab << /WhitePoint [0.9505 1 1.089] /Range [-100 100 -100 100] >>] "
                     "/BitsPerComponent 8 /Decode [0 100 -100 100 -100 100]",
                     rnd.Next(8 * 8 * 3))},
        {"picture-icc.pdf",
         PicturePage(8, 8, "/ColorSpace [/ICCBased 6 0 R] /BitsPerComponent 8", rnd.Next(8 * 8 * 3),
                     {Stream("/N 3 /Alternate /DeviceRGB", rnd.Next(128))})},
        {"picture-cmyk-masked.pdf",
         PicturePage(
             8, 8, "/ColorSpace /DeviceCMYK /BitsPerComponent 8 /Mask [0 128 0 255 0 255 0 255] /SMask 6 0 R",
             rnd.Next(8 * 8 * 4),
             {Stream("/Type /XObject /Subtype /Image /Width 8 /Height 8 /ColorSpace /DeviceGray "
                     "/BitsPerComponent 8 /Matte [0 0 0 0]",
                     rnd.Next(64))})},
    };
}

Documents DrawingDocuments(CBytes& rnd)
{
    const std::string pointsRgb = [&]
    {
        // Free-form triangles: flag, x and y in 16 bits, red, green, blue.
        std::string s;
        // Each corner takes 8 bytes: one of flag, four of position, three of colour. Flag 0 starts
        // a new triangle. Positions are fractions of 65535 that /Decode spreads over the page, so
        // x = 60000 lands near 560 of 612 points.
        for (const auto& [x, y] :
             std::vector<std::pair<int, int>>{{0, 0}, {60000, 0}, {0, 60000}, {60000, 60000}})
            s += std::string(1, '\0') + Be16(static_cast<std::uint16_t>(x)) +
                 Be16(static_cast<std::uint16_t>(y)) + rnd.Next(3);
        return s;
    }();
    // Shared by shading types 4, 6 and 7. The bit widths have to agree with how pointsRgb is
    // packed and with the byte counts of the patches below.
    const std::string mesh =
        "/ColorSpace /DeviceRGB /BitsPerCoordinate 16 /BitsPerComponent 8 /BitsPerFlag 8 "
        "/Decode [0 612 0 792 0 1 0 1 0 1]";
    // Objects 5 to 11 are the shadings S1 to S7, and 12 and 13 the functions of S1 and S3. The sh
    // operator paints all of the clip area, so the first four get a rectangle each, undone by Q.
    // Type 5 has no flags, hence the pieces of 7 bytes cut from pointsRgb. A patch with flag 0
    // carries all its points and four colours: 12 points make 24 * 2 + 12 bytes, 16 points 32 * 2
    // + 12. Function 13 turns 0.25 into 0.5 and 0.75 into 0.25.
    const std::string shadings = OnePage(
        "/Shading << /S1 5 0 R /S2 6 0 R /S3 7 0 R /S4 8 0 R /S5 9 0 R /S6 10 0 R /S7 11 0 R >>",
        "q 0 0 100 100 re W n /S1 sh Q q 100 0 100 100 re W n /S2 sh Q q 200 0 100 100 re W n /S3 sh Q "
        "q 0 100 300 300 re W n /S4 sh Q q /S5 sh Q q /S6 sh Q q /S7 sh Q",
        {
            "<< /ShadingType 1 /ColorSpace /DeviceRGB /Domain [0 1 0 1] /Matrix [100 0 0 100 0 0]"
            " /Function 12 0 R >>",
            "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [100 0 200 0] /Extend [true true]"
            " /Function << /FunctionType 3 /Domain [0 1] /Bounds [0.5] /Encode [0 1 0 1] /Functions ["
            "<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 1 0] /N 1 >>"
            " << /FunctionType 2 /Domain [0 1] /C0 [0 1 0] /C1 [0 0 1] /N 2 >>] >> >>",
            "<< /ShadingType 3 /ColorSpace /DeviceGray /Coords [250 50 5 250 50 50]"
            " /Function 13 0 R >>",
            Stream("/ShadingType 4 " + mesh, pointsRgb),
            Stream("/ShadingType 5 /VerticesPerRow 2 /ColorSpace /DeviceRGB /BitsPerCoordinate 16 "
                   "/BitsPerComponent 8 /Decode [0 612 0 792 0 1 0 1 0 1]",
                   pointsRgb.substr(1, 7) + pointsRgb.substr(9, 7) + pointsRgb.substr(17, 7) +
                       pointsRgb.substr(25, 7)),
            Stream("/ShadingType 6 " + mesh, std::string(1, '\0') + rnd.Next(24 * 2 + 12)),
            Stream("/ShadingType 7 " + mesh, std::string(1, '\0') + rnd.Next(32 * 2 + 12)),
            Stream("/FunctionType 0 /Domain [0 1 0 1] /Range [0 1 0 1 0 1] /Size [2 2] /BitsPerSample 8"
                   " /Order 3",
                   rnd.Next(12)),
            Stream("/FunctionType 4 /Domain [0 1] /Range [0 1]",
                   "{ dup 0.5 gt { 1 exch sub } { 2 mul } ifelse dup mul sqrt abs 1 2 copy gt { exch } if "
                   "pop }"),
        });
    // Objects 5 to 8 are the colour spaces and patterns, 9 the function of DeviceN and 10 that of
    // Separation. Both functions must leave four values for /DeviceCMYK: 0.7 gives 0.35, 0.14, 0,
    // 0.7, and the pair 0.2, 0.9 gives 0, 0.55, 0.1, 0.55. The rest of the content sets dashes,
    // caps and joins, draws curves in their three forms, and fills and clips by the even-odd rule.
    const std::string colours = OnePage(
        "/ColorSpace << /Sep 5 0 R /DN 6 0 R /Ix [/Indexed /DeviceRGB 1 <FF0000 0000FF>] >>"
        " /Pattern << /Tile 7 0 R /Shade 8 0 R >>",
        "/Sep cs 0.7 scn 50 50 100 100 re f /DN cs 0.2 0.9 scn 200 50 100 100 re f"
        " /Ix cs 1 scn 350 50 100 100 re f /Pattern cs /Tile scn 50 200 200 200 re f"
        " /Shade scn 300 200 200 200 re f 0.5 0.2 0.1 0.3 k 0 0 1 RG 4 w [6 3] 0 d 1 J 2 j"
        " 50 500 m 150 600 250 500 350 600 c 400 500 l 450 550 500 500 v 500 550 550 600 y S"
        " 50 650 100 100 re 75 675 50 50 re f* 200 650 100 100 re W* n 0 g 200 650 50 50 re f",
        {
            "[/Separation /Spot /DeviceCMYK 10 0 R]",
            "[/DeviceN [/Cyan /Spot] /DeviceCMYK 9 0 R << /Colorants << /Spot 5 0 R >> >>]",
            Stream("/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 12"
                   " /YStep 12 /Resources << >>",
                   "1 0 0 rg 0 0 5 5 re f 0 0 1 rg 5 5 5 5 re f"),
            "<< /Type /Pattern /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceRGB"
            " /Coords [300 0 500 0] /Function << /FunctionType 2 /Domain [0 1] /C0 [1 1 0] /C1 [0 1 1] /N 1 "
            ">> >> >>",
            Stream("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1 0 1]",
                   "{ 2 copy add 2 div 3 1 roll exch 0.5 mul exch 0 4 1 roll pop 1 index }"),
            Stream("/FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1 0 1]",
                   "{ dup 0.5 mul exch dup 0.2 mul exch 0 exch }"),
        });
    // G2 reaches object 8 as its soft mask: the brightness of that form decides how much of the
    // group Grp shows. The blue rectangle comes after the last Q, so it is painted without either
    // graphics state.
    const std::string transparency = OnePage(
        "/ExtGState << /G1 5 0 R /G2 6 0 R >> /XObject << /Grp 7 0 R >>",
        "q /G1 gs 1 0 0 rg 50 50 300 300 re f Q q /G2 gs /Grp Do Q 0 0 1 rg 100 100 200 200 re f",
        {
            "<< /Type /ExtGState /CA 0.5 /ca 0.4 /BM /Multiply /LW 3 /SA true >>",
            "<< /Type /ExtGState /BM [/Screen /Normal] /SMask << /S /Luminosity /BC [0.5] /G 8 0 R >> >>",
            Stream(
                "/Type /XObject /Subtype /Form /BBox [0 0 400 400] /Group << /S /Transparency /CS /DeviceRGB"
                " /I true /K true >>",
                "0 1 0 rg 150 150 200 200 re f"),
            Stream("/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Group << /S /Transparency /CS "
                   "/DeviceGray >>",
                   "0.8 g 0 0 300 300 re f"),
        });
    return {{"draw-shadings.pdf", shadings},
            {"draw-colours.pdf", colours},
            {"draw-transparency.pdf", transparency}};
}

// One page with text and what is read with it: a form field and a note that need the
// engine to make their appearance, a form, a Type 3 font, an outline and page labels.
std::string FeaturesDocument()
{
    // References count from object 5, the font: 8 and 9 are the field and the note, 10 and 11 the
    // glyphs, 12 and 13 the outline and its entry. The field is named both in /Annots, as part of
    // the page, and in /Fields, as part of the form. In the Type 3 font, codes 97 and 98 select
    // the glyphs a and b; a width of 1000 times 0.001 at size 20 moves on by 20 points.
    return OnePage(
        "/Font << /F1 5 0 R /T3 6 0 R >> /XObject << /Fm 7 0 R >>",
        "BT /F1 12 Tf 72 700 Td (Features of one page) Tj ET\n"
        "q 1 0 0 1 72 560 cm /Fm Do Q\n"
        "BT /T3 20 Tf 72 400 Td (abba) Tj ET\n"
        "BT /F1 10 Tf 1 0 0 1 72 350 Tm 12 TL [(Kerned) -250 (words)] TJ T* (next line) ' 2 Tr 3 Ts "
        "110 Tz 1 Tc 2 Tw 0 -14 TD (spaced) Tj ET",
        {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
         "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0]"
         " /CharProcs << /a 10 0 R /b 11 0 R >> /Encoding << /Type /Encoding /Differences [97 /a /b] >>"
         " /FirstChar 97 /LastChar 98 /Widths [1000 1000] /Resources << >> >>",
         Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 50] /Resources << /Font << /F1 5 0 R >> >>",
                "BT /F1 9 Tf 10 10 Td (Text of a form) Tj ET"),
         "<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /V (A field value) /DA (/Helv 12 Tf 0 g)"
         " /Rect [72 300 300 320] /P 3 0 R /F 4 /MK << /BG [1 1 0] /BC [0 0 1] >> >>",
         "<< /Type /Annot /Subtype /FreeText /Rect [72 200 300 250] /Contents (A note on the page)"
         " /DA (/Helv 10 Tf 0 0 1 rg) /F 4 >>",
         Stream("", "1000 0 0 0 1000 1000 d1 0 0 1000 1000 re f"),
         Stream("", "1000 0 d0 0 0 m 1000 1000 l S"),
         "<< /Type /Outlines /First 13 0 R /Last 13 0 R /Count 1 >>",
         "<< /Title (Chapter one) /Parent 12 0 R /Dest [3 0 R /XYZ 0 792 0] >>"},
        "/Outlines 12 0 R /PageLabels << /Nums [0 << /S /r /P (p-) >>] >> /AcroForm << /Fields [8 0 R]"
        " /DA (/Helv 0 Tf 0 g) /DR << /Font << /Helv 5 0 R >> >> /NeedAppearances true >> ",
        "/Annots [8 0 R 9 0 R] ");
}
} // namespace

// Puts the documents of the makers above into one list. The seed maker saves them under their
// names in one folder, beside the test and benchmark documents, so a name used twice would leave
// just the later document.
std::vector<std::pair<std::string, std::string>> SeedDocuments::Make()
{
    CBytes rnd;
    Documents documents = {{"features.pdf", FeaturesDocument()}};
    // The three makers share one generator, and a braced list is evaluated from left to right, so
    // their order is part of the result: a picture that takes more random bytes changes the
    // drawings after it.
    for (Documents more : {JbigDocuments(rnd), PictureDocuments(rnd), DrawingDocuments(rnd)})
        documents.insert(documents.end(), more.begin(), more.end());
    return documents;
}
