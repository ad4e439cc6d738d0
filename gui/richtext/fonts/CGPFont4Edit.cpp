/*
 * Wraps the CGPFont setters so that two counters record what a change costs. A change that alters
 * the font's metrics moves both counters, one that only alters how characters measure moves the
 * format stamp alone, and the value then goes on to CGPFont or stays in a field here. The metrics
 * count as current while m_cachedAt equals m_changes, a state SetCachedMetrics restores after a
 * measurement.
 */
#include "gui/richtext/fonts/CGPFont4Edit.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Clamps before narrowing: 70000 with a limit of 0xffff becomes 65535, where a bare cast would
// wrap to 4464; a negative value becomes 0.
uint16_t CutTo(int value, int most)
{
    return static_cast<uint16_t>(std::clamp(value, 0, most));
}

} // namespace

// The members left out keep their header initialisers: a change count of 0 against an m_cachedAt
// of 0xffffffff makes the copy stale until it is measured.
CGPFont4Edit::CGPFont4Edit(const CGPFont4Edit& other)
    : CGPFont(other), m_height(other.m_height), m_descentWord(other.m_descentWord),
      m_scriptFlag(other.m_scriptFlag), m_secondByte(other.m_secondByte), m_position(other.m_position),
      m_script(other.m_script)
{
}

void CGPFont4Edit::SetFace(const char* face)
{
    if (face == nullptr || std::strcmp(face, GetFace()) == 0)
        return;
    CountChange();
    CGPFont::SetFace(face);
}

void CGPFont4Edit::SetFace2(const char* face)
{
    if (face == nullptr || std::strcmp(face, GetFace2()) == 0)
        return;
    CountChange();
    CGPFont::SetFace2(face);
}

void CGPFont4Edit::SetSize(uint8_t size)
{
    if (size == GetSize())
        return;
    CountChange();
    CGPFont::SetSize(size);
}

void CGPFont4Edit::SetBold(bool bold)
{
    if (bold == IsBold())
        return;
    CountChange();
    CGPFont::SetBold(bold);
}

void CGPFont4Edit::SetItalic(bool italic)
{
    if (italic == IsItalic())
        return;
    CountChange();
    CGPFont::SetItalic(italic);
}

void CGPFont4Edit::SetAngle(int degrees)
{
    // Compares the low nine bits only: 602 equals a stored 90, while 360 and 0 count as different.
    if ((degrees & 0x1ff) == GetAngle())
        return;
    CountChange();
    CGPFont::SetAngle(degrees);
}

void CGPFont4Edit::SetAequilate(bool aequilate)
{
    // There is no equality test here, so setting the same value again still moves the format
    // stamp.
    CountFormatChange();
    CGPFont::SetAequilate(aequilate);
}

void CGPFont4Edit::SetScaleX(uint8_t percent)
{
    CountFormatChange();
    CGPFont::SetScaleX(percent);
}

// The surface makes the font's height from the vertical scale, so the kept metrics go
// stale with it; the horizontal scale widens by the kept average width and leaves them.
void CGPFont4Edit::SetScaleY(uint8_t percent)
{
    // Must be tested before the base setter runs, since GetScaleY would then already return the
    // new value.
    if (percent != GetScaleY())
        CountChange();
    else
        CountFormatChange();
    CGPFont::SetScaleY(percent);
}

void CGPFont4Edit::SetInterval(int8_t interval)
{
    CountFormatChange();
    CGPFont::SetInterval(interval);
}

void CGPFont4Edit::SetShowStyle(int style)
{
    CountFormatChange();
    CGPFont::SetShowStyle(style);
}

void CGPFont4Edit::SetCarve(int kind, int width, uint32_t color)
{
    CountFormatChange();
    CGPFont::SetCarve(kind, width, color);
}

void CGPFont4Edit::SetPosition(int8_t position)
{
    CountFormatChange();
    m_position = position;
}

void CGPFont4Edit::SetScript(uint8_t script)
{
    CountFormatChange();
    m_script = script;
}

CGPFont* CGPFont4Edit::Clone() const
{
    return new (std::nothrow) CGPFont4Edit(*this);
}

void CGPFont4Edit::SetCachedMetrics(int averageWidth, int height, int descent)
{
    m_averageWidth = CutTo(averageWidth, 0xffff);
    m_height = CutTo(height, 0xffff);
    // The descent shares its word with the pause flag: the old flag is kept, and a descent of
    // 40000 is cut to 32767 so that it cannot reach bit 15.
    m_descentWord = static_cast<uint16_t>((m_descentWord & kPausedBit) | CutTo(descent, kDescentMask));
    m_cachedAt = m_changes;
    // Only the format stamp may move here; CountChange would make the metrics just stored stale
    // again.
    CountFormatChange();
}

void CGPFont4Edit::SetIntervalPaused(bool paused)
{
    CountFormatChange();
    m_descentWord =
        static_cast<uint16_t>(paused ? (m_descentWord | kPausedBit) : (m_descentWord & ~kPausedBit));
}

void CGPFont4Edit::CopyFont(const CGPFont* other)
{
    if (other == nullptr || other == this)
        return;
    CopyFrom(other);
    const CGPFont4Edit* edit = AsEditFont(other);
    m_position = edit != nullptr ? edit->m_position : 0;
    m_script = edit != nullptr ? edit->m_script : 0;
    m_scriptFlag = edit != nullptr ? edit->m_scriptFlag : 0;
    // The height, average width and descent still belong to the font before the copy, so this
    // count marks them stale. The pause flag stays this font's own.
    CountChange();
}

CGPFont4Edit* AsEditFont(CGPFont* font)
{
    return dynamic_cast<CGPFont4Edit*>(font);
}

const CGPFont4Edit* AsEditFont(const CGPFont* font)
{
    return dynamic_cast<const CGPFont4Edit*>(font);
}
