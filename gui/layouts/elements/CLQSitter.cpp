#include "gui/layouts/elements/CLQSitter.h"

#include <cstddef>
#include <new>
#include <vector>

#include "GP/IGPSitterIn.h"
#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceSitterIns.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"

// note [sitter recording]
// A draw in which the context's children mode is 0 (a full draw, not one limited to the
// content or skipping the children) and whose clip holds the whole recorded area records:
//   1. each recorder, in list order, opens the recording of the sitter's key with the
//      recorded area as its rectangle, and its recording surface joins the surface's
//      sitters, so that everything drawn from now on is copied into it;
//   2. the inner widget draws;
//   3. each recorder, in list order, leaves the surface's sitters and ends its recording.
// The recorders are taken from a snapshot held for the draw, so that a drawing that adds or
// removes one cannot unbalance the recordings. Other draws only draw the inner widget.
// Each recorder records its own copy of every call: a recorder is any IGPSitterIn, which
// keeps its recordings in its own set and replays only those.
//
// The recorded area is the sitter's own seat in window coordinates (the clip when the
// context names no seat). A window repaints whatever region it must: a repaint that cuts
// through the sitter draws only part of it (the layouts skip the children outside the
// clip), so such a draw keeps the last whole recording instead of replacing it with a
// part mapped onto the wrong area. The sitter-in's own redraw is one of them.

namespace {

IGPSitterIn* SitterInOf(const CLQObjectList::Node* node)
{
    return static_cast<IGPSitterIn*>(static_cast<IQXVObject*>(node->m_object));
}

// The sitter's seat in window coordinates, or the clip when the context names no seat.
CGPRect RecordedArea(const WidgetDrawContext& context)
{
    if (context.seatRect.IsEmpty())
        return context.clip;
    CGPRect area = context.seatRect;
    area.Offset(context.origin.x, context.origin.y);
    return area;
}

// The recorders of one draw, each with a reference. A sitter feeds one or two sitter-ins
// as a rule: those are kept on the stack, so that a frame allocates nothing.
class RecorderSnapshot
{
public:
    // False when memory runs out.
    bool Add(IGPSitterIn* recorder)
    {
        if (m_inlineCount < kInline) {
            m_inline[m_inlineCount++] = RefPtr<IGPSitterIn>(recorder);
            return true;
        }
        try {
            m_more.emplace_back(recorder);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }
    template <typename Call> void ForEach(const Call& call) const
    {
        for (size_t i = 0; i < m_inlineCount; ++i)
            call(m_inline[i].Get());
        for (const RefPtr<IGPSitterIn>& recorder : m_more)
            call(recorder.Get());
    }

private:
    static constexpr size_t kInline = 4;
    RefPtr<IGPSitterIn> m_inline[kInline];
    size_t m_inlineCount = 0;
    std::vector<RefPtr<IGPSitterIn>> m_more;
};

} // namespace

CLQSitter::CLQSitter(IGPWidgetImpl* inner, uint32_t initialCount) : CLQWidgetIncarnate(inner, initialCount) {}

CLQSitter::CLQSitter(CLQSitter& source, uint32_t initialCount) : CLQWidgetIncarnate(source, initialCount)
{
    const CLQObjectList::Node* sentinel = source.m_sitterIns.GetSentinel();
    if (sentinel == nullptr)
        return;
    for (const CLQObjectList::Node* node = sentinel->m_next; node != sentinel; node = node->m_next)
        AddSitterIn(SitterInOf(node));
}

IQXVObject* CLQSitter::Clone(uint32_t)
{
    return new (std::nothrow) CLQSitter(*this, 1);
}

void CLQSitter::AddSitterIn(IGPSitterIn* sitterIn)
{
    if (sitterIn != nullptr)
        (void)m_sitterIns.AddTail(sitterIn);
}

void CLQSitter::RemoveSitterIn(IGPSitterIn* sitterIn)
{
    if (sitterIn != nullptr)
        m_sitterIns.Remove(sitterIn);
}

// See note [sitter recording].
bool CLQSitter::Draw(IGPSurface* surface, WidgetDrawContext* context)
{
    const CLQObjectList::Node* sentinel = m_sitterIns.GetSentinel();
    if (surface == nullptr || context == nullptr || context->childrenMode != 0 || sentinel == nullptr ||
        m_sitterIns.IsEmpty())
        return CLQWidgetIncarnate::Draw(surface, context);
    const CGPRect area = RecordedArea(*context);
    if (!context->clip.Contains(area))
        return CLQWidgetIncarnate::Draw(surface, context);
    RefPtr<IGPWidgetImpl> protector(this);
    RecorderSnapshot recorders;
    for (const CLQObjectList::Node* node = sentinel->m_next; node != sentinel; node = node->m_next)
        if (!recorders.Add(SitterInOf(node)))
            return CLQWidgetIncarnate::Draw(surface, context);
    const auto key = reinterpret_cast<intptr_t>(static_cast<IGPWidgetImpl*>(this));
    IGPSurfaceSitterIns* sitters = surface->GetSitterIns();
    recorders.ForEach([&](IGPSitterIn* recorder) {
        recorder->BeginRecord(surface, key, &area);
        if (sitters != nullptr)
            sitters->AddSitter(recorder->GetCurrentSurface());
    });
    const bool drawn = CLQWidgetIncarnate::Draw(surface, context);
    recorders.ForEach([&](IGPSitterIn* recorder) {
        if (sitters != nullptr)
            sitters->RemoveSitter(recorder->GetCurrentSurface());
        recorder->EndRecord(surface, key, context);
    });
    return drawn;
}
