#include "gui/richtext/attributes/CExAttributeStacks.h"

#include <memory>

#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/registry/CExTextDynamicObjs.h"

// note [closing an attribute]
// A CExFontEnd of kind k takes the topmost entry with its key off the stack of k. When the
// stack still holds an entry, that element is applied again, so nested attributes of one
// kind close back to the enclosing value. Otherwise the registry makes the neutral element
// of k, it reads its value back from the base font (the packet's) and is applied, so the
// outermost closes to the packet's value. A kind without a registry entry changes nothing
// and gives height 0, and so does a kind outside the 23 stacks (the end's kind field is 16
// bits wide, so a stored text may name any of them).

void CExAttributeStacks::SetFactors(float horizontal, float vertical)
{
    m_horizontalFactor = horizontal;
    m_verticalFactor = vertical;
}

CExAttributeStacks::~CExAttributeStacks()
{
    for (CObjectStack& stack : m_stacks) {
        while (IQXVObjectRef* open = stack.RemoveByKey(kLinkKey, CObjectStack::Take::Reference))
            delete dynamic_cast<CExFontBase*>(open);
    }
}

bool CExAttributeStacks::Push(int32_t kind, CExFontBase* element, uint8_t key)
{
    if (!IsStackedKind(kind) || element == nullptr)
        return false;
    return m_stacks[kind].PushKeyed(key, element, 0);
}

CExFontBase* CExAttributeStacks::Peek(int32_t kind) const
{
    if (!IsStackedKind(kind))
        return nullptr;
    return dynamic_cast<CExFontBase*>(m_stacks[kind].Peek());
}

int32_t CExAttributeStacks::Close(IGPSurface* surface, CGPFont* font, int32_t kind, uint8_t key,
                                  bool deleteClosed)
{
    if (!IsStackedKind(kind))
        return 0;
    auto* closed = dynamic_cast<CExFontBase*>(m_stacks[kind].RemoveByKey(key, CObjectStack::Take::Reference));
    int32_t height = 0;
    if (CExFontBase* top = Peek(kind); top != nullptr) {
        if (font != nullptr)
            top->ApplyToFont(surface, font, this);
        height = top->GetFontHeight();
    } else {
        height = ApplyNeutral(surface, font, kind, closed);
    }
    if (deleteClosed)
        delete closed;
    return height;
}

int32_t CExAttributeStacks::ApplyNeutral(IGPSurface* surface, CGPFont* font, int32_t kind,
                                         CExFontBase* closed)
{
    CExTextDynamicObjs* registry = GetElementRegistry();
    if (registry == nullptr || font == nullptr)
        return 0;
    std::unique_ptr<CExTextElement> made(registry->CreateElement(kind, 0, 0, 0, 0));
    auto* neutral = dynamic_cast<CExFontBase*>(made.get());
    if (neutral == nullptr)
        return 0;
    if (m_baseFont != nullptr)
        neutral->ReadFromFont(m_baseFont, closed);
    neutral->ApplyToFont(surface, font, this);
    return neutral->GetFontHeight();
}
