#include "gui/richtext/document/CExTextLiner.h"

#include <algorithm>
#include <climits>
#include <new>

#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/elements/WordElements.h"
#include "gui/richtext/passes/CEtDrawInfo.h"

// note [pass steps]
// | pass kind          | step for each element of a row pass                             |
// |--------------------|-----------------------------------------------------------------|
// | 0 draw             | draw, then move by the stretched width (not after a Place stop)  |
// | 2 find by x        | the element whose right half, or the one before whose left half, |
// |                    | holds the target x                                              |
// | 3 measure height   | the row's reach below its top                                   |
// | 4 place objects    | embedded objects learn their x                                  |
// | 5 find at point    | the element of some width whose span holds the target x, and    |
// |                    | the target in that element's frame                              |
// The find passes read their target from the right and bottom of the record's rectangle.

namespace {

int32_t Advanced(int32_t x, int64_t by)
{
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{x} + by, INT32_MIN, INT32_MAX));
}

bool DrawStep(CExTextElement* element, IGPSurface* surface, int32_t* x, int32_t* y, CEtDrawInfo* record)
{
    if (surface == nullptr)
        return false;
    element->Draw(surface, *x, *y, record);
    if (record->m_elementStop != 0)
        return true;
    const float stretched = static_cast<float>(element->GetWidth()) * element->GetStretch(true, record);
    *x = Advanced(*x, static_cast<int64_t>(stretched));
    return true;
}

bool FindByXStep(CExTextElement* element, int32_t* x, CEtDrawInfo* record)
{
    const int32_t width = element->GetWidth();
    const int32_t target = record->m_rect.right;
    *x = Advanced(*x, width);
    record->m_found = element;
    if (*x <= target)
        return true;
    if (target > *x - width / 2)
        return false; // the right half: this element
    *x = Advanced(*x, -int64_t{width});
    element->AdvanceLeft(*x);
    auto* before = dynamic_cast<CExTextElement*>(element->GetPrevious());
    if (before != nullptr) {
        before->AdvanceLeft(*x);
        record->m_found = before;
    }
    return false;
}

bool MeasureHeightStep(CExTextElement* element, int32_t* y, CEtDrawInfo* record)
{
    // A skip hides the rest of the row from the measure as it does from the drawing.
    element->ApplySkip(record);
    if (record->m_elementStop != 0)
        return false;
    const int64_t reach = element->FillsRowHeight()
                              ? 1
                              : int64_t{element->GetHeight()} - element->GetDescent() + record->m_rect.bottom;
    *y = std::max(*y, static_cast<int32_t>(std::clamp<int64_t>(reach, INT32_MIN, INT32_MAX)));
    return true;
}

bool FindAtPointStep(CExTextElement* element, int32_t* x, CEtDrawInfo* record)
{
    const int32_t left = *x;
    const int32_t width = element->GetWidth();
    *x = Advanced(*x, width);
    element->Resume(record);
    const int32_t target = record->m_rect.right;
    // An element that takes no room (a font change, the font packet ahead of the first
    // paragraph) is no target: the one drawn at its pen is.
    if (width > 0 && int64_t{*x} - width <= target && target <= *x) {
        record->m_found = element;
        record->m_foundAt = CGPPoint(Advanced(target, -int64_t{left}), record->m_rect.bottom);
        return false;
    }
    return true;
}

} // namespace

bool CExTextLiner::PassStep(CExTextElement* element, IGPSurface* surface, int32_t* x, int32_t* y,
                            CExFlowInfo* pass)
{
    CEtDrawInfo* record = pass != nullptr ? pass->AsDrawInfo() : nullptr;
    if (element == nullptr || x == nullptr || y == nullptr || record == nullptr)
        return false;
    switch (record->m_passKind) {
    case CEtDrawInfo::kDraw:
        return DrawStep(element, surface, x, y, record);
    case CEtDrawInfo::kFindByX:
        return FindByXStep(element, x, record);
    case CEtDrawInfo::kMeasureHeight:
        return MeasureHeightStep(element, y, record);
    case CEtDrawInfo::kPlaceObjects:
        element->SetBlockSpan(*x);
        *x = Advanced(*x, element->GetWidth());
        return true;
    case CEtDrawInfo::kFindAtPoint:
        return FindAtPointStep(element, x, record);
    default:
        return false;
    }
}

ExPlainRunEnd CExTextLiner::PassPlainRun(CSGPEntity* first, const CSGPEntity* end,
                                         const CSGPEntity* terminator, IGPSurface* surface, int32_t* x,
                                         int32_t y, CEtDrawInfo* record)
{
    if (x == nullptr || record == nullptr || record->m_passKind != CEtDrawInfo::kDraw)
        return ExPlainRunEnd{first, 0};
    return CExTextWordBase::DrawPlainRun(first, end, terminator, surface, *x, y, record);
}

CExTextLiner* CExTextLiner::Clone(CExTexter*)
{
    return new (std::nothrow) CExTextLiner(*this);
}
