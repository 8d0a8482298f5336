// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/KCBusyProgressCtrl.h"

#include <QImage>
#include <QPalette>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <thread>
#include <vector>

// Shows colours readably in failure messages.
static void PrintTo(const QColor& cr, std::ostream* pOut)
{
    *pOut << cr.name().toStdString();
}

namespace
{
using EMode = CKCBusyProgressCtrl::EMode;
using EBusyStyle = CKCBusyProgressCtrl::EBusyStyle;
using EFillStyle = CKCBusyProgressCtrl::EFillStyle;

// The configuration the progress dialog gives its indicator.
void ConfigureLikeProgressDialog(CKCBusyProgressCtrl& ctrl)
{
    // The fill style set further down is taken in busy mode only, so a test that wants progress
    // mode calls this first and changes the mode afterwards.
    ctrl.SetInterval(250);
    ctrl.SetRange(-100, 100);
    ctrl.SetGap(1);
    ctrl.SetBlockCount(20);
    ctrl.SetSubSteps(5);
    ctrl.SetFillStyle(EFillStyle::SingleBlock);
    ctrl.SetBusyStyle(EBusyStyle::Bounce);
}

// Steps the control by hand, without its animation, and returns the position after each step. The
// starting position is not in the result, so expected lists begin with the first position reached.
std::vector<int> Advance(CKCBusyProgressCtrl& ctrl, int nSteps)
{
    std::vector<int> positions;
    for (int i = 0; i < nSteps; ++i)
    {
        ctrl.AdvanceOneStep();
        positions.push_back(ctrl.GetPosition());
    }
    return positions;
}

// The QColor made from a QRgb is always opaque, so comparisons here are of red, green and blue
// only.
QColor PixelAt(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

// For blocks laid out every nPitch pixels with nBlockWidth pixels each: how many pixels of the
// inside of each block, along the middle row, have the lit colour.
std::vector<int> LitPixelsPerBlock(CKCBusyProgressCtrl& ctrl, int nBlocks, int nPitch, int nBlockWidth)
{
    // grab() paints the widget at once into a pixmap, so the control need not be shown first.
    const QImage image = ctrl.grab().toImage();
    std::vector<int> lit;
    const int y = image.height() / 2;
    for (int i = 0; i < nBlocks; ++i)
    {
        int nLit = 0;
        // The first and last pixel of each block are its border and are left out: a block 19
        // pixels wide counts at most 17, one 9 pixels wide at most 7.
        for (int x = i * nPitch + 1; x < i * nPitch + nBlockWidth - 1; ++x)
            nLit += PixelAt(image, x, y) == ctrl.GetLitBlockColor() ? 1 : 0;
        lit.push_back(nLit);
    }
    return lit;
}

// One row of the sequence table: the settings for a fresh control and the positions it must then
// pass through.
struct SSequenceCase
{
    const char* pszName;
    EBusyStyle eBusyStyle;
    EFillStyle eFillStyle;
    int nBlocks;
    int nSubSteps;
    std::optional<int> nStart; // none: the position the styles start from
    // The positions after each step, without the start; its length also decides how many steps are
    // run.
    std::vector<int> expected;
};
} // namespace

TEST(BusyProgressCtrl, DialogSettingsBounceTheBlockBetweenBothEnds)
{
    CKCBusyProgressCtrl ctrl;
    ConfigureLikeProgressDialog(ctrl);
    ctrl.ResetPosition();
    ASSERT_EQ(ctrl.GetPosition(), 0);

    // 19 steps up, 19 down and one up again make 39. Each end is visited once per turn, so 19 is
    // followed by 18 and 0 by 1, with no repeated position.
    std::vector<int> expected;
    for (int n = 1; n <= 19; ++n)
        expected.push_back(n);
    for (int n = 18; n >= 0; --n)
        expected.push_back(n);
    expected.push_back(1);
    EXPECT_EQ(Advance(ctrl, static_cast<int>(expected.size())), expected);
}

TEST(BusyProgressCtrl, PositionSequencesOfTheBusyStyles)
{
    constexpr auto kBounce = EBusyStyle::Bounce;
    constexpr auto kForward = EBusyStyle::Forward;
    constexpr auto kBackward = EBusyStyle::Backward;
    constexpr auto kSingle = EFillStyle::SingleBlock;
    constexpr auto kRun = EFillStyle::GrowingRun;
    // A single block moves over the block numbers, 0 to 19 for twenty blocks, while a growing run
    // moves over blocks times sub-steps, here 4 * 2 = 8 positions, 0 to 7. With only one block the
    // bounce still alternates between 1 and 0. A start outside the row goes to the end where the
    // style enters: 25 forward gives 0, and -3 backward gives 19.
    const std::vector<SSequenceCase> cases = {
        {"bounce turns at the last block", kBounce, kSingle, 20, 5, 17, {18, 19, 18, 17}},
        {"bounce on a single block", kBounce, kSingle, 1, 5, {}, {1, 0, 1, 0}},
        {"forward wraps to the start", kForward, kSingle, 20, 5, 17, {18, 19, 0, 1}},
        {"backward wraps to the end", kBackward, kSingle, 20, 5, 2, {1, 0, 19, 18}},
        {"backward starts past the end", kBackward, kSingle, 20, 5, {}, {19, 18}},
        {"forward from outside the row", kForward, kSingle, 20, 5, 25, {0, 1}},
        {"backward from outside the row", kBackward, kSingle, 20, 5, -3, {19, 18}},
        {"growing run bounces over the cycle", kBounce, kRun, 4, 2, 6, {7, 6, 5}},
        {"growing run wraps forward", kForward, kRun, 4, 2, 6, {7, 0, 1}},
        {"growing run starts backward at the end", kBackward, kRun, 4, 2, {}, {7, 6}},
    };
    for (const SSequenceCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // A new control for each row, so that no direction or position is carried over from the
        // row before.
        CKCBusyProgressCtrl ctrl;
        ctrl.SetBlockCount(c.nBlocks);
        ctrl.SetSubSteps(c.nSubSteps);
        ctrl.SetFillStyle(c.eFillStyle);
        ctrl.SetBusyStyle(c.eBusyStyle);
        // The starting position depends on the styles, so the reset comes after them; a start
        // given by the row is set last, or the reset would replace it.
        ctrl.ResetPosition();
        if (c.nStart)
            ctrl.SetPosition(*c.nStart);
        EXPECT_EQ(Advance(ctrl, static_cast<int>(c.expected.size())), c.expected);
    }
}

TEST(BusyProgressCtrl, ModeChangesSetTheDirection)
{
    CKCBusyProgressCtrl ctrl;
    ctrl.SetBlockCount(20);
    // 99 lies outside the twenty blocks, but it is kept through the style and mode changes below,
    // which is why progress mode goes on with 100.
    ctrl.SetPosition(99);
    ctrl.SetBusyStyle(EBusyStyle::Backward);
    ASSERT_EQ(ctrl.GetStep(), -1);

    // Progress mode counts upwards without wrapping.
    ctrl.SetMode(EMode::Progress);
    EXPECT_EQ(ctrl.GetStep(), +1);
    EXPECT_EQ(Advance(ctrl, 2), (std::vector<int>{100, 101}));

    // Progress mode turned the direction forward; the backward style still runs backward.
    ctrl.SetMode(EMode::Busy);
    // From 1 the block reaches 0, wraps to the last block, 19, and goes on to 18.
    ctrl.SetPosition(1);
    EXPECT_EQ(Advance(ctrl, 3), (std::vector<int>{0, 19, 18}));

    // Fill styles are taken in busy mode only.
    ctrl.SetMode(EMode::Progress);
    ctrl.SetFillStyle(EFillStyle::GrowingRun);
    // The growing run was refused, so the getter still gives the style the control had before.
    EXPECT_EQ(ctrl.GetFillStyle(), EFillStyle::SingleBlock);
}

TEST(BusyProgressCtrl, DrawsTwentyNinePixelBlocksAcrossTwoHundredPixels)
{
    CKCBusyProgressCtrl ctrl;
    // The size comes before the settings: a resize alone leaves the block size as it was, and the
    // settings made after it work it out for the new width.
    ctrl.resize(200, 20);
    ConfigureLikeProgressDialog(ctrl);
    ctrl.SetPosition(3);
    ASSERT_EQ(ctrl.GetBlockWidth(), 9.0);
    ASSERT_EQ(ctrl.GetBlockHeight(), 20.0);

    const QImage image = ctrl.grab().toImage();
    ASSERT_EQ(image.size(), QSize(200, 20));
    const QColor crBackground = ctrl.GetBackgroundColor();
    for (int i = 0; i < 20; ++i)
    {
        SCOPED_TRACE(i);
        // Blocks repeat every 10 pixels, 9 of block and 1 of gap. Block 3 therefore covers x 30 to
        // 38, and x 39 is background.
        const int x = 10 * i;
        const QColor crInside = i == 3 ? ctrl.GetLitBlockColor() : ctrl.GetBlockColor();
        const QColor crBorder = i == 3 ? ctrl.GetLitBlockBorderColor() : ctrl.GetBlockBorderColor();
        // The samples pin down a border exactly one pixel wide: the middle of each of the four
        // sides, then two opposite corners of the inside, and last the gap to the right of the
        // block.
        EXPECT_EQ(PixelAt(image, x, 10), crBorder);
        EXPECT_EQ(PixelAt(image, x + 8, 10), crBorder);
        EXPECT_EQ(PixelAt(image, x + 4, 0), crBorder);
        EXPECT_EQ(PixelAt(image, x + 4, 19), crBorder);
        EXPECT_EQ(PixelAt(image, x + 1, 1), crInside);
        EXPECT_EQ(PixelAt(image, x + 7, 18), crInside);
        EXPECT_EQ(PixelAt(image, x + 9, 10), crBackground);
    }
}

TEST(BusyProgressCtrl, ResizeKeepsTheBlockSizeUntilRecalculated)
{
    CKCBusyProgressCtrl ctrl;
    ctrl.resize(200, 20);
    ConfigureLikeProgressDialog(ctrl);
    ctrl.resize(400, 20);
    EXPECT_EQ(ctrl.GetBlockWidth(), 9.0);
    const QImage before = ctrl.grab().toImage();
    ASSERT_EQ(before.width(), 400);
    // Twenty blocks with a pitch of 10 still end before x 200, so x 250 lies in the bare part of
    // the widened control.
    EXPECT_EQ(PixelAt(before, 250, 10), ctrl.GetBackgroundColor());

    ctrl.RecalcBlockSize();
    EXPECT_EQ(ctrl.GetBlockWidth(), 19.0);
    // With 19-pixel blocks the pitch is 20, so the last block covers x 380 to 398 and x 385 is
    // inside it.
    EXPECT_EQ(PixelAt(ctrl.grab().toImage(), 385, 10), ctrl.GetBlockColor());
}

TEST(BusyProgressCtrl, GrowingRunLightsWholeBlocksAndATruncatedPart)
{
    // Ten blocks of 19 pixels, 50 positions a cycle: position 12 is 2.4 blocks, so blocks 0
    // and 1 are lit and block 2 has trunc(0.4 * 19) = 7 lit pixels.
    CKCBusyProgressCtrl ctrl;
    ctrl.resize(200, 20);
    ctrl.SetBlockCount(10);
    ctrl.SetSubSteps(5);
    ctrl.SetFillStyle(EFillStyle::GrowingRun);
    ASSERT_EQ(ctrl.GetCycleLength(), 50);
    ctrl.SetPosition(12);

    // A full block counts 17 because its two border pixels are not counted.
    EXPECT_EQ(LitPixelsPerBlock(ctrl, 10, 20, 19), (std::vector<int>{17, 17, 7, 0, 0, 0, 0, 0, 0, 0}));
    // The partial fill keeps the block's border and covers the whole inside height.
    const QImage image = ctrl.grab().toImage();
    // Block 2 starts at x 40 with its border, so its 7 lit pixels are x 41 to 47, and x 48 is the
    // first unlit one.
    EXPECT_EQ(PixelAt(image, 41, 0), ctrl.GetBlockBorderColor());
    EXPECT_EQ(PixelAt(image, 41, 1), ctrl.GetLitBlockColor());
    EXPECT_EQ(PixelAt(image, 47, 18), ctrl.GetLitBlockColor());
    EXPECT_EQ(PixelAt(image, 48, 10), ctrl.GetBlockColor());
}

TEST(BusyProgressCtrl, ProgressModeFillsFromTheLowerBound)
{
    struct SCase
    {
        int nPosition;
        std::vector<int> expected; // lit pixels inside each of the first and the last two blocks
    };
    // The range of 200 is spread over 20 blocks, 10 units each. Position -95 is half a block,
    // trunc(0.5 * 9) = 4 pixels; position 0 fills blocks 0 to 9 and leaves block 10 unlit.
    // Positions beyond either bound are drawn like the bound itself.
    const std::vector<SCase> cases = {
        {-100, {0, 0, 0, 0}}, {-95, {4, 0, 0, 0}}, {0, {7, 7, 0, 0}},
        {100, {7, 7, 7, 7}},  {150, {7, 7, 7, 7}}, {-150, {0, 0, 0, 0}},
    };
    CKCBusyProgressCtrl ctrl;
    ctrl.resize(200, 20);
    ConfigureLikeProgressDialog(ctrl);
    // The blocks now fill as a run from the left, although the fill style set before is the single
    // block.
    ctrl.SetMode(EMode::Progress);
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.nPosition);
        ctrl.SetPosition(c.nPosition);
        const std::vector<int> lit = LitPixelsPerBlock(ctrl, 20, 10, 9);
        EXPECT_EQ((std::vector<int>{lit[0], lit[9], lit[10], lit[19]}), c.expected);
    }
}

TEST(BusyProgressCtrl, SystemBackgroundFollowsPaletteChanges)
{
    for (const bool bSystem : {true, false})
    {
        SCOPED_TRACE(bSystem);
        CKCBusyProgressCtrl ctrl;
        ctrl.resize(200, 20);
        ctrl.RecalcBlockSize(); // ten blocks of 19 pixels: the last pixel is background
        ctrl.UseSystemBackground(bSystem);
        // Red is set in both passes: while the system background is in use the palette's colour
        // wins over it, and setting a colour does not switch the system background off.
        ctrl.SetBackgroundColor(Qt::red);
        QPalette palette = ctrl.palette();
        palette.setColor(QPalette::Window, Qt::green);
        ctrl.setPalette(palette);
        const QColor crExpected = bSystem ? QColor(Qt::green) : QColor(Qt::red);
        EXPECT_EQ(ctrl.GetBackgroundColor(), crExpected);
        EXPECT_EQ(PixelAt(ctrl.grab().toImage(), 199, 10), crExpected);
    }
}

// Unset block colours are the palette's, the lit ones its selection colour, and follow its
// changes; a colour set on the control stays.
TEST(BusyProgressCtrl, BlocksTakeThePalettesColoursUnlessSet)
{
    CKCBusyProgressCtrl ctrl;
    ctrl.resize(200, 20);
    ctrl.SetBlockCount(10);
    ctrl.SetPosition(0);
    // Set before the palette changes, to show that the new palette does not overwrite it. The
    // other block colours are left unset.
    ctrl.SetLitBlockBorderColor(Qt::red);
    QPalette palette = ctrl.palette();
    palette.setColor(QPalette::Base, QColor(0xF8F8F8));
    palette.setColor(QPalette::Highlight, QColor(0x204080));
    ctrl.setPalette(palette);

    // Blocks are 19 pixels wide with a pitch of 20, so x 0 is the border of block 0, x 5 its
    // inside, and x 25 the inside of block 1.
    const QImage image = ctrl.grab().toImage();
    EXPECT_EQ(PixelAt(image, 5, 10), QColor(0x204080)); // block 0, lit
    EXPECT_EQ(PixelAt(image, 0, 10), QColor(Qt::red));
    EXPECT_EQ(PixelAt(image, 25, 10), QColor(0xF8F8F8)); // block 1, unlit
}

namespace
{
// Records what each paint saw and on which thread it ran.
class CRecordingBusyCtrl : public CKCBusyProgressCtrl
{
public:
    int m_nPaints = 0;
    bool m_bPaintedOffThread = false;
    // Being a set, it holds each position once, so its size tells how many different positions
    // were painted, not how many paints there were.
    std::set<int> m_positions;

protected:
    void DrawBackground(QPainter& dc, const QRect& rc) override
    {
        ++m_nPaints;
        // Once a paint has run off the thread the widget belongs to, the flag stays set for the
        // rest of the test.
        m_bPaintedOffThread |= QThread::currentThread() != thread();
        m_positions.insert(GetPosition());
        CKCBusyProgressCtrl::DrawBackground(dc, rc);
    }
};
} // namespace

TEST(BusyProgressCtrl, AnimationMovesTheBlockAndRepaintsOnTheWidgetThread)
{
    CRecordingBusyCtrl ctrl;
    ctrl.resize(200, 20);
    ConfigureLikeProgressDialog(ctrl);
    ctrl.SetInterval(5);
    ctrl.show();
    // A window not yet exposed may get no paint events, and the counts below depend on them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ctrl));

    ctrl.StartAnimation();
    EXPECT_TRUE(ctrl.IsAnimating());
    // qWaitFor keeps handling events while it waits, which is what lets the repaints arrive. Five
    // different positions show that the block moves, not merely that the control is redrawn.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ctrl.m_positions.size() >= 5; }, 10000));
    for (const int nPosition : ctrl.m_positions)
        EXPECT_TRUE(nPosition >= 0 && nPosition < 20) << nPosition;

    // Settings change while the thread is moving the block.
    const int nPaints = ctrl.m_nPaints;
    ctrl.SetBlockCount(7);
    ctrl.SetFillStyle(EFillStyle::GrowingRun);
    ctrl.SetBusyStyle(EBusyStyle::Forward);
    ctrl.SetPosition(3);
    ctrl.SetInterval(2);
    // Counted from the paints seen before the changes, so this shows that the animation went on
    // after them.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ctrl.m_nPaints >= nPaints + 5; }, 10000));

    ctrl.StopAnimation();
    EXPECT_FALSE(ctrl.IsAnimating());
    const int nStopped = ctrl.GetPosition();
    // Events are handled during this wait, so a step arriving after the stop would change the
    // position.
    QTest::qWait(50);
    EXPECT_EQ(ctrl.GetPosition(), nStopped);
    EXPECT_FALSE(ctrl.m_bPaintedOffThread);
}

TEST(BusyProgressCtrl, StopAnimation)
{
    CKCBusyProgressCtrl ctrl;
    ConfigureLikeProgressDialog(ctrl);
    ctrl.SetPosition(7);

    // Idle: nothing changes.
    ctrl.StopAnimation();
    EXPECT_FALSE(ctrl.IsAnimating());
    EXPECT_EQ(ctrl.GetPosition(), 7);
    EXPECT_EQ(ctrl.GetStep(), +1);

    // Running: returns once the animation has ended, and the block stays where it is.
    ctrl.StartAnimation();
    ASSERT_TRUE(ctrl.IsAnimating());
    // The control is never shown here: the position advances without a visible window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctrl.GetPosition() != 7; }, 5000));
    ctrl.StopAnimation();
    EXPECT_FALSE(ctrl.IsAnimating());
    const int nStopped = ctrl.GetPosition();
    // The wait is longer than the interval of 250 set by the configuration, so a step still due
    // would have time to happen.
    QTest::qWait(300);
    EXPECT_EQ(ctrl.GetPosition(), nStopped);

    // A mode change stops a running animation; progress mode does not start one.
    ctrl.StartAnimation();
    ctrl.SetMode(EMode::Progress);
    EXPECT_FALSE(ctrl.IsAnimating());
    ctrl.StartAnimation();
    EXPECT_FALSE(ctrl.IsAnimating());
}

TEST(BusyProgressCtrl, QueuedStopFromAnotherThread)
{
    CKCBusyProgressCtrl ctrl;
    ConfigureLikeProgressDialog(ctrl);
    ctrl.SetInterval(5);
    ctrl.StartAnimation();

    // The method is called by name, so renaming StopAnimation would still compile and fail only at
    // run time. The queued call runs on the control's own thread, not on the worker.
    std::thread worker([&ctrl] { QMetaObject::invokeMethod(&ctrl, "StopAnimation", Qt::QueuedConnection); });
    // Joining ensures only that the call has been queued. It is carried out once the wait below
    // handles events.
    worker.join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ctrl.IsAnimating(); }, 5000));
}

TEST(BusyProgressCtrl, DestructionStopsARunningAnimation)
{
    // The rounds vary the moment of destruction: intervals of 1, 2 and 3, a second start on a
    // running animation in odd rounds, and in every fourth round some event handling first. In the
    // others the control goes before any event of that round is handled.
    for (int i = 0; i < 20; ++i)
    {
        auto pCtrl = std::make_unique<CKCBusyProgressCtrl>();
        pCtrl->SetInterval(1 + i % 3);
        pCtrl->StartAnimation();
        if (i % 2 == 1)
            pCtrl->StartAnimation();
        if (i % 4 == 0)
            QTest::qWait(5);
        pCtrl.reset();
    }
    // Repaint requests queued for the destroyed controls must not be delivered.
    QTest::qWait(20);
}
