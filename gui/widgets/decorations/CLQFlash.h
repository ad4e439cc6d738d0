#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/graphics/CGPRect.h"
#include "gui/widgets/core/CLQWidgetIncarnate.h"
#include "gui/widgets/pieces/CWidgetPiece.h"

// Bits of the flash flags.
inline constexpr uint8_t kFlashTimerRunning = 0x01;
inline constexpr uint8_t kFlashPhaseOff = 0x02; // the next tick draws the "off" phase
inline constexpr uint8_t kFlashOffMode = 0x0C;  // 0-3
inline constexpr uint8_t kFlashPieceShown = 0x10;

// The flash count that blinks until stopped.
inline constexpr uint8_t kFlashEndless = 255;

// A behaviour that makes its inner widget blink: while a count is set the normal paint
// draws nothing and timer 1 draws the inner widget, on and off, into a drawing piece of
// the window (see note [flash ticks] in CLQFlash.cpp). Counted as the widget base;
// user-interface thread only.
class CLQFlash : public CLQWidgetIncarnate
{
public:
    // inner: referenced, may be null. Count 255 (endless), off mode 3, interval 3.
    CLQFlash(IGPWidgetImpl* inner, uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t) override;

    // IGPWidgetImpl
    // With a count the normal paint draws nothing and starts timer 1; without one the inner
    // widget draws. The context's rectangle is kept as the clip of the piece frames when it
    // covers the flash's place (a redraw elsewhere leaves the clip).
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;
    bool IsTimerRunning(uint16_t) override { return (m_flags & kFlashTimerRunning) != 0; }
    void SetTimerRunning(uint16_t, bool running) override;
    // Stops for display (8) turning non-zero and for mark (1) turning 3, then passes the
    // notification on to the inner widget.
    void OnStateChanged(uint32_t code, uint32_t previous, uint32_t current) override;
    void OnFocusChanged(bool focused) override;
    void OnTimer(uint16_t id, uint64_t tick) override;

    // A changed count is stored and the played counter restarts; true when it changed.
    bool SetCount(uint8_t count);
    uint8_t GetCount() const { return m_count; }
    uint8_t GetPlayed() const { return m_played; }
    // 0-3; values with bit 7 set give 0, others above 3 give 3.
    void SetOffMode(uint8_t mode);
    uint8_t GetOffMode() const { return static_cast<uint8_t>((m_flags & kFlashOffMode) >> 2); }
    // Steps of 100 ms.
    void SetInterval(uint8_t interval) { m_interval = interval; }
    uint8_t GetInterval() const { return m_interval; }
    uint8_t GetFlags() const { return m_flags; }
    CWidgetPiece* GetPiece() const { return m_piece.get(); }
    // Count and counter become 0; with a window context timer 1 stops and a shown piece is
    // taken out, the background restored.
    void Stop();

protected:
    CLQFlash(CLQFlash& source, uint32_t initialCount);
    ~CLQFlash() override = default;

private:
    // The places in window coordinates at which the flash's seat stands (one, or several
    // when a reference shows the seat at several places).
    void GetPlaces(std::vector<CGPRect>* places);
    // The inner widget drawn at the place at the index, in that place's piece.
    void DrawFrame(WindowWidgetContext* context, IGPSurface* surface, const std::vector<CGPRect>& places,
                   size_t index, uint8_t value);
    // The piece of the place at the index, made when missing.
    CWidgetPiece* PieceAt(size_t index);
    // Takes the shown pieces from the index on out, their backgrounds written back.
    void ErasePieces(WindowWidgetContext* context, IGPSurface* surface, size_t from);
    void Finish(WindowWidgetContext* context, IGPSurface* surface);

    uint8_t m_flags = 0x0C;
    uint8_t m_count = kFlashEndless;
    uint8_t m_played = 0;
    uint8_t m_interval = 3;
    CGPRect m_clip; // the context rectangle of the last normal draw over the place; clips a lone place
    // One piece per place: a piece drawn at a second place would write back the background
    // it saved at the first. The first place's piece is made with the widget.
    std::unique_ptr<CWidgetPiece> m_piece;
    std::vector<std::unique_ptr<CWidgetPiece>> m_placePieces; // the second place's on
};
