#include "gui/widgets/decorations/CLQFlash.h"

#include "GP/IGPWindow.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/pieces/CWidgetPieceManager.h"
#include "gui/widgets/pieces/WidgetPieceRecord.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [flash ticks]
// While a count is set the flash draws nothing in the normal paint; timer 1 (interval x
// 100 ms) draws the inner widget at every place the flash's seat stands in the window, each
// in a drawing piece of its own, clipped to the rectangle of the last normal draw. Each
// tick, at every place:
//
// | state                                  | what the tick does                                |
// |----------------------------------------|---------------------------------------------------|
// | counter has reached count - 1          | counter restarts at 0; a count other than 255     |
// |                                        | becomes 0 (then the next row applies)             |
// | count 0                                | the piece is erased, timer 1 stops, a deferred    |
// |                                        | redraw brings the normal drawing back             |
// | phase off                              | off mode 0, 1, 2: the piece drawn in place with   |
// |                                        | the value 1, 2, 3; off mode 3: the piece erased;  |
// |                                        | the next phase is on                              |
// | phase on                               | the piece drawn in place with the value 0, shown; |
// |                                        | the counter grows; the next phase is off          |
//
// So a count n other than 255 shows n - 1 "on" phases before the flash stops, and 255
// blinks until stopped. A tick that finds no drawable place (the seat hidden, or of no
// area) erases every piece shown and changes nothing else: a place found again blinks on.

namespace {

IGPSurface* WindowSurface(WindowWidgetContext* context)
{
    return context != nullptr && context->gpWindow != nullptr ? context->gpWindow->GetSurface() : nullptr;
}

} // namespace

CLQFlash::CLQFlash(IGPWidgetImpl* inner, uint32_t initialCount)
    : CLQWidgetIncarnate(inner, initialCount), m_piece(std::make_unique<CWidgetPiece>())
{
}

CLQFlash::CLQFlash(CLQFlash& source, uint32_t initialCount)
    : CLQWidgetIncarnate(source, initialCount), m_flags(static_cast<uint8_t>(source.m_flags & kFlashOffMode)),
      m_count(source.m_count), m_interval(source.m_interval), m_piece(std::make_unique<CWidgetPiece>())
{
}

IQXVObject* CLQFlash::Clone(uint32_t)
{
    return new CLQFlash(*this, 1);
}

bool CLQFlash::SetCount(uint8_t count)
{
    if (count == m_count)
        return false;
    m_count = count;
    m_played = 0;
    return true;
}

void CLQFlash::SetOffMode(uint8_t mode)
{
    const uint8_t clamped = (mode & 0x80) != 0 ? 0 : (mode > 3 ? 3 : mode);
    m_flags = static_cast<uint8_t>((m_flags & ~kFlashOffMode) | clamped << 2);
}

void CLQFlash::SetTimerRunning(uint16_t, bool running)
{
    m_flags = running ? (m_flags | kFlashTimerRunning) : (m_flags & ~kFlashTimerRunning);
}

void CLQFlash::Stop()
{
    m_count = 0;
    m_played = 0;
    WindowWidgetContext* context = GetWindowContext();
    if (context == nullptr)
        return;
    StopTimer(context, 1);
    ErasePieces(context, WindowSurface(context), 0);
}

bool CLQFlash::Draw(IGPSurface* surface, WidgetDrawContext* context)
{
    if (context == nullptr)
        return false;
    // A redraw of another part of the window reaches the flash with that part's rectangle,
    // which would clip its frames away: only a draw over its whole place is kept.
    CGPRect place = context->seatRect;
    place.Offset(context->origin.x, context->origin.y);
    CGPRect covered = place;
    covered.Intersect(context->rect);
    if (place.IsEmpty() || covered == place)
        m_clip = context->rect;
    if (m_count == 0)
        return CLQWidgetIncarnate::Draw(surface, context);
    // A timer of interval 0 would never start, leaving the widget blank for good: it runs at
    // the widget minimum.
    const uint32_t interval = static_cast<uint32_t>(m_interval) * 100;
    StartTimer(context->windowContext, interval != 0 ? interval : GetMinTimerInterval(), 1);
    return false;
}

void CLQFlash::OnStateChanged(uint32_t code, uint32_t previous, uint32_t current)
{
    if ((code == 8 && current != 0) || (code == 1 && current == 3))
        Stop();
    CLQWidgetIncarnate::OnStateChanged(code, previous, current);
}

void CLQFlash::OnFocusChanged(bool focused)
{
    if (!focused)
        Stop();
}

// See note [flash ticks].
void CLQFlash::OnTimer(uint16_t, uint64_t)
{
    RefPtr<IGPWidgetImpl> protector(this);
    WindowWidgetContext* context = GetWindowContext();
    IGPSurface* surface = WindowSurface(context);
    if (GetInnerWidget() == nullptr || surface == nullptr || context->pieceManager == nullptr)
        return;
    if (m_count != 0 && m_played >= m_count - 1) {
        m_played = 0;
        if (m_count != kFlashEndless)
            m_count = 0;
    }
    if (m_count == 0) {
        Finish(context, surface);
        return;
    }
    std::vector<CGPRect> places;
    GetPlaces(&places);
    ErasePieces(context, surface, places.size());
    if (places.empty())
        return;
    if ((m_flags & kFlashPhaseOff) != 0) {
        const uint8_t mode = GetOffMode();
        if (mode == 3) {
            ErasePieces(context, surface, 0);
        } else {
            for (size_t index = 0; index < places.size(); ++index)
                DrawFrame(context, surface, places, index, static_cast<uint8_t>(mode + 1));
        }
        m_flags &= static_cast<uint8_t>(~kFlashPhaseOff);
        return;
    }
    for (size_t index = 0; index < places.size(); ++index)
        DrawFrame(context, surface, places, index, 0);
    m_flags |= kFlashPieceShown | kFlashPhaseOff;
    ++m_played;
}

void CLQFlash::GetPlaces(std::vector<CGPRect>* places)
{
    if (IGPWidgetSeatImpl* seat = GetSeat(false))
        seat->GetDrawablePlacesInWindow(places);
}

CWidgetPiece* CLQFlash::PieceAt(size_t index)
{
    if (index == 0)
        return m_piece.get();
    while (m_placePieces.size() < index)
        m_placePieces.push_back(std::make_unique<CWidgetPiece>());
    return m_placePieces[index - 1].get();
}

void CLQFlash::DrawFrame(WindowWidgetContext* context, IGPSurface* surface,
                         const std::vector<CGPRect>& places, size_t index, uint8_t value)
{
    const CGPRect& place = places[index];
    CGPRect clip = place;
    // The normal draws keep the rectangle of the last place drawn only, which would clip
    // every other place away: several places are each clipped to themselves.
    if (!m_clip.IsNull() && places.size() == 1)
        clip.Intersect(m_clip);
    WidgetPieceRecord record(GetInnerWidget(), place, place, clip);
    context->pieceManager->RedrawInPlace(surface, PieceAt(index), record, value);
}

void CLQFlash::ErasePieces(WindowWidgetContext* context, IGPSurface* surface, size_t from)
{
    if ((m_flags & kFlashPieceShown) == 0 || context->pieceManager == nullptr)
        return;
    if (from == 0) {
        m_flags &= static_cast<uint8_t>(~kFlashPieceShown);
        context->pieceManager->UpdatePiece(surface, m_piece.get(), PieceRestore::Background);
    }
    for (size_t index = from > 0 ? from - 1 : 0; index < m_placePieces.size(); ++index) {
        if (m_placePieces[index]->IsLinked())
            context->pieceManager->UpdatePiece(surface, m_placePieces[index].get(), PieceRestore::Background);
    }
}

void CLQFlash::Finish(WindowWidgetContext* context, IGPSurface* surface)
{
    ErasePieces(context, surface, 0);
    StopTimer(context, 1);
    Redraw(true);
}
