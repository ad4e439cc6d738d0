/*
 * The box owns its layouter and lends the base a raw pointer to it, while the wrap record points
 * back at the box as host. Through that host side the cached size is read and written without
 * margins. A new wrap mode or count unmarks the built lines.
 */
#include "gui/layouts/text/rich/CLQRichBox.h"

#include <algorithm>
#include <new>

#include "common/graphics/GPCoord.h"

CLQRichBox::CLQRichBox() : CLKLayoutBox(0, 1), m_layouter(new (std::nothrow) CLQRichBoxLayouterDefault())
{
    m_wrap.host = this;
    SetLayouter(m_layouter.get());
}

CLQRichBox::CLQRichBox(CLQRichBox& source)
    : CLKLayoutBox(source, 1), m_elements(source.m_elements), m_elementStart(source.m_elementStart),
      m_lineValues(source.m_lineValues), m_layouter(new (std::nothrow) CLQRichBoxLayouterDefault())
{
    std::copy(std::begin(source.m_block), std::end(source.m_block), m_block);
    m_wrap.mode = source.m_wrap.mode;
    // The copy has a fresh layouter, so its lines count as not built; the other option bits carry
    // over.
    m_wrap.flags = static_cast<uint8_t>(source.m_wrap.flags & ~kRichBoxLinesValid);
    m_wrap.lineInterval = source.m_wrap.lineInterval;
    m_wrap.limit = source.m_wrap.limit;
    // With the source's host here, sizes would be read from and written to the source box.
    m_wrap.host = this;
    SetLayouter(m_layouter.get());
}

CLQRichBox::~CLQRichBox()
{
    // Members are freed before the base destructor runs, so the base must drop its raw pointer
    // here.
    SetLayouter(nullptr);
}

IQXVObject* CLQRichBox::Clone(uint32_t)
{
    return new (std::nothrow) CLQRichBox(*this);
}

uint16_t CLQRichBox::GetLineValue(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_lineValues.size())
        return 0;
    return m_lineValues[static_cast<size_t>(index)];
}

void CLQRichBox::SetWrap(uint8_t mode, int32_t count)
{
    m_wrap.mode = mode;
    m_wrap.limit = count;
    m_wrap.flags &= static_cast<uint8_t>(~kRichBoxLinesValid);
}

void CLQRichBox::SetWrapOption(uint8_t bit, bool on)
{
    // Unlike SetWrap, this leaves kRichBoxLinesValid alone unless the bit names it.
    m_wrap.flags = static_cast<uint8_t>(on ? (m_wrap.flags | bit) : (m_wrap.flags & ~bit));
}

CGPPoint CLQRichBox::GetHeldSize()
{
    if (HasNoCachedSize())
        return CGPPoint(-1, -1);
    int8_t margins[4];
    GetMargins(margins);
    // A cached width of 100 with side margins 4 and 6 gives 90; SetHeldSize turns 90 back into
    // 100.
    return CGPPoint(AddCoord(CachedWidth(), -(int64_t{margins[0]} + margins[2])),
                    AddCoord(CachedHeight(), -(int64_t{margins[1]} + margins[3])));
}

// The measured size holds the whole box, as measuring keeps it: the margins go back on.
void CLQRichBox::SetHeldSize(const CGPPoint& size)
{
    int8_t margins[4];
    GetMargins(margins);
    SetCachedSize(AddCoord(size.x, int64_t{margins[0]} + margins[2]),
                  AddCoord(size.y, int64_t{margins[1]} + margins[3]), false);
}
