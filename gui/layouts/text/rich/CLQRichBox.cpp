#include "gui/layouts/text/rich/CLQRichBox.h"

#include <algorithm>
#include <new>

CLQRichBox::CLQRichBox() : CLKLayoutBox(0, 1), m_layouter(new (std::nothrow) CLQRichBoxLayouterDefault())
{
    SetLayouter(m_layouter.get());
}

CLQRichBox::CLQRichBox(CLQRichBox& source)
    : CLKLayoutBox(source, 1), m_elements(source.m_elements), m_elementStart(source.m_elementStart),
      m_lineValues(source.m_lineValues), m_layouter(new (std::nothrow) CLQRichBoxLayouterDefault())
{
    std::copy(std::begin(source.m_block), std::end(source.m_block), m_block);
    SetLayouter(m_layouter.get());
}

CLQRichBox::~CLQRichBox()
{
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
