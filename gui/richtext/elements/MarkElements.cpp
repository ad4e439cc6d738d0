/*
 * Copies marks and manages the text two of them own. Each Clone here runs the element's copy
 * constructor through CloneMark: owned texts are duplicated, images are shared by reference, and
 * the result is null when memory runs out.
 */
#include "gui/richtext/elements/MarkElements.h"

#include <cstdlib>
#include <new>

namespace {

template <typename T> IQXVObject* CloneMark(const T& element)
{
    return new (std::nothrow) T(element);
}

} // namespace

CExTextHighlight::CExTextHighlight(const CExTextHighlight& other)
    : CExTextElement(other), m_setting(other.m_setting), m_text(CopyElementText(other.m_text))
{
}

CExTextHighlight::~CExTextHighlight()
{
    std::free(m_text);
}

IQXVObject* CExTextHighlight::Clone(uint32_t)
{
    return CloneMark(*this);
}

bool CExTextHighlight::SetText(const char* text)
{
    // The copy is made before the old text is freed, so a failure leaves the element unchanged,
    // and the argument may even point into the text being replaced. A null argument is no failure.
    char* copy = CopyElementText(text);
    if (text != nullptr && copy == nullptr)
        return false;
    std::free(m_text);
    m_text = copy;
    return true;
}

CExTextPasswordChar::CExTextPasswordChar(const CExTextPasswordChar& other)
    : CExTextPassword(other), m_text(CopyElementText(other.m_text))
{
}

CExTextPasswordChar::~CExTextPasswordChar()
{
    std::free(m_text);
}

IQXVObject* CExTextPasswordChar::Clone(uint32_t)
{
    return CloneMark(*this);
}

IQXVObject* CExTextPasswordImage::Clone(uint32_t)
{
    return CloneMark(*this);
}

IQXVObject* CExTextUnpassword::Clone(uint32_t)
{
    return CloneMark(*this);
}

CExTextImage::CExTextImage(IGPImage* image, bool fill, bool shrinkWidth, bool shrinkHeight)
    : m_image(image), m_shrinkWidth(shrinkWidth ? 1 : 0), m_shrinkHeight(shrinkHeight ? 1 : 0),
      m_fill(fill ? 1 : 0)
{
}

// A picture allows a caret stop, a break and justification spacing.
bool CExTextImage::HasTrait(int trait)
{
    return trait == kExTraitCaretStop || trait == kExTraitBreakable || trait == kExTraitSpacingItem;
}

IQXVObject* CExTextImage::Clone(uint32_t)
{
    return CloneMark(*this);
}
