// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

class QPainter;

// A row of rectangular blocks that shows activity. In busy mode a thread of the control's own
// moves a lit block (or a growing lit run) along the row at a fixed interval; in progress mode
// the lit run stands for a position within a range.
//
// Until a colour is set, the blocks take theirs from the palette, and follow its changes: an
// unlit block is a field (Base), a lit block the selection colour (Highlight), each framed in
// its colour mixed towards the text colour, so that the lit run is the strong part of the row
// in any colour scheme.
//
// All operations are for the thread that owns the widget. The animation thread touches only
// atomic members: it advances the position and asks for a repaint through a queued call, which
// the widget's thread turns into a paint. Other threads stop the animation by queueing
// StopAnimation, for instance with QMetaObject::invokeMethod(pCtrl, "StopAnimation",
// Qt::QueuedConnection).
class CKCBusyProgressCtrl : public QWidget
{
    Q_OBJECT

public:
    enum class EMode
    {
        Busy = 1,
        Progress = 2
    };
    enum class EBusyStyle
    {
        Bounce = 1,   // back and forth between the two ends
        Forward = 2,  // towards the end, then again from the start
        Backward = 4, // towards the start, then again from the end
    };
    enum class EFillStyle
    {
        SingleBlock = 1, // one lit block
        GrowingRun = 2,  // a lit run that grows in sub-steps of a block
    };

    explicit CKCBusyProgressCtrl(QWidget* pParent = nullptr);
    ~CKCBusyProgressCtrl() override;

    // Number of blocks (at least 1); recomputes the block size.
    void SetBlockCount(int nCount);
    // Busy mode: index of the lit block, or the lit amount in sub-steps; progress mode: the value.
    void SetPosition(int nPosition);
    // Pixels between two blocks (at least 0); recomputes the block size.
    void SetGap(int nPixels);
    // Milliseconds between two animation steps (at least 1); a running animation uses the new
    // interval from its next step on.
    void SetInterval(int nMilliseconds);
    // The range of progress mode.
    void SetRange(int nLower, int nUpper);
    // Stops the animation, then switches the mode; progress mode moves forward.
    void SetMode(EMode eMode);
    // Forward and Backward set the direction of the next move when in busy mode.
    void SetBusyStyle(EBusyStyle eStyle);
    // Busy mode only: sets the fill style and puts the position back to its start.
    void SetFillStyle(EFillStyle eStyle);
    // Sub-steps per block of the growing run (at least 1); in busy mode the position goes back
    // to its start.
    void SetSubSteps(int nCount);
    void SetBackgroundColor(const QColor& cr);
    void SetBlockColor(const QColor& cr);
    void SetBlockBorderColor(const QColor& cr);
    void SetLitBlockColor(const QColor& cr);
    void SetLitBlockBorderColor(const QColor& cr);
    // When set, the background takes the palette's window colour now and after every palette
    // change.
    void UseSystemBackground(bool bUse);

    // Recomputes the block width and height from the widget's current size. A resize alone
    // keeps the sizes computed before it.
    void RecalcBlockSize();
    // Puts the position and direction back to where the current mode and styles start.
    void ResetPosition();
    // One animation step, then a repaint.
    void AdvanceOneStep();

    int GetBlockCount() const { return m_nBlockCount.load(std::memory_order_relaxed); }
    int GetPosition() const { return m_motion.load().nPosition; }
    int GetStep() const { return m_motion.load().nStep; }
    int GetGap() const { return m_nGap; }
    int GetInterval() const { return m_nInterval.load(std::memory_order_relaxed); }
    int GetRangeLower() const { return m_nRangeLower; }
    int GetRangeUpper() const { return m_nRangeUpper; }
    EMode GetMode() const { return m_eMode.load(std::memory_order_relaxed); }
    EBusyStyle GetBusyStyle() const { return m_eBusyStyle.load(std::memory_order_relaxed); }
    EFillStyle GetFillStyle() const { return m_eFillStyle.load(std::memory_order_relaxed); }
    int GetSubSteps() const { return m_nSubSteps.load(std::memory_order_relaxed); }
    // Positions in one cycle of the growing run.
    int GetCycleLength() const { return m_nCycleLength.load(std::memory_order_relaxed); }
    double GetBlockWidth() const { return m_dBlockWidth; }
    double GetBlockHeight() const { return m_dBlockHeight; }
    QColor GetBackgroundColor() const { return m_crBackground; }
    // The colours the blocks are drawn in: the ones set, or the palette's.
    QColor GetBlockColor() const;
    QColor GetBlockBorderColor() const;
    QColor GetLitBlockColor() const;
    QColor GetLitBlockBorderColor() const;
    bool IsAnimating() const { return m_bRunning.load(std::memory_order_acquire); }

public Q_SLOTS:
    // Busy mode only: (re)starts the animation thread.
    void StartAnimation();
    // Stops the animation thread, waiting at most twice the interval for it to end.
    void StopAnimation();

protected:
    virtual void DrawBackground(QPainter& dc, const QRect& rc);
    virtual void DrawNormalBlock(QPainter& dc, const QRect& rcBlock);
    virtual void DrawLitBlock(QPainter& dc, const QRect& rcBlock);
    // Lights the first nPartial pixels of the inside of a block.
    virtual void DrawPartialBlock(QPainter& dc, const QRect& rcBlock, int nPartial);

    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;

private Q_SLOTS:
    // Queued by the animation thread.
    void OnRepaintRequested();

private:
    // Position and direction change together, so that a step taken by the animation thread
    // never mixes with a reset made at the same time.
    struct SMotion
    {
        int nPosition;
        int nStep;
    };

    SMotion NextMotion(SMotion motion) const;
    void AdvanceMotion();
    void SetStep(int nStep);
    void UpdateCycleLength();
    void DrawBlocks(QPainter& dc);
    void RunAnimation();
    void SleepOneInterval() const;
    void JoinAnimationThread();

    // Read by the animation thread.
    std::atomic<int> m_nBlockCount{10};
    std::atomic<SMotion> m_motion{SMotion{0, +1}};
    std::atomic<bool> m_bRunning{false};
    // Wakes the animation thread early when it is stopped, and tells StopAnimation it has ended.
    mutable std::mutex m_wakeMutex;
    mutable std::condition_variable m_wake;
    std::atomic<bool> m_bThreadFinished{true};
    std::atomic<bool> m_bRepaintQueued{false};
    std::atomic<int> m_nInterval{100};
    std::atomic<EMode> m_eMode{EMode::Busy};
    std::atomic<EBusyStyle> m_eBusyStyle{EBusyStyle::Bounce};
    std::atomic<EFillStyle> m_eFillStyle{EFillStyle::SingleBlock};
    std::atomic<int> m_nSubSteps{5};
    std::atomic<int> m_nCycleLength{50};

    // Used on the widget's thread only.
    std::thread m_thread;
    int m_nGap = 1;
    double m_dBlockHeight = 0.0;
    double m_dBlockWidth = 0.0;
    int m_nRangeLower = 0;
    int m_nRangeUpper = 100;
    bool m_bSystemBackground = true;
    QColor m_crBackground;
    // Set colours; the palette's where none is set.
    std::optional<QColor> m_crBlock;
    std::optional<QColor> m_crBlockBorder;
    std::optional<QColor> m_crLitBlock;
    std::optional<QColor> m_crLitBlockBorder;
    QPixmap m_pixBuffer;

    static_assert(std::atomic<SMotion>::is_always_lock_free);
};
