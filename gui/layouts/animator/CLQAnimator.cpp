#include "gui/layouts/animator/CLQAnimator.h"

#include "GP/IGPAnimator.h"
#include "GP/IGPSurface.h"
#include "GP/IGPWindow.h"
#include "common/graphics/CGPRectList.h"
#include "gui/painting/animators/CGPAnimatorFrame.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/pieces/CWidgetPieceManager.h"
#include "gui/widgets/pieces/PieceDrawContext.h"
#include "gui/widgets/pieces/WidgetPieceRecord.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [animator ticks]
// Idle (no animator, or it has finished): the inner widget draws in the normal paint.
// Running: the first normal paint after an unfinished animator is set starts timer 1 and
// draws nothing; each tick then, at every place the widget's seat stands, each place in a
// piece of its own:
//   - a fresh frame (all rectangles the place, percents 100, alphas 255 and 255) is handed
//     to the animator's Arrange;
//   - the piece is prepared over the frame's rectangles (the background restored and saved
//     anew, the piece linked as the newest), the inner widget draws between the
//     animator's BeginDraw and EndDraw, and the rectangle is presented.
// The tick that finds the animator finished takes the pieces out with their backgrounds
// written back, stops timer 1 and asks for a deferred redraw, so the inner widget draws
// normally again. A tick takes out the pieces of the places no longer there, all of them
// when the seat has no drawable place left (hidden, or of no area); the timer runs on, and
// a place found again is drawn at the next tick. An interval of 0 leaves the timer stopped
// until the next paint, which starts it at the widget minimum: otherwise the widget would
// stay blank for good.

namespace {

IGPSurface* AnimatorWindowSurface(WindowWidgetContext* context)
{
    return context != nullptr && context->gpWindow != nullptr ? context->gpWindow->GetSurface() : nullptr;
}

} // namespace

CLQAnimator::CLQAnimator(IGPWidgetImpl* inner, uint32_t initialCount)
    : CLQWidgetIncarnate(inner, initialCount), m_piece(std::make_unique<CWidgetPiece>())
{
}

CLQAnimator::CLQAnimator(uint8_t kind, uint32_t initialCount)
    : CLQWidgetIncarnate(kind, initialCount), m_piece(std::make_unique<CWidgetPiece>())
{
}

// The copy plays no animation: an animator counts the frames of one widget only.
CLQAnimator::CLQAnimator(CLQAnimator& source, uint32_t initialCount)
    : CLQWidgetIncarnate(source, initialCount), m_interval(source.m_interval),
      m_piece(std::make_unique<CWidgetPiece>())
{
}

CLQAnimator::~CLQAnimator()
{
    StopTimer(nullptr, 1);
}

IQXVObject* CLQAnimator::Clone(uint32_t)
{
    return new CLQAnimator(*this, 1);
}

void CLQAnimator::SetTimerRunning(uint16_t, bool running)
{
    m_timerFlags = running ? static_cast<uint8_t>(m_timerFlags | kAnimatorTimerRunning)
                           : static_cast<uint8_t>(m_timerFlags & ~kAnimatorTimerRunning);
}

void CLQAnimator::SetAnimator(IGPAnimator* animator)
{
    if (animator == nullptr)
        return;
    m_piece->SetFrameHook(animator);
    for (std::unique_ptr<CWidgetPiece>& piece : m_placePieces)
        piece->SetFrameHook(animator);
}

std::unique_ptr<CWidgetPiece>& CLQAnimator::PieceAt(size_t index)
{
    if (index == 0)
        return m_piece;
    while (m_placePieces.size() < index) {
        m_placePieces.push_back(std::make_unique<CWidgetPiece>());
        m_placePieces.back()->SetFrameHook(GetAnimator());
    }
    return m_placePieces[index - 1];
}

void CLQAnimator::TakeOutPieces(WindowWidgetContext* context, IGPSurface* surface, size_t from)
{
    if (from == 0)
        context->pieceManager->UpdatePiece(surface, m_piece.get(), PieceRestore::Background);
    for (size_t index = from > 0 ? from - 1 : 0; index < m_placePieces.size(); ++index) {
        if (m_placePieces[index]->IsLinked())
            context->pieceManager->UpdatePiece(surface, m_placePieces[index].get(), PieceRestore::Background);
    }
}

void CLQAnimator::SetInterval(uint16_t interval)
{
    if (interval == m_interval)
        return;
    m_interval = interval;
    SetOrRestartTimer(nullptr, interval, 1);
}

bool CLQAnimator::Draw(IGPSurface* surface, WidgetDrawContext* context)
{
    IGPAnimator* animator = GetAnimator();
    if (animator == nullptr || animator->IsFinished())
        return CLQWidgetIncarnate::Draw(surface, context);
    if (context != nullptr)
        StartTimer(context->windowContext, m_interval != 0 ? m_interval : GetMinTimerInterval(), 1);
    return false;
}

void CLQAnimator::OnStateChanged(uint32_t code, uint32_t, uint32_t current)
{
    if (code != 8 || current != 2)
        return;
    WindowWidgetContext* context = GetWindowContext();
    if (context == nullptr)
        return;
    StopTimer(context, 1);
    if (context->pieceManager != nullptr)
        TakeOutPieces(context, AnimatorWindowSurface(context), 0);
}

void CLQAnimator::GetPlaces(std::vector<CGPRect>* places)
{
    if (IGPWidgetSeatImpl* seat = GetSeat(false))
        seat->GetDrawablePlacesInWindow(places);
}

// See note [animator ticks].
void CLQAnimator::OnTimer(uint16_t, uint64_t)
{
    RefPtr<IGPWidgetImpl> protector(this);
    IGPAnimator* animator = GetAnimator();
    if (animator == nullptr || GetInnerWidget() == nullptr)
        return;
    WindowWidgetContext* context = GetWindowContext();
    IGPSurface* surface = AnimatorWindowSurface(context);
    if (surface == nullptr || context->pieceManager == nullptr)
        return;
    std::vector<CGPRect> places;
    GetPlaces(&places);
    if (animator->IsFinished()) {
        TakeOutPieces(context, surface, 0);
        StopTimer(context, 1);
        Redraw(true);
        return;
    }
    TakeOutPieces(context, surface, places.size());
    for (size_t index = 0; index < places.size(); ++index)
        DrawFrame(surface, context, places[index], PieceAt(index));
}

void CLQAnimator::DrawFrame(IGPSurface* surface, WindowWidgetContext* context, const CGPRect& place,
                            std::unique_ptr<CWidgetPiece>& piece)
{
    // The animator is held for the frame: a drawing inner widget may replace it.
    RefPtr<IGPAnimator> animator(GetAnimator());
    RefPtr<IGPWidgetImpl> inner(GetInnerWidget());
    if (!animator || !inner)
        return;
    CGPAnimatorFrame frame;
    frame.current = place;
    frame.previous = place;
    frame.work = place;
    frame.zoomX = frame.zoomY = frame.scaleX = frame.scaleY = 100;
    frame.fade.SetAlphas(255, 255);
    animator->Arrange(surface, &frame);
    CGPRect pieceRect = frame.current;
    pieceRect.Union(frame.work);
    WidgetPieceRecord record(inner.Get(), pieceRect, frame.current, pieceRect);
    record.alpha[0] = frame.fade.first;
    record.alpha[1] = frame.fade.second;
    context->pieceManager->PreparePiece(surface, piece, record);
    CGPRect clip = record.clipRect;
    clip.Intersect(pieceRect);
    if (!clip.IsEmpty() && !clip.IsInverted()) {
        CGPRectList clipRegion(clip);
        GPClipToken* token = surface->BeginClipRegion(&clipRegion, true);
        animator->BeginDraw(surface, &frame);
        PieceDrawContext own(surface, inner.Get(), clip, 0);
        own.context.windowContext = context;
        inner->DrawInRect(surface, &frame.current, &own.context);
        animator->EndDraw(surface, &frame);
        surface->EndClip(token);
    }
    context->pieceManager->Present(surface, &pieceRect);
}
