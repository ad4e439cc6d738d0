/*
 * Walks the texter's element list to find where the caret may stand and which elements can serve
 * as lasting anchors. The previous and next walks skip elements that are no caret stop but still
 * sum their advances, so a caller can shift the caret's x by the width. The stable variants build
 * on this and also pass over volatile elements.
 */
#include "gui/richtext/editor/CaretStops.h"

#include <algorithm>
#include <climits>

#include "QXV/IQXVObject.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/elements/CExTextElement.h"

namespace {

CExTextElement* AsCaretElement(CSGPEntity* entity)
{
    return dynamic_cast<CExTextElement*>(entity);
}

// Sums in 64 bits and clamps, so that huge extents saturate instead of overflowing the 32-bit
// width.
void AddAdvance(int32_t* width, CSGPEntity* entity)
{
    if (width != nullptr)
        *width = static_cast<int32_t>(
            std::clamp<int64_t>(int64_t{*width} + entity->GetExtent(), INT32_MIN, INT32_MAX));
}

} // namespace

bool IsCaretStop(CSGPEntity* entity)
{
    CExTextElement* element = AsCaretElement(entity);
    return element != nullptr && element->HasTrait(kExTraitCaretStop);
}

CExTextElement* PrevCaretStop(CExTexter* texter, CSGPEntity* entity, int32_t* width)
{
    if (width != nullptr)
        *width = 0;
    if (texter == nullptr || entity == nullptr)
        return nullptr;
    if (!texter->IsTerminator(entity))
        AddAdvance(width, entity);
    for (CSGPEntity* at = entity->GetPrevious(); at != nullptr && !texter->IsTerminator(at);
         at = at->GetPrevious()) {
        // The stop is tested before its advance is added, since the caret lands after it. With a
        // stop A, a non-stop 2 wide and a stop B 5 wide, going back from B gives 5 + 2 = 7, and
        // NextCaretStop from A gives 2 + 5 = 7.
        if (IsCaretStop(at))
            return AsCaretElement(at);
        AddAdvance(width, at);
    }
    return nullptr;
}

CExTextElement* NextCaretStop(CExTexter* texter, CSGPEntity* entity, int32_t* width)
{
    if (width != nullptr)
        *width = 0;
    if (texter == nullptr || entity == nullptr)
        return nullptr;
    for (CSGPEntity* at = entity->GetNext(); at != nullptr && !texter->IsTerminator(at); at = at->GetNext()) {
        AddAdvance(width, at);
        if (IsCaretStop(at))
            return AsCaretElement(at);
    }
    // The width keeps the advances summed so far even when no stop is found.
    return nullptr;
}

CExTextElement* CaretStopAt(CExTexter* texter, CSGPEntity* entity, bool forward, int32_t* width)
{
    if (width != nullptr)
        *width = 0;
    if (IsCaretStop(entity))
        return AsCaretElement(entity);
    return forward ? NextCaretStop(texter, entity, width) : PrevCaretStop(texter, entity, width);
}

bool IsVolatileElement(CSGPEntity* entity)
{
    CExTextElement* element = AsCaretElement(entity);
    if (element == nullptr)
        return false;
    return element->HasTrait(kExTraitGenerated) || element->IsTypeOf(kExKindTokenBegin) ||
           element->IsTypeOf(kExKindTokenEnd);
}

CExTextElement* StableAnchorAt(CExTexter* texter, CSGPEntity* entity)
{
    if (texter == nullptr || entity == nullptr)
        return nullptr;
    CSGPEntity* at = entity;
    while (!texter->IsTerminator(at) && IsVolatileElement(at))
        at = at->GetPrevious();
    // The list is circular through the terminator, so the element after it is the first one, taken
    // even if it is volatile.
    if (texter->IsTerminator(at))
        at = texter->GetTerminator()->GetNext();
    return AsCaretElement(at);
}

CExTextElement* NextStableCaretStop(CExTexter* texter, CSGPEntity* entity)
{
    CExTextElement* stop = NextCaretStop(texter, entity, nullptr);
    while (stop != nullptr && IsVolatileElement(stop))
        stop = NextCaretStop(texter, stop, nullptr);
    return stop;
}

int WordClass(CExTextElement* element, bool tabsAreBlanks)
{
    if (element == nullptr)
        return 3;
    if (element->HasTrait(kExTraitWordChar))
        return 1;
    if (element->HasTrait(kExTraitBlank))
        return 2;
    // Tested last, so a tab that also has the blank trait is class 2 whatever the flag says.
    if (element->HasTrait(kExTraitTab))
        return tabsAreBlanks ? 2 : 3;
    return 3;
}
