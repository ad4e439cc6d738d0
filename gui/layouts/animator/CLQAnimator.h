#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/graphics/CGPRect.h"
#include "gui/widgets/core/CLQWidgetIncarnate.h"
#include "gui/widgets/pieces/CWidgetPiece.h"

class IGPAnimator;

// Bit of the animator's timer flags: timer 1 runs (the mark of every timer id).
inline constexpr uint8_t kAnimatorTimerRunning = 0x04;

// The behaviour that plays an animator over its inner widget: while the animation runs the
// normal paint draws nothing and timer 1 draws the inner widget, one frame a tick, into the
// widget's drawing pieces through the animator's hooks (see note [animator ticks] in
// CLQAnimator.cpp). The pieces hold the counted references to the animator. Counted as
// the widget base; user-interface thread only.
class CLQAnimator : public CLQWidgetIncarnate
{
public:
    // inner: referenced, may be null. Interval 100 ms, timer stopped, no animator.
    CLQAnimator(IGPWidgetImpl* inner, uint32_t initialCount);
    // An animator that stands alone with a kind number.
    CLQAnimator(uint8_t kind, uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t) override;

    // IGPWidgetImpl
    // Without an animator, or once it has finished, the inner widget draws; otherwise timer
    // 1 starts and nothing is drawn.
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;
    bool IsTimerRunning(uint16_t) override { return (m_timerFlags & kAnimatorTimerRunning) != 0; }
    void SetTimerRunning(uint16_t, bool running) override;
    void OnTimer(uint16_t id, uint64_t tick) override;
    // Display (8) turning 2 with a window context stops the animation and restores the
    // background; nothing is passed on to the inner widget.
    void OnStateChanged(uint32_t code, uint32_t previous, uint32_t current) override;

    // Null is ignored; otherwise the previous animator is released.
    void SetAnimator(IGPAnimator* animator);
    IGPAnimator* GetAnimator() const { return m_piece->GetFrameHook(); }
    // A changed interval restarts timer 1 at once; 0 only stops it.
    void SetInterval(uint16_t interval);
    uint16_t GetInterval() const { return m_interval; }
    CWidgetPiece* GetPiece() const { return m_piece.get(); }

protected:
    CLQAnimator(CLQAnimator& source, uint32_t initialCount);
    ~CLQAnimator() override;

    // The places in window coordinates at which the widget's seat stands (one, or several
    // when a reference shows the seat at several places); without a seat there are none.
    virtual void GetPlaces(std::vector<CGPRect>* places);

private:
    void DrawFrame(IGPSurface* surface, WindowWidgetContext* context, const CGPRect& place,
                   std::unique_ptr<CWidgetPiece>& piece);
    // The piece of the place at the index, made with the animator as its hook when missing.
    std::unique_ptr<CWidgetPiece>& PieceAt(size_t index);
    // Takes the pieces from the index on out, their backgrounds written back.
    void TakeOutPieces(WindowWidgetContext* context, IGPSurface* surface, size_t from);

    uint8_t m_timerFlags = 0;
    uint16_t m_interval = 100;
    // One piece per place, each holding the animator as its hook: a piece drawn at a second
    // place would write back the background it saved at the first. The first place's piece
    // is made with the widget; the others when a tick first meets their place.
    std::unique_ptr<CWidgetPiece> m_piece;
    std::vector<std::unique_ptr<CWidgetPiece>> m_placePieces; // the second place's on
};
