#include "gui/layouts/composites/CLQGraphPlotter.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "GP/IGPGraphPlotter.h"
#include "GP/IGPSurface.h"
#include "GP/IGPWindow.h"
#include "common/values/CLQValue.h"
#include "gui/layouts/behaviours/CMouserTrackInfo.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/cursor/CWidgetCursorPlayer.h"
#include "gui/widgets/pieces/CWidgetPiece.h"
#include "gui/widgets/pieces/CWidgetPieceManager.h"
#include "gui/widgets/pieces/WidgetPieceRecord.h"

// note [graph plotter]
// The core sees the press through the mouser's drag record (window coordinates, the seat
// origin the graph's place): a drag's start, each move and its end go to the core as a
// gesture's start, move and end; a double press reaches it alone and starts no drag. Each
// move draws the core's feedback into a drawing piece over the area the core names and
// presents only that rectangle; the end takes the piece away, hands the end point to the
// core and asks one deferred redraw, all within one redraw lock. Without a piece manager
// nothing is drawn during the drag, but the end still runs.
//
// Keys and typed text the core takes ask a deferred redraw. Each redraw after input first
// asks for arrangement when the graph's extent changed, so the scroll area is measured
// again. The pointer resting (no press held) plays the cursor the core names for the
// point; else the mouser's cursors stand, except that the pressed cursor (kind 1) is left
// to the core.

namespace {

IGPWindow* PlotterWindowOf(const CWidgetInputEvent* event)
{
    return event != nullptr && event->windowContext != nullptr ? event->windowContext->gpWindow : nullptr;
}

IGPSurface* PlotterSurfaceOf(WindowWidgetContext* context)
{
    return context != nullptr && context->gpWindow != nullptr ? context->gpWindow->GetSurface() : nullptr;
}

} // namespace

CLQGraphPlotter::CLQGraphPlotter() : CLQMouser(uint8_t{1}, 1, kMouserEnabled)
{
    SetIgnorePresses(false);
}

CLQGraphPlotter::~CLQGraphPlotter()
{
    if (m_core)
        m_core->SetNotifier(nullptr);
    if (m_trackPiece && m_trackPiece->IsLinked()) {
        WindowWidgetContext* context = GetWindowContext();
        if (context != nullptr && context->pieceManager != nullptr)
            context->pieceManager->Unlink(m_trackPiece.get());
    }
}

void CLQGraphPlotter::SetCore(std::unique_ptr<CLQGraphCore> core)
{
    if (m_core)
        m_core->SetNotifier(nullptr);
    m_core = std::move(core);
    if (m_core)
        m_core->SetNotifier(this);
    OnCoreSet();
}

void CLQGraphPlotter::TakeContentSize()
{
    int32_t extent[2] = {0, 0};
    if (m_core && m_core->GetContentSize(&extent[0], &extent[1])) {
        m_lastSize[0] = extent[0];
        m_lastSize[1] = extent[1];
    }
}

void CLQGraphPlotter::MeasureSize(ArrangeContext*, int32_t* width, int32_t* height)
{
    TakeContentSize();
    if (width != nullptr)
        *width = m_lastSize[0];
    if (height != nullptr)
        *height = m_lastSize[1];
}

// A pass answers how far the graph reaches past the seat on its axis (0 when it does not),
// which a scroller above the plotter takes as its range; the other axis answers -1.
void CLQGraphPlotter::ReportPass(ArrangeContext* context, int axis)
{
    if (context == nullptr)
        return;
    TakeContentSize();
    const int64_t length = axis == 0 ? static_cast<int64_t>(context->rect.right) - context->rect.left
                                     : static_cast<int64_t>(context->rect.bottom) - context->rect.top;
    const int64_t over = static_cast<int64_t>(m_lastSize[axis]) - length;
    context->passResult[axis] = over < 1 ? 0 : static_cast<int32_t>(std::min<int64_t>(over, INT32_MAX));
    context->passResult[1 - axis] = -1;
}

bool CLQGraphPlotter::Draw(IGPSurface* surface, WidgetDrawContext* context)
{
    if (context == nullptr)
        return false;
    if (!m_core)
        return true;
    CGPRect rect = context->seatRect;
    rect.Offset(context->origin.x, context->origin.y);
    GPClipToken* clip = PushSurfaceClip(surface, &rect, true);
    m_core->Draw(surface, context->origin);
    if (clip != nullptr)
        surface->EndClip(clip);
    return true;
}

bool CLQGraphPlotter::OnMouseButton(const CGPPoint* point, IGPWidgetImpl** captureSlot,
                                    CWidgetInputEvent* event)
{
    if (event != nullptr && point != nullptr && event->detail == 2)
        return OnPressTaken(point, event);
    return CLQMouser::OnMouseButton(point, captureSlot, event);
}

// See note [graph plotter].
bool CLQGraphPlotter::OnPressTaken(const CGPPoint* point, CWidgetInputEvent* event)
{
    if (point == nullptr)
        return false;
    if (!m_core)
        return true;
    RefPtr<IGPWidgetImpl> protector(this);
    CMouserTrackInfo record(event);
    if (event != nullptr)
        record.seatOrigin = event->origin;
    record.pressPoint = *point;
    record.lastPoint = *point;
    if (m_core->OnDoublePress(PlotterSurfaceOf(GetWindowContext()), &record))
        RedrawChanged();
    return true;
}

// See note [graph plotter].
bool CLQGraphPlotter::Begin(IGPWindow* window, const CGPPoint& start, uintptr_t value1, uintptr_t value2)
{
    if (!CLQMouser::Begin(window, start, value1, value2))
        return false;
    if (CMouserTrackInfo* record = TrackRecord(value1); record != nullptr && m_core) {
        record->lastPoint = start;
        (void)m_core->OnDragStart(PlotterSurfaceOf(GetWindowContext()), record);
    }
    return true;
}

// See note [graph plotter].
void CLQGraphPlotter::DrawDragMove(IGPWindow*, const CGPPoint&, const CGPPoint& point, const CGPPoint&,
                                   CMouserTrackInfo* record)
{
    WindowWidgetContext* context = GetWindowContext();
    IGPSurface* surface = PlotterSurfaceOf(context);
    if (!m_core || record == nullptr || surface == nullptr || context->pieceManager == nullptr)
        return;
    record->lastPoint = point;
    CGPRect area;
    m_core->GetDragArea(record, &area);
    WidgetPieceRecord piece(nullptr, area, area, area);
    (void)context->pieceManager->PreparePiece(surface, m_trackPiece, piece);
    (void)m_core->OnDragMove(surface, record);
    context->pieceManager->Present(surface, &area);
}

// See note [graph plotter].
bool CLQGraphPlotter::OnDragEnd(IGPWindow*, const CGPPoint&, const CGPPoint& end, const CGPPoint&,
                                CMouserTrackInfo* record)
{
    RefPtr<IGPWidgetImpl> protector(this);
    LockRedraw();
    WindowWidgetContext* context = GetWindowContext();
    IGPSurface* surface = PlotterSurfaceOf(context);
    if (m_trackPiece && surface != nullptr && context->pieceManager != nullptr)
        context->pieceManager->UpdatePiece(surface, m_trackPiece.get(), PieceRestore::Background);
    if (m_core && record != nullptr) {
        record->lastPoint = end;
        (void)m_core->OnDragEnd(surface, record);
    }
    RedrawChanged();
    UnlockRedraw();
    return true;
}

void CLQGraphPlotter::RedrawChanged()
{
    if (m_core && m_core->IsExtentChanged())
        (void)RequestArrange();
    Redraw(true);
}

void CLQGraphPlotter::PlayCursor(CWidgetInputEvent* event, const CGPCursor& cursor)
{
    if (event != nullptr && event->windowContext != nullptr && event->windowContext->cursorPlayer)
        event->windowContext->cursorPlayer->Play(PlotterWindowOf(event), cursor);
}

// See note [graph plotter].
void CLQGraphPlotter::OnPointerMove(const CGPPoint* point, CWidgetInputEvent* event, uint8_t, uint8_t)
{
    const uint8_t state = GetMouseState();
    if (!m_core || point == nullptr || event == nullptr || state == kMousePressedIn ||
        state == kMousePressedOut)
        return;
    CGPCursor cursor;
    if (m_core->ChooseCursor(event, event->origin, *point, &cursor))
        PlayCursor(event, cursor);
}

void CLQGraphPlotter::ShowCursor(CWidgetInputEvent* event, uint8_t, uint8_t kind)
{
    if (kind != kCursorLeftPress)
        PlayCursor(event, m_cursor);
}

void CLQGraphPlotter::RestoreCursor(CWidgetInputEvent* event, uint8_t which, uint8_t kind)
{
    if (kind != kCursorLeftPress)
        CLQMouser::RestoreCursor(event, which, kind);
}

// state: 1 a key down or a character, 2 a key up.
bool CLQGraphPlotter::OnKey(uint32_t code, uint32_t flags, uint32_t state, CWidgetKeyEvent*)
{
    if (!m_core || !m_core->OnKey(code, state, flags))
        return false;
    RedrawChanged();
    return true;
}

bool CLQGraphPlotter::OnChar(const char* text, CWidgetKeyEvent*)
{
    if (text == nullptr || !m_core || !m_core->OnText(text))
        return false;
    RedrawChanged();
    return true;
}

void CLQGraphPlotter::OnFocusChanged(bool focused)
{
    if (m_core)
        m_core->OnFocus(focused);
}

bool CLQGraphPlotter::IsSeatListEmpty()
{
    return !m_core || m_core->IsGraphEmpty();
}

bool CLQGraphPlotter::LoadGraph(ICOByteStream* stream, uint32_t)
{
    // A stream that holds no graph keeps the user's graph.
    if (!m_core || stream == nullptr || !m_core->LoadGraph(stream))
        return false;
    RedrawChanged();
    return true;
}

bool CLQGraphPlotter::SaveGraph(ICOByteStream* stream, uint32_t)
{
    return m_core && stream != nullptr && m_core->SaveGraph(stream);
}

bool CLQGraphPlotter::IsModified()
{
    IGPGraphPlotter* plotter = m_core ? m_core->GetPlotter() : nullptr;
    return plotter != nullptr && plotter->IsModified();
}

void CLQGraphPlotter::SetModified(bool modified)
{
    if (IGPGraphPlotter* plotter = m_core ? m_core->GetPlotter() : nullptr)
        plotter->SetModified(modified);
}

namespace {

CLQDoodle::ShapeFactoryMaker g_doodleShapeFactoryMaker = nullptr;

} // namespace

CLQDoodle::CLQDoodle()
    : m_shapeFactory(RefPtr<IQXVObject>::Adopt(
          g_doodleShapeFactoryMaker != nullptr ? g_doodleShapeFactoryMaker(1) : nullptr)),
      m_shapeStyle(RefPtr<IBDValue>::Adopt(new (std::nothrow) CLQValue(nullptr, CLQValue::Flag::Clear)))
{
}

void CLQDoodle::SetShapeFactoryMaker(ShapeFactoryMaker maker)
{
    g_doodleShapeFactoryMaker = maker;
}

void CLQDoodle::OnCoreSet()
{
    IGPGraphPlotter* plotter = GetCore() != nullptr ? GetCore()->GetPlotter() : nullptr;
    if (plotter == nullptr || !m_shapeFactory)
        return;
    plotter->SetFactory(m_shapeFactory.Get());
    m_shapeFactory = nullptr;
}

void CLQDoodle::GetShapeSize(int32_t pair[2])
{
    pair[0] = m_shapeSize[0];
    pair[1] = m_shapeSize[1];
}

void CLQDoodle::SetShapeSize(const int32_t pair[2])
{
    m_shapeSize[0] = pair[0];
    m_shapeSize[1] = pair[1];
}

void CLQDoodle::GetShapeStyle(IBDValue* style)
{
    if (style != nullptr && m_shapeStyle)
        style->CopyFrom(m_shapeStyle.Get());
}

void CLQDoodle::SetShapeStyle(IBDValue* style)
{
    if (style != nullptr && m_shapeStyle)
        m_shapeStyle->CopyFrom(style);
}
