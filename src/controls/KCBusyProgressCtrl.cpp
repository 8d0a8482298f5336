// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/KCBusyProgressCtrl.h"

#include <QEvent>
#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QResizeEvent>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <system_error>

namespace
{
// Paints a row of blocks through an off-screen pixmap and moves the lit part, either by single
// calls or from a thread that the widget owns. Position and direction travel together in one
// atomic value, which the setters and the animation thread both change by compare-and-swap. The
// thread never paints: it queues a repaint request, and the paint works out the lit blocks from
// the position it finds then. StopAnimation waits for the thread for a bounded time only, while
// JoinAnimationThread waits until it has ended, which must happen before a new thread starts or
// the object goes.
QColor SystemBackgroundColor(const QWidget& widget)
{
    return widget.palette().color(QPalette::Window);
}

// A colour dTowards of the way from one colour to another.
QColor Mix(const QColor& crFrom, const QColor& crTo, double dTowards)
{
    // Rounds each channel to the nearest integer: from 255 to 0 with dTowards 0.4 gives 255 - 102
    // = 153.
    const auto channel = [dTowards](int nFrom, int nTo)
    { return static_cast<int>(std::lround(nFrom + (nTo - nFrom) * dTowards)); };
    return QColor(channel(crFrom.red(), crTo.red()), channel(crFrom.green(), crTo.green()),
                  channel(crFrom.blue(), crTo.blue()));
}
} // namespace

CKCBusyProgressCtrl::CKCBusyProgressCtrl(QWidget* pParent) : QWidget(pParent)
{
    setAccessibleName(QStringLiteral("BusyProgressCtrl"));
    m_crBackground = SystemBackgroundColor(*this);
    RecalcBlockSize();
}

// A std::thread that is still joinable when destroyed terminates the program, so the join here has
// no time limit.
CKCBusyProgressCtrl::~CKCBusyProgressCtrl()
{
    StopAnimation();
    // The thread uses this object until it ends; should the bounded wait above have given up,
    // it ends within one sleep slice now that the running flag is clear.
    JoinAnimationThread();
}

void CKCBusyProgressCtrl::SetBlockCount(int nCount)
{
    m_nBlockCount.store(std::max(1, nCount), std::memory_order_relaxed);
    RecalcBlockSize();
    update();
}

// Replaces the position and keeps the direction. A failed exchange reloads motion, so the retry
// carries the direction stored meanwhile. The value is not clamped here; NextMotion and DrawBlocks
// deal with positions outside the row.
void CKCBusyProgressCtrl::SetPosition(int nPosition)
{
    SMotion motion = m_motion.load();
    while (!m_motion.compare_exchange_weak(motion, SMotion{nPosition, motion.nStep}))
    {
    }
    update();
}

void CKCBusyProgressCtrl::SetGap(int nPixels)
{
    m_nGap = std::max(0, nPixels);
    RecalcBlockSize();
    update();
}

void CKCBusyProgressCtrl::SetInterval(int nMilliseconds)
{
    m_nInterval.store(std::max(1, nMilliseconds), std::memory_order_relaxed);
}

void CKCBusyProgressCtrl::SetRange(int nLower, int nUpper)
{
    m_nRangeLower = nLower;
    m_nRangeUpper = nUpper;
    update();
}

// The animation is stopped under the old mode. The forward step set for progress mode is what
// AdvanceOneStep then adds to the position.
void CKCBusyProgressCtrl::SetMode(EMode eMode)
{
    StopAnimation();
    m_eMode.store(eMode, std::memory_order_relaxed);
    if (eMode == EMode::Progress)
        SetStep(+1);
}

// Bounce leaves the direction as it is, since NextMotion turns it at either end. Outside busy mode
// the style is only stored.
void CKCBusyProgressCtrl::SetBusyStyle(EBusyStyle eStyle)
{
    m_eBusyStyle.store(eStyle, std::memory_order_relaxed);
    if (GetMode() != EMode::Busy)
        return;
    if (eStyle == EBusyStyle::Forward)
        SetStep(+1);
    else if (eStyle == EBusyStyle::Backward)
        SetStep(-1);
}

void CKCBusyProgressCtrl::SetFillStyle(EFillStyle eStyle)
{
    if (GetMode() != EMode::Busy)
        return;
    // Stored before the reset, because a backward run starts at a different position for each fill
    // style.
    m_eFillStyle.store(eStyle, std::memory_order_relaxed);
    ResetPosition();
    if (eStyle == EFillStyle::GrowingRun)
        UpdateCycleLength();
}

void CKCBusyProgressCtrl::SetSubSteps(int nCount)
{
    // The count is kept in either mode, but only busy mode restarts the position, whose unit has
    // just changed.
    m_nSubSteps.store(std::max(1, nCount), std::memory_order_relaxed);
    if (GetMode() != EMode::Busy)
        return;
    ResetPosition();
    if (GetFillStyle() == EFillStyle::GrowingRun)
        UpdateCycleLength();
}

// While the system background is in use, which is the default, this colour lasts until the next
// palette change.
void CKCBusyProgressCtrl::SetBackgroundColor(const QColor& cr)
{
    m_crBackground = cr;
    update();
}

void CKCBusyProgressCtrl::SetBlockColor(const QColor& cr)
{
    m_crBlock = cr;
    update();
}

void CKCBusyProgressCtrl::SetBlockBorderColor(const QColor& cr)
{
    m_crBlockBorder = cr;
    update();
}

void CKCBusyProgressCtrl::SetLitBlockColor(const QColor& cr)
{
    m_crLitBlock = cr;
    update();
}

void CKCBusyProgressCtrl::SetLitBlockBorderColor(const QColor& cr)
{
    m_crLitBlockBorder = cr;
    update();
}

// Looks up the palette at each call, so a block colour that was never set follows a palette change
// with nothing more than a repaint.
QColor CKCBusyProgressCtrl::GetBlockColor() const
{
    return m_crBlock.value_or(palette().color(QPalette::Base));
}

QColor CKCBusyProgressCtrl::GetBlockBorderColor() const
{
    // A frame that shows on light and on dark fields alike.
    const QPalette& pal = palette();
    return m_crBlockBorder.value_or(Mix(pal.color(QPalette::Base), pal.color(QPalette::Text), 0.4));
}

QColor CKCBusyProgressCtrl::GetLitBlockColor() const
{
    return m_crLitBlock.value_or(palette().color(QPalette::Highlight));
}

QColor CKCBusyProgressCtrl::GetLitBlockBorderColor() const
{
    const QPalette& pal = palette();
    return m_crLitBlockBorder.value_or(Mix(pal.color(QPalette::Highlight), pal.color(QPalette::Text), 0.3));
}

// Switching it off keeps the current background colour and merely stops it from following the
// palette.
void CKCBusyProgressCtrl::UseSystemBackground(bool bUse)
{
    m_bSystemBackground = bUse;
    if (bUse)
        m_crBackground = SystemBackgroundColor(*this);
    update();
}

void CKCBusyProgressCtrl::RecalcBlockSize()
{
    const int nBlocks = GetBlockCount();
    // Counts one gap per block, the last included: 109 pixels, 10 blocks and a gap of 1 leave 99,
    // so 9.9 per block. Gaps wider than the widget give a width of 0, not a negative one.
    const double dFree = static_cast<double>(width()) - static_cast<double>(m_nGap) * nBlocks;
    m_dBlockWidth = std::max(0.0, dFree / nBlocks);
    m_dBlockHeight = height();
}

void CKCBusyProgressCtrl::ResetPosition()
{
    SMotion motion{0, +1};
    if (GetMode() == EMode::Busy && GetBusyStyle() == EBusyStyle::Backward)
    {
        // A backward run starts one past the last position, so that its first step lands on the
        // last: with 10 blocks it starts at 10 and moves to 9. With 5 sub-steps the growing run
        // starts at 50. The product is taken in 64 bits and capped, so large counts cannot
        // overflow.
        const long long llEnd = static_cast<long long>(GetBlockCount()) *
                                (GetFillStyle() == EFillStyle::GrowingRun ? GetSubSteps() : 1);
        motion = SMotion{static_cast<int>(std::min<long long>(llEnd, INT_MAX)), -1};
    }
    m_motion.store(motion);
    update();
}

void CKCBusyProgressCtrl::AdvanceOneStep()
{
    AdvanceMotion();
    update();
}

void CKCBusyProgressCtrl::StartAnimation()
{
    if (GetMode() != EMode::Busy)
        return;
    // Ends a thread that is still running or was left over by a StopAnimation that gave up
    // waiting; assigning to a joinable std::thread would terminate the program.
    JoinAnimationThread();
    // The flag is set here rather than by the new thread, so that a StopAnimation right after
    // this call cannot be overtaken by the thread's start.
    m_bThreadFinished.store(false, std::memory_order_relaxed);
    m_bRunning.store(true, std::memory_order_release);
    try
    {
        m_thread = std::thread(&CKCBusyProgressCtrl::RunAnimation, this);
    }
    catch (const std::system_error&)
    {
        // No thread was started, so both flags go back to the idle state and IsAnimating answers
        // false.
        m_bRunning.store(false, std::memory_order_release);
        m_bThreadFinished.store(true, std::memory_order_relaxed);
    }
}

void CKCBusyProgressCtrl::StopAnimation()
{
    {
        // Taken under the lock so a thread about to sleep cannot miss the wake-up.
        std::lock_guard lock(m_wakeMutex);
        m_bRunning.store(false, std::memory_order_release);
    }
    m_wake.notify_all();
    if (!m_thread.joinable())
        return;
    // With an interval of 100 ms the wait lasts at most 200 ms. The thread reports its end under
    // the same mutex, so the notification cannot slip in between the check and the wait.
    const auto deadline = std::chrono::steady_clock::now() + 2 * std::chrono::milliseconds(GetInterval());
    {
        std::unique_lock lock(m_wakeMutex);
        m_wake.wait_until(lock, deadline,
                          [this] { return m_bThreadFinished.load(std::memory_order_acquire); });
    }
    // A thread that has not ended yet is joined by the next StartAnimation or the destructor.
    if (m_bThreadFinished.load(std::memory_order_acquire))
        m_thread.join();
}

void CKCBusyProgressCtrl::DrawBackground(QPainter& dc, const QRect& rc)
{
    dc.fillRect(rc, m_crBackground);
}

void CKCBusyProgressCtrl::DrawNormalBlock(QPainter& dc, const QRect& rcBlock)
{
    dc.fillRect(rcBlock, GetBlockBorderColor());
    dc.fillRect(rcBlock.adjusted(1, 1, -1, -1), GetBlockColor());
}

void CKCBusyProgressCtrl::DrawLitBlock(QPainter& dc, const QRect& rcBlock)
{
    dc.fillRect(rcBlock, GetLitBlockBorderColor());
    dc.fillRect(rcBlock.adjusted(1, 1, -1, -1), GetLitBlockColor());
}

// Drawn over a normal block, so the unlit frame stays visible. nPartial is a share of the whole
// block width and is cut to the inside: 9 pixels in a block 10 wide light 8.
void CKCBusyProgressCtrl::DrawPartialBlock(QPainter& dc, const QRect& rcBlock, int nPartial)
{
    QRect rcFill = rcBlock.adjusted(1, 1, -1, -1);
    rcFill.setWidth(std::min(nPartial, rcFill.width()));
    if (!rcFill.isEmpty())
        dc.fillRect(rcFill, GetLitBlockColor());
}

void CKCBusyProgressCtrl::paintEvent(QPaintEvent*)
{
    const qreal dRatio = devicePixelRatioF();
    // The buffer is rebuilt when the size or the screen's scale changes. It holds device pixels,
    // while the drawing code keeps to logical ones through the pixmap's ratio.
    if (m_pixBuffer.isNull() || m_pixBuffer.devicePixelRatio() != dRatio ||
        m_pixBuffer.deviceIndependentSize().toSize() != size())
    {
        m_pixBuffer = QPixmap(size() * dRatio);
        m_pixBuffer.setDevicePixelRatio(dRatio);
    }
    if (m_pixBuffer.isNull())
        return;
    {
        // This painter ends with its scope, before the pixmap it paints on is drawn to the widget.
        QPainter dcBuffer(&m_pixBuffer);
        DrawBackground(dcBuffer, rect());
        DrawBlocks(dcBuffer);
    }
    QPainter dc(this);
    dc.drawPixmap(0, 0, m_pixBuffer);
}

void CKCBusyProgressCtrl::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    m_pixBuffer = QPixmap();
}

void CKCBusyProgressCtrl::changeEvent(QEvent* pEvent)
{
    QWidget::changeEvent(pEvent);
    if (pEvent->type() == QEvent::PaletteChange)
    {
        // Only the background is a stored copy of a palette colour and needs fetching again.
        if (m_bSystemBackground)
            m_crBackground = SystemBackgroundColor(*this);
        update();
    }
}

// Until the flag is cleared here, the animation thread queues no further request. The slot is
// called by its name in a string, so renaming it also means changing that string in RunAnimation.
void CKCBusyProgressCtrl::OnRepaintRequested()
{
    m_bRepaintQueued.store(false, std::memory_order_release);
    update();
}

// Works out the next state without storing it, so AdvanceMotion can call it again after a failed
// exchange. In progress mode it just adds the step, with no regard to the range.
CKCBusyProgressCtrl::SMotion CKCBusyProgressCtrl::NextMotion(SMotion motion) const
{
    if (GetMode() == EMode::Busy)
    {
        const int nLimit = GetFillStyle() == EFillStyle::GrowingRun ? GetCycleLength() : GetBlockCount();
        switch (GetBusyStyle())
        {
        case EBusyStyle::Bounce:
            // Turns at the ends without repeating them: with 10 blocks, 8, 9, 8 and 1, 0, 1. The
            // check for the start comes second and wins when both hold, as at position 0 of a
            // single block.
            if (motion.nPosition >= nLimit - 1)
                motion.nStep = -1;
            if (motion.nPosition <= 0)
                motion.nStep = +1;
            break;
        case EBusyStyle::Forward:
            // Wraps from the last position, and from anywhere outside the row (after the block
            // count shrank or a position was set), to the start.
            motion.nStep = +1;
            // The step below is added to -1, which gives 0.
            if (motion.nPosition >= nLimit - 1 || motion.nPosition < 0)
                motion.nPosition = -1;
            break;
        case EBusyStyle::Backward:
            motion.nStep = -1;
            // The step below takes nLimit to the last position, so 0 is followed by 9 in a row of
            // 10.
            if (motion.nPosition <= 0 || motion.nPosition > nLimit)
                motion.nPosition = nLimit;
            break;
        }
    }
    motion.nPosition += motion.nStep;
    return motion;
}

void CKCBusyProgressCtrl::AdvanceMotion()
{
    SMotion motion = m_motion.load();
    // Each retry computes the step afresh from the reloaded value, so a position set meanwhile is
    // advanced and not overwritten.
    while (!m_motion.compare_exchange_weak(motion, NextMotion(motion)))
    {
    }
}

void CKCBusyProgressCtrl::SetStep(int nStep)
{
    SMotion motion = m_motion.load();
    while (!m_motion.compare_exchange_weak(motion, SMotion{motion.nPosition, nStep}))
    {
    }
}

void CKCBusyProgressCtrl::UpdateCycleLength()
{
    // For example, 10 blocks of 5 sub-steps make 50 positions.
    const long long llCycle = static_cast<long long>(GetBlockCount()) * GetSubSteps();
    m_nCycleLength.store(static_cast<int>(std::min<long long>(llCycle, INT_MAX)), std::memory_order_relaxed);
}

void CKCBusyProgressCtrl::DrawBlocks(QPainter& dc)
{
    const int nBlocks = GetBlockCount();
    const int nPosition = GetPosition();
    const bool bSingleBlock = GetMode() == EMode::Busy && GetFillStyle() == EFillStyle::SingleBlock;

    // The lit run, in blocks, of the growing run and of progress mode.
    double dFill = 0.0;
    if (GetMode() == EMode::Busy && GetFillStyle() == EFillStyle::GrowingRun)
    {
        // Position 12 of 50 over 10 blocks gives 2.4: two lit blocks and four tenths of the third.
        dFill = static_cast<double>(nPosition) / GetCycleLength() * nBlocks;
    }
    else if (GetMode() == EMode::Progress)
    {
        // Measured from the lower bound, so that the lower bound shows an empty row and the
        // upper bound a full one.
        const double dSpan = static_cast<double>(m_nRangeUpper) - m_nRangeLower;
        // An empty range shows an empty row instead of dividing by zero. A range whose upper bound
        // is the smaller one works too, as both signs cancel out.
        if (dSpan != 0.0)
            dFill = (static_cast<double>(nPosition) - m_nRangeLower) / dSpan * nBlocks;
    }
    // Positions outside the range show as an empty or a full row. A fill of 2.4 makes nLastLit 1,
    // the index of the second block, and with a width of 9.9 nPartial is 3.
    dFill = std::clamp(dFill, 0.0, static_cast<double>(nBlocks));
    const int nLastLit = static_cast<int>(std::trunc(dFill)) - 1;
    const int nPartial = static_cast<int>((dFill - std::trunc(dFill)) * m_dBlockWidth);

    // Blocks start at running floating-point edges, so that rounding does not add up along
    // the row.
    const int nHeight = static_cast<int>(m_dBlockHeight);
    double dLeft = 0.0;
    for (int i = 0; i < nBlocks; ++i)
    {
        // With a width of 9.9 and a gap of 1 the blocks cover 0 to 9, 10 to 20 and 21 to 31, right
        // edges exclusive: widths differ by a pixel but the row does not drift.
        const int nLeft = static_cast<int>(dLeft);
        const int nRight = static_cast<int>(dLeft + m_dBlockWidth);
        const QRect rcBlock(nLeft, 0, nRight - nLeft, nHeight);
        const bool bLit = bSingleBlock ? i == nPosition : i <= nLastLit;
        if (bLit)
        {
            DrawLitBlock(dc, rcBlock);
        }
        else
        {
            DrawNormalBlock(dc, rcBlock);
            if (!bSingleBlock && i == nLastLit + 1 && nPartial > 0)
                DrawPartialBlock(dc, rcBlock, nPartial);
        }
        dLeft += m_nGap + m_dBlockWidth;
    }
}

// The first step is taken at once, before any sleep. The finished flag is set under the mutex as
// the last state change, so a join after it has little left to wait for.
void CKCBusyProgressCtrl::RunAnimation()
{
    while (m_bRunning.load(std::memory_order_acquire))
    {
        AdvanceMotion();
        // One request at a time: the widget's thread paints whatever the position is by then.
        if (!m_bRepaintQueued.exchange(true, std::memory_order_acq_rel))
            QMetaObject::invokeMethod(this, "OnRepaintRequested", Qt::QueuedConnection);
        SleepOneInterval();
    }
    {
        std::lock_guard lock(m_wakeMutex);
        m_bThreadFinished.store(true, std::memory_order_release);
    }
    m_wake.notify_all();
}

void CKCBusyProgressCtrl::SleepOneInterval() const
{
    // Sleeps one interval, or less when the animation is stopped meanwhile.
    const auto wake = std::chrono::steady_clock::now() + std::chrono::milliseconds(GetInterval());
    std::unique_lock lock(m_wakeMutex);
    m_wake.wait_until(lock, wake, [this] { return !m_bRunning.load(std::memory_order_acquire); });
}

// Clears the flag without waking the thread, so the join can last up to one interval. It cannot
// deadlock with the widget's thread, because the repaint request is queued and not waited for.
void CKCBusyProgressCtrl::JoinAnimationThread()
{
    m_bRunning.store(false, std::memory_order_release);
    if (m_thread.joinable())
        m_thread.join();
    m_bThreadFinished.store(true, std::memory_order_relaxed);
}
