#include "gui/layouts/composites/CLQGraphPlotter.h"

#include <new>

#include "GP/IGPSurface.h"
#include "GP/IGPWindow.h"
#include "gui/layouts/behaviours/CMouserTrackInfo.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/cursor/CWidgetCursorPlayer.h"
#include "gui/widgets/pieces/CWidgetPiece.h"
#include "gui/widgets/pieces/CWidgetPieceManager.h"
#include "gui/widgets/pieces/WidgetPieceRecord.h"

// note [graph plotter]
// Tool records carry window coordinates and the widget's rectangle in the window. A double
// press reaches the current tool as a click (kind 0, the point three times) and starts no
// drag. A press starts the mouser's drag: its start goes to the tool as kind 1 with the
// start point as press, previous and current point; each move draws the tool's feedback
// into a drawing piece over the core's tracking area and presents only that rectangle;
// the end takes the piece away, hands the end point to the tool and asks one deferred
// redraw, all within one redraw lock. Without a piece manager nothing is drawn during the
// drag, but the end still runs.
//
// Keys go to the core's action executer; a key that ran at least one action asks a
// deferred redraw. The pointer resting (no press held) plays the cursor the core names
// for the point; else the mouser's cursors stand, except that the pressed cursor (kind 1)
// is left to the tool.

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

CLQGraphPlotter::CLQGraphPlotter()
    : CLQMouser(uint8_t{1}, 1, kMouserEnabled), m_core(std::make_unique<CGraphWithCursor>())
{
    SetIgnorePresses(false);
    m_core->GetEditCursor().Bind(this);
    m_core->SetNotifier(this);
}

CLQGraphPlotter::~CLQGraphPlotter()
{
    m_core->SetNotifier(nullptr);
    if (m_trackPiece && m_trackPiece->IsLinked()) {
        WindowWidgetContext* context = GetWindowContext();
        if (context != nullptr && context->pieceManager != nullptr)
            context->pieceManager->Unlink(m_trackPiece.get());
    }
}

void CLQGraphPlotter::MeasureSize(ArrangeContext*, int32_t* width, int32_t* height)
{
    int32_t extent[2] = {0, 0};
    if (m_core->GetExtent(&extent[0], &extent[1])) {
        m_lastSize[0] = extent[0];
        m_lastSize[1] = extent[1];
    }
    if (width != nullptr)
        *width = m_lastSize[0];
    if (height != nullptr)
        *height = m_lastSize[1];
}

bool CLQGraphPlotter::Draw(IGPSurface* surface, WidgetDrawContext* context)
{
    if (context == nullptr)
        return false;
    CGPRect rect = context->seatRect;
    rect.Offset(context->origin.x, context->origin.y);
    GPClipToken* clip = PushSurfaceClip(surface, &rect, true);
    m_core->Draw(surface, context->origin);
    if (clip != nullptr)
        surface->EndClip(clip);
    m_core->GetEditCursor().Draw(surface, context);
    return true;
}

GraphToolRecord CLQGraphPlotter::MakeToolRecord(uint8_t kind, const CGPPoint& press, const CGPPoint& previous,
                                                const CGPPoint& current)
{
    GraphToolRecord record;
    record.kind = kind;
    record.press = press;
    record.previous = previous;
    record.current = current;
    GetRectInWindow(nullptr, &record.widgetRect);
    return record;
}

bool CLQGraphPlotter::OnMouseButton(const CGPPoint* point, IGPWidgetImpl** captureSlot,
                                    CWidgetInputEvent* event)
{
    if (event != nullptr && point != nullptr && event->detail == 2)
        return OnPressTaken(point, event);
    return CLQMouser::OnMouseButton(point, captureSlot, event);
}

// See note [graph plotter].
bool CLQGraphPlotter::OnPressTaken(const CGPPoint* point, CWidgetInputEvent*)
{
    if (point == nullptr)
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    CGraphTool* tool = m_core->GetCurrentTool();
    uintptr_t out = 0;
    tool->Click(tool->Compute(MakeToolRecord(0, *point, *point, *point), &out));
    return true;
}

// See note [graph plotter].
bool CLQGraphPlotter::Begin(IGPWindow* window, const CGPPoint& start, uintptr_t value1, uintptr_t value2)
{
    if (!CLQMouser::Begin(window, start, value1, value2))
        return false;
    CGraphTool* tool = m_core->GetCurrentTool();
    uintptr_t out = 0;
    tool->Start(tool->Compute(MakeToolRecord(1, start, start, start), &out));
    return true;
}

// See note [graph plotter].
void CLQGraphPlotter::DrawDragMove(IGPWindow*, const CGPPoint& previous, const CGPPoint& point,
                                   const CGPPoint& start, CMouserTrackInfo*)
{
    WindowWidgetContext* context = GetWindowContext();
    IGPSurface* surface = PlotterSurfaceOf(context);
    if (surface == nullptr || context->pieceManager == nullptr)
        return;
    CGPRect area;
    m_core->GetTrackingArea(&area);
    WidgetPieceRecord piece(nullptr, area, area, area);
    (void)context->pieceManager->PreparePiece(surface, m_trackPiece, piece);
    uintptr_t out = 0;
    (void)m_core->GetCurrentTool()->DrawFeedback(surface, MakeToolRecord(1, start, previous, point), &out);
    context->pieceManager->Present(surface, &area);
}

// See note [graph plotter].
bool CLQGraphPlotter::OnDragEnd(IGPWindow*, const CGPPoint& last, const CGPPoint& end, const CGPPoint& start,
                                CMouserTrackInfo*)
{
    RefPtr<IGPWidgetImpl> protector(this);
    LockRedraw();
    WindowWidgetContext* context = GetWindowContext();
    IGPSurface* surface = PlotterSurfaceOf(context);
    if (m_trackPiece && surface != nullptr && context->pieceManager != nullptr)
        context->pieceManager->UpdatePiece(surface, m_trackPiece.get(), PieceRestore::Background);
    uintptr_t out = 0;
    m_core->GetCurrentTool()->End(surface, MakeToolRecord(1, start, last, end), &out);
    Redraw(true);
    UnlockRedraw();
    return true;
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
    if (point == nullptr || event == nullptr || state == kMousePressedIn || state == kMousePressedOut)
        return;
    const CGPPoint inWidget(point->x - event->origin.x, point->y - event->origin.y);
    CGPCursor cursor;
    if (m_core->GetCursorAt(inWidget, &cursor))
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

bool CLQGraphPlotter::OnKey(uint32_t code, uint32_t flags, uint32_t, CWidgetKeyEvent* record)
{
    int32_t count = 0;
    const bool ran =
        m_core->GetActionExecuter()->Execute(code, flags, reinterpret_cast<uintptr_t>(record), &count);
    if (count > 0)
        Redraw(true);
    return ran;
}

bool CLQGraphPlotter::OnChar(const char* text, CWidgetKeyEvent*)
{
    if (text == nullptr || !m_core->TakeText(text))
        return false;
    Redraw(true);
    return true;
}

void CLQGraphPlotter::OnFocusChanged(bool focused)
{
    m_core->GetEditCursor().OnFocus(focused);
    m_core->OnFocus(GetGPWindow(), focused);
}

void CLQGraphPlotter::OnStateChanged(uint32_t code, uint32_t previous, uint32_t current)
{
    m_core->GetEditCursor().OnStateChanged(code, previous, current);
    CLQMouser::OnStateChanged(code, previous, current);
}

bool CLQGraphPlotter::IsSeatListEmpty()
{
    CGraphObject* root = m_core->GetRoot();
    return root == nullptr || root->GetObjectCount() == 0;
}

bool CLQGraphPlotter::LoadGraph(ICOByteStream* stream, uint32_t flag)
{
    // A stream that holds no tree keeps the user's graph.
    auto root = RefPtr<CGraphObject>::Adopt(CLQSerializeGraph::Read(stream, flag));
    if (!root)
        return false;
    m_core->SetRoot(root.Get());
    Redraw(true);
    return true;
}

bool CLQGraphPlotter::SaveGraph(ICOByteStream* stream, uint32_t flag)
{
    return CLQSerializeGraph::Write(m_core->GetRoot(), stream, flag);
}

bool CLQGraphPlotter::IsModified()
{
    return m_core->GetHistory()->TestFlags(1);
}

void CLQGraphPlotter::SetModified(bool modified)
{
    m_core->GetHistory()->SetFlags(modified, 1);
}

CLQDoodle::CLQDoodle()
{
    auto factory = RefPtr<CLimnerGraphFactory>::Adopt(new (std::nothrow) CLimnerGraphFactory(1));
    GetPlotter()->SetShapeFactory(factory.Get());
}

void CLQDoodle::GetShapeSize(int32_t pair[2])
{
    pair[0] = GetPlotter()->GetSettings().pair[0];
    pair[1] = GetPlotter()->GetSettings().pair[1];
}

void CLQDoodle::SetShapeSize(const int32_t pair[2])
{
    GetPlotter()->GetSettings().pair[0] = pair[0];
    GetPlotter()->GetSettings().pair[1] = pair[1];
}

void CLQDoodle::GetShapeStyle(std::string* style)
{
    if (style != nullptr)
        *style = GetPlotter()->GetSettings().style;
}

void CLQDoodle::SetShapeStyle(const std::string& style)
{
    GetPlotter()->GetSettings().style = style;
}
