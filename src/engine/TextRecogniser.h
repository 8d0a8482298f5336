// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/GrayImage.h"
#include "engine/RecognisedLayout.h"

#include <memory>
#include <string>
#include <vector>

namespace tesseract
{
class TessBaseAPI;
}

// Reads the text of a page picture with the recognition engine, in the languages given
// ("eng", "eng+deu"). The engine is started at the first picture, so a run that meets no
// scanned page pays nothing for it. One per thread.
class CTextRecogniser
{
public:
    explicit CTextRecogniser(std::string strLanguages);
    ~CTextRecogniser();
    CTextRecogniser(const CTextRecogniser&) = delete;
    CTextRecogniser& operator=(const CTextRecogniser&) = delete;

    // Starts the engine if it has not started; false when its data cannot be loaded (it
    // is then not tried again).
    bool Start();
    // A page turned sideways or upside down is turned upright first (see DetectTurn), the
    // words of arrLayer with it. The lines of text on the picture, top to bottom, each laid out in columns as
    // the words stand on the page (bInOrder: in the order the recogniser read them, each line's words joined
    // by a space); empty when nothing was read or the engine cannot start. arrLayer: words of the page's text
    // layer in the picture's pixels, laid out with the words read (in reading order each of their lines goes
    // before the first line read below it). Nothing comes back when the recogniser read no word, whatever
    // arrLayer holds.
    std::vector<std::u32string> Recognise(const CGrayImage& image, bool bInOrder = false,
                                          const std::vector<CRecognisedWord>& arrLayer = {});
    // True once the engine was started and could not load its data.
    bool HasFailed() const { return m_bFailed; }
    // How far the text of the picture is turned clockwise from upright (0, 90, 180 or 270),
    // by the engine's orientation detection; 0 when it cannot tell or its data
    // (osd.traineddata) is not installed.
    int DetectTurn(const CGrayImage& image);

    // The least confidence of the orientation detection for a page to be turned.
    static constexpr float kMinTurnConfidence = 2.0f;

    // The least skew, in radians, for which the word boxes of a page are straightened.
    static constexpr double kMinSkew = 0.1 * 3.14159265358979 / 180.0;

private:
    // The angle, in radians, by which the lines of the page last recognised run askew: the
    // median of its blocks' as the recogniser measured them.
    double PageSkew();
    // Turns the word boxes of a page read askew so that its lines run level, about the
    // picture's centre, before the words are laid out in lines.
    void Straighten(std::vector<CRecognisedWord>& arrWords, int nWidth, int nHeight);

    std::string m_strLanguages;
    std::unique_ptr<tesseract::TessBaseAPI> m_pApi;
    std::unique_ptr<tesseract::TessBaseAPI> m_pOrientation; // started at the first picture
    bool m_bOrientationTried = false;
    bool m_bStarted = false;
    bool m_bFailed = false;
};
