/*
 * Draws the seats put off during a draw pass, in the order they were put off. Each run over the
 * list takes the floating handler out of the context, copies the entries and lets each one draw
 * its seat. An entry with saved rectangles swaps the context's rectangle, clip and origin for its
 * own while it draws. The run with layer areas also widens the context's layer region by the
 * entries still to come.
 */
#include "gui/widgets/arrange/CHelperDrawFloating.h"

#include <utility>

#include "common/graphics/CGPRectList.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/lists/CWidgetSeatLayerNode.h"

namespace {

// Drawing an entry must not defer its seat again.
class WithoutFloatingHandler
{
public:
    // The context must not be null; both users test it first. The destructor puts the handler back
    // on every way out of the scope.
    explicit WithoutFloatingHandler(WidgetDrawContext* context)
        : m_context(context), m_saved(std::exchange(context->floating, nullptr))
    {
    }
    ~WithoutFloatingHandler() { m_context->floating = m_saved; }
    WithoutFloatingHandler(const WithoutFloatingHandler&) = delete;
    WithoutFloatingHandler& operator=(const WithoutFloatingHandler&) = delete;

private:
    WidgetDrawContext* m_context;
    CHelperDrawFloatingList* m_saved;
};

} // namespace

CHelperDrawFloating::CHelperDrawFloating(IGPWidgetSeatImpl* seat, uint8_t drawFlag)
    : m_direct(1), m_drawFlag(drawFlag), m_seat(seat)
{
}

CHelperDrawFloating::CHelperDrawFloating(IGPWidgetSeatImpl* seat, uint8_t drawFlag, const CGPRect& clip,
                                         const CGPRect& contextRect, const CGPRect& seatRect)
    : m_direct(0), m_drawFlag(drawFlag), m_clip(clip), m_rects{contextRect, seatRect}, m_seat(seat)
{
}

bool CHelperDrawFloating::Draw(IGPSurface* surface, const CGPRect* clip, WidgetDrawContext* context)
{
    if (!m_seat || context == nullptr)
        return false;
    // A direct entry passes on the caller's clip; the other kind ignores it and uses the clip
    // saved with the entry.
    if (m_direct != 0)
        return m_seat->Draw(surface, clip, context, m_drawFlag != 0);
    // The seat's place in its owner, so that the origin puts it back where it was.
    CGPRect local;
    // GetRect takes an arrange context, so a scratch one borrows the draw pass's recorders.
    ArrangeContext frame;
    frame.recorders = context->recorders;
    m_seat->GetRect(&local, &frame, m_seat->GetWidget(), 1);
    // Later entries draw through the same context, so the three fields are saved here and restored
    // after the draw.
    const CGPRect savedRect = context->rect;
    const CGPRect savedClip = context->clip;
    const CGPPoint savedOrigin = context->origin;
    context->rect = m_rects[0];
    context->clip = m_clip;
    // A seat deferred at window left 250 whose local left is 40 gets origin 210, and 210 + 40 is
    // 250 again.
    context->origin = CGPPoint(m_rects[1].left - local.left, m_rects[1].top - local.top);
    const bool drawn = m_seat->Draw(surface, &m_clip, context, m_drawFlag != 0);
    context->rect = savedRect;
    context->clip = savedClip;
    context->origin = savedOrigin;
    return drawn;
}

void CHelperDrawFloatingList::DrawEntries(IGPSurface* surface, const CGPRect* clip,
                                          WidgetDrawContext* context)
{
    if (context == nullptr)
        return;
    WithoutFloatingHandler unhandled(context);
    // Copied: a seat that draws may defer into this list again through another context.
    const std::vector<CHelperDrawFloating> entries = m_entries;
    // Taken by value because Draw is not const and the copied list is. The copies also hold
    // references to their seats, so clearing the list meanwhile does not release them.
    for (CHelperDrawFloating entry : entries)
        entry.Draw(surface, clip, context);
}

void CHelperDrawFloatingList::DrawEntriesWithLayerAreas(IGPSurface* surface, const CGPRect* clip,
                                                        WidgetDrawContext* context)
{
    if (context == nullptr)
        return;
    WithoutFloatingHandler unhandled(context);
    const std::vector<CHelperDrawFloating> entries = m_entries;
    for (size_t index = 0; index < entries.size(); ++index) {
        CGPRectList saved;
        // AddLayerAreas only adds, so the region is saved for each entry. Of three entries, the
        // first draws with the areas of the second and third, the second with the third's, and the
        // last with none.
        if (context->layerRegion != nullptr)
            saved = *context->layerRegion;
        AddLayerAreas(static_cast<int32_t>(index) + 1, clip, context);
        CHelperDrawFloating entry = entries[index];
        entry.Draw(surface, clip, context);
        if (context->layerRegion != nullptr)
            *context->layerRegion = saved;
    }
}

void CHelperDrawFloatingList::AddLayerAreas(int32_t from, const CGPRect* clip, WidgetDrawContext* context)
{
    if (context == nullptr || context->layerRegion == nullptr)
        return;
    const CGPRect given = clip != nullptr ? *clip : context->clip;
    // A negative index starts at 0, and one past the end adds nothing.
    for (size_t index = from > 0 ? static_cast<size_t>(from) : 0; index < m_entries.size(); ++index) {
        const CHelperDrawFloating& entry = m_entries[index];
        if (!entry.IsDirect() || entry.GetDrawFlag() != 0)
            continue;
        // A seat that is no layer node fails the cast and adds no area.
        if (auto* layer = dynamic_cast<CWidgetSeatLayerNode*>(entry.GetSeat()))
            layer->DrawLayerArea(context->layerRegion, given);
    }
}
