/*
 * Draws a caret only with the focus and while it is uncovered, and runs its flash to match. The
 * constructor seats a flash with count 1; each Draw then asks CheckFlash, which sets it blinking
 * or stops it before the seat draws. A hidden caret returns ahead of that check and leaves the
 * flash as it was.
 */
#include "gui/widgets/seats/CWidgetSeatCursor.h"

#include "common/graphics/CGPRectList.h"
#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/decorations/CLQFlash.h"

namespace {

bool Covers(const CGPRectList* region, const CGPRect& rect)
{
    if (region == nullptr || region->IsEmpty())
        return false;
    // Starts from the whole rectangle and takes the region away piece by piece: a width of 0..10
    // less 0..6 and 4..10 leaves nothing, though neither piece covers it alone.
    CGPRectList rest(rect);
    for (const CGPRectList::Node* node = region->GetHead(); node != nullptr && !rest.IsEmpty();
         node = node->next)
        rest.Subtract(node->rect);
    return rest.IsEmpty();
}

} // namespace

CWidgetSeatCursor::CWidgetSeatCursor(IGPWidget2* owner, uint32_t count) : IGPWidgetSeatImpl(owner, count)
{
    SetStateOverride(kSpecialSeatStateOverride);
    RefPtr<CLQFlash> flash = MakeRef<CLQFlash>(nullptr, 1);
    if (!flash)
        return;
    flash->SetCount(1);
    m_flash = flash;
    SetWidget(flash.Get());
}

CWidgetSeatCursor::~CWidgetSeatCursor() = default;

void CWidgetSeatCursor::SetCaretHidden(bool hidden)
{
    const uint16_t bits = GetNodeBits();
    SetNodeBits(hidden ? (bits | kSeatCaretHidden) : (bits & ~kSeatCaretHidden));
}

bool CWidgetSeatCursor::Draw(IGPSurface* surface, const CGPRect* clip, WidgetDrawContext* context,
                             bool throughTie)
{
    if (IsCaretHidden() || !CheckFlash(m_flash.Get(), this, clip, context))
        return false;
    return IGPWidgetSeatImpl::Draw(surface, clip, context, throughTie);
}

bool CWidgetSeatCursor::CheckFlash(CLQFlash* flash, IGPWidgetSeatImpl* seat, const CGPRect*,
                                   WidgetDrawContext* context)
{
    if (flash == nullptr || context == nullptr)
        return false;
    if (context->state.focus != 0) {
        CGPRect place = context->seatRect;
        if (seat != nullptr)
            seat->GetRectThrough(&place, &context->recorders);
        // The shift by the origin comes last, so that the place is in the window when it meets the
        // layer region.
        place.Offset(context->origin.x, context->origin.y);
        if (!Covers(context->layerRegion, place)) {
            flash->SetCount(kFlashEndless);
            return true;
        }
    }
    flash->Stop();
    return false;
}
