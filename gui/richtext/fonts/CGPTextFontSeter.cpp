/*
 * Turns font calls into attribute elements in a texter's list. Each setter packs its arguments
 * into two 64-bit values and hands them with a kind to Set, which updates a neighbouring element
 * or has the registry create one. Each end method passes the same kind to End, which inserts a
 * closing element. Text appended between the two calls therefore lies between the opening and
 * closing elements.
 */
#include "gui/richtext/fonts/CGPTextFontSeter.h"

#include <new>

#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/registry/CExTextDynamicObjs.h"

namespace {

// The low and high words of a value, as the registry takes them.
uint32_t Low(int64_t value)
{
    return static_cast<uint32_t>(static_cast<uint64_t>(value));
}

// A negative value keeps its sign across the two words: -3 gives 0xfffffffd low and 0xffffffff
// high.
uint32_t High(int64_t value)
{
    return static_cast<uint32_t>(static_cast<uint64_t>(value) >> 32);
}

// Carries the address and not the characters, so the string must stay alive at least while Set
// runs.
int64_t TextValue(const char* text)
{
    return static_cast<int64_t>(reinterpret_cast<uintptr_t>(text));
}

} // namespace

// The setter keeps a plain pointer to this texter, so it must not be used after the texter is
// gone. The result is null when memory runs out; otherwise Destroy frees it.
IGPTextFontSeter* CExTexter::CreateFontSeter()
{
    return new (std::nothrow) CGPTextFontSeter(this);
}

void CGPTextFontSeter::Set(int32_t kind, int64_t first, int64_t second)
{
    if (m_texter == nullptr)
        return;
    // The element a new attribute would follow, and so the only one looked at for an update.
    CSGPEntity* at = m_setAnchor != nullptr ? m_setAnchor : m_texter->GetTail();
    auto* last = dynamic_cast<CExTextElement*>(at);
    // SetSize(12) followed directly by SetSize(14) leaves one element holding 14; with a character
    // in between, a second element is inserted. A neighbour that is no text element casts to null
    // and takes the insert path.
    if (last != nullptr && last->GetKind() == kind) {
        last->SetValues(first, second);
        return;
    }
    CExTextDynamicObjs* registry = GetElementRegistry();
    // The registry takes 32-bit words, so each value is split into a low and a high half, in that
    // order.
    CExTextElement* element = registry != nullptr ? registry->CreateElement(kind, Low(first), High(first),
                                                                            Low(second), High(second))
                                                  : nullptr;
    if (element != nullptr)
        m_texter->Insert(element, m_setAnchor);
}

// Makes the closing element directly, without the registry and without looking at its neighbour:
// two calls in a row insert two elements.
void CGPTextFontSeter::End(int32_t kind)
{
    if (m_texter == nullptr)
        return;
    auto* end = new (std::nothrow) CExFontEnd(kind);
    if (end != nullptr)
        m_texter->Insert(end, m_endAnchor);
}

void CGPTextFontSeter::SetFace(const char* face, const char* secondFace)
{
    Set(kExKindFontFace, TextValue(face), TextValue(secondFace));
}

void CGPTextFontSeter::EndFace()
{
    End(kExKindFontFace);
}

void CGPTextFontSeter::SetSize(uint8_t size)
{
    Set(kExKindFontSize, size, 0);
}

void CGPTextFontSeter::EndSize()
{
    End(kExKindFontSize);
}

void CGPTextFontSeter::SetBold(bool bold)
{
    // Turning bold off is an attribute of its own with value 0; it does not close an earlier one,
    // which is the work of EndBold.
    Set(kExKindFontBold, bold ? 1 : 0, 0);
}

void CGPTextFontSeter::EndBold()
{
    End(kExKindFontBold);
}

void CGPTextFontSeter::SetItalic(bool italic)
{
    Set(kExKindFontItalic, italic ? 1 : 0, 0);
}

void CGPTextFontSeter::EndItalic()
{
    End(kExKindFontItalic);
}

void CGPTextFontSeter::SetBackColor(uint32_t color, uint8_t enable)
{
    // The colour is unsigned, so it widens without a sign: 0xff000000 leaves the high word 0. The
    // enable byte travels apart as the second value.
    Set(kExKindFontColorBack, color, enable);
}

void CGPTextFontSeter::EndBackColor()
{
    End(kExKindFontColorBack);
}

void CGPTextFontSeter::SetTextColor(uint32_t color)
{
    Set(kExKindFontColorText, color, 0);
}

void CGPTextFontSeter::EndTextColor()
{
    End(kExKindFontColorText);
}

void CGPTextFontSeter::SetCoverColor(uint32_t color)
{
    Set(kExKindFontColorCover, color, 0);
}

void CGPTextFontSeter::EndCoverColor()
{
    End(kExKindFontColorCover);
}

void CGPTextFontSeter::SetUnderline(uint8_t kind)
{
    Set(kExKindFontUnderline, kind, 0);
}

void CGPTextFontSeter::EndUnderline()
{
    End(kExKindFontUnderline);
}

// Kinds 10 and 11 have no element class and no registry entry: Set inserts nothing.
void CGPTextFontSeter::SetKind10(uint8_t value)
{
    Set(kExKindFontKind10, value, 0);
}

void CGPTextFontSeter::EndKind10()
{
    End(kExKindFontKind10);
}

void CGPTextFontSeter::SetKind11(int16_t value)
{
    Set(kExKindFontKind11, value, 0);
}

void CGPTextFontSeter::EndKind11()
{
    End(kExKindFontKind11);
}

void CGPTextFontSeter::SetScale(uint8_t horizontal, uint8_t vertical)
{
    // One element holds both scales, so a repeated call at the same place replaces the two
    // together.
    Set(kExKindFontScale, horizontal, vertical);
}

void CGPTextFontSeter::EndScale()
{
    End(kExKindFontScale);
}

void CGPTextFontSeter::SetInterval(int8_t interval)
{
    // The interval is signed and widens with its sign, so -2 reaches the registry as 0xfffffffe
    // and 0xffffffff.
    Set(kExKindFontInterval, interval, 0);
}

void CGPTextFontSeter::EndInterval()
{
    End(kExKindFontInterval);
}

void CGPTextFontSeter::SetAequilate(uint8_t flag)
{
    Set(kExKindFontAequilate, flag, 0);
}

void CGPTextFontSeter::EndAequilate()
{
    End(kExKindFontAequilate);
}

void CGPTextFontSeter::SetPosition(int8_t position)
{
    Set(kExKindFontPosition, position, 0);
}

void CGPTextFontSeter::EndPosition()
{
    End(kExKindFontPosition);
}

void CGPTextFontSeter::SetScript(uint8_t script)
{
    Set(kExKindFontScript, script, 0);
}

void CGPTextFontSeter::EndScript()
{
    End(kExKindFontScript);
}

void CGPTextFontSeter::SetShowStyle(uint8_t style)
{
    Set(kExKindFontShowStyle, style, 0);
}

void CGPTextFontSeter::EndShowStyle()
{
    End(kExKindFontShowStyle);
}

void CGPTextFontSeter::SetUnderlineColor(uint32_t color)
{
    // The line's colour has a kind separate from SetUnderline's, so the two are opened, updated
    // and ended independently.
    Set(kExKindFontColorUnderline, color, 0);
}

void CGPTextFontSeter::EndUnderlineColor()
{
    End(kExKindFontColorUnderline);
}

void CGPTextFontSeter::SetStrikeOutColor(uint32_t color)
{
    Set(kExKindFontColorStrikeOut, color, 0);
}

void CGPTextFontSeter::EndStrikeOutColor()
{
    End(kExKindFontColorStrikeOut);
}

void CGPTextFontSeter::SetShadow(int8_t x, int8_t y)
{
    // Both offsets may be negative, and each has a 64-bit value to itself, so the sign of one
    // cannot disturb the other.
    Set(kExKindFontShadow, x, y);
}

void CGPTextFontSeter::EndShadow()
{
    End(kExKindFontShadow);
}

void CGPTextFontSeter::SetCarve(uint8_t kind, uint8_t level, uint32_t color)
{
    // Packs kind and level into the first value to leave the second for the colour: kind 2 with
    // level 5 gives 517. The level is one byte, so it cannot spill into the kind.
    Set(kExKindFontCarve, kind * 256 + level, color);
}

void CGPTextFontSeter::EndCarve()
{
    End(kExKindFontCarve);
}
