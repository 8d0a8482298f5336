// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// The words the job and a worker process exchange over their channel. Every message is
// one line of words separated by single spaces and ended by '\n'; a word carries any
// bytes, with '%', space, control characters and bytes above 0x7E written as %XX. A
// "data N" line is followed by N bytes of text.
//
//   job                       worker
//   setup CONFIG ENCODING OPTIONS [LANGUAGES]
//                             ready 1|0            (0: no map for the encoding; OPTIONS: the
//                             text's layout, line ends, page breaks and page box, as
//                             "physical/dos/breaks/crop"; LANGUAGES: recognise scanned pages
//                             in these, "eng+deu")
//   open PATH [PASSWORD]      opened PAGES | refused notvalid|password|nocopy
//   text FIRST LAST           recognising N ... page N ... data N <bytes> ...
//                             done 0|1 DROPPED WITHOUT RECOGNISED 0|1
//                             (1: language support missed; DROPPED: characters the encoding
//                             could not hold; WITHOUT: scanned pages left without text;
//                             RECOGNISED: scanned pages recognised; 1: recognition could
//                             not start)
//   view PATH [PASSWORD]      viewing PAGES 0|1 | refused notvalid|password
//                             (opens the document to be looked at; 0: its text may not
//                             be copied, and a text request for it ends the worker)
//   render PAGE WIDTH HEIGHT  data N <bytes> ... image W H
//                             (the page in colour, fitted into WIDTH x HEIGHT pixels: W x H
//                             pixels of three bytes; 0 0 when it cannot be drawn)
//   losses PAGE               data N <bytes> ... losses COUNT
//                             (where the characters the encoding cannot hold were left out
//                             of the page's text: COUNT lines "OFFSET NUMBER")
//   close                     (no answer)
//
// The worker ends when its channel closes.
class CWorkerProtocol
{
public:
    // The largest number of text bytes in one "data" message.
    static constexpr std::size_t kMaxData = 1 << 16;
    // The longest line either side accepts.
    static constexpr std::size_t kMaxLine = 64 * 1024;

    static std::string Encode(const std::string& strWord);
    // False for a word that is not in the encoded form.
    static bool Decode(const std::string& strWord, std::string& strOut);
    // A message line of the words given, with its '\n'.
    static std::string Line(const std::vector<std::string>& arrWords);
    // The decoded words of a line without its '\n'; false for a malformed line.
    static bool Split(const std::string& strLine, std::vector<std::string>& arrWords);
    // A non-negative number of at most nine digits; false otherwise.
    static bool ToNumber(const std::string& strWord, int& n);
};
