#include "gui/layouts/bullets/CLQBulletList.h"

#include <algorithm>
#include <new>

#include "gui/layouts/bullets/BulletScope.h"

CLQBulletList::CLQBulletList(uint32_t initialCount)
    : CLQWidgetIncarnate(static_cast<IGPWidgetImpl*>(nullptr), initialCount)
{
}

CLQBulletList::CLQBulletList(CLQBulletList& source, uint32_t initialCount)
    : CLQWidgetIncarnate(source, initialCount), m_word(source.m_word), m_format(source.m_format)
{
    SetCountByte(source.GetCountByte());
}

IQXVObject* CLQBulletList::Clone(uint32_t)
{
    return new (std::nothrow) CLQBulletList(*this, 1);
}

void CLQBulletList::SetFlag(bool on)
{
    m_word = on ? (m_word | 1u) : (m_word & ~1u);
}

// The start sits in bits 1-31 as a signed 31-bit value, so that every start in range comes
// back as it was set, above 1 too.
void CLQBulletList::SetStart(int32_t start)
{
    const int32_t kept = std::clamp(start, kBulletStartMin, kBulletStartMax);
    m_word = (static_cast<uint32_t>(kept) << 1) | (m_word & 1u);
}

int32_t CLQBulletList::GetStart() const
{
    // Bits 1-31 read back as a signed value: the sign bit of the word is the start's.
    return static_cast<int32_t>(m_word) >> 1;
}

bool CLQBulletList::Draw(IGPSurface* surface, WidgetDrawContext* context)
{
    if (context == nullptr)
        return CLQWidgetIncarnate::Draw(surface, context);
    BulletScope scope(GetStart(), this);
    return CLQWidgetIncarnate::Draw(surface, context);
}

// The window measures its content without a context: the bullets inside are numbered and
// given the list's kind then too, or they would keep the size of an unnumbered bullet.
void CLQBulletList::MeasureSize(ArrangeContext* context, int32_t* width, int32_t* height)
{
    BulletScope scope(GetStart(), this);
    CLQWidgetIncarnate::MeasureSize(context, width, height);
}

void CLQBulletList::DoHorzArrange(ArrangeContext* context, ArrangeContext* parent)
{
    BulletScope scope(GetStart(), this);
    CLQWidgetIncarnate::DoHorzArrange(context, parent);
}

void CLQBulletList::DoVertArrange(ArrangeContext* context, ArrangeContext* parent)
{
    BulletScope scope(GetStart(), this);
    CLQWidgetIncarnate::DoVertArrange(context, parent);
}
