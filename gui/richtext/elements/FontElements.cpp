/*
 * Implements the elements that change the font within a text: how they take their values, copy
 * themselves and write their records. Values arrive through constructors or SetValues as numbers,
 * pointers carried in integers, or comma-separated text, and many Serialize methods write that
 * same comma-separated form. Clone answers null when memory runs out instead of throwing. The face
 * element owns malloc'd names, while CExFontParsingEat and CExFontPacket own a CGPFont, so their
 * copies duplicate what they own.
 */
#include "gui/richtext/elements/FontElements.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "common/graphics/CGPFont.h"

namespace {

// T is the static type at the call, which is why each class has its own Clone: one inherited from
// a base would copy only the base part.
template <typename T> IQXVObject* CloneFontElement(const T& element)
{
    return new (std::nothrow) T(element);
}

// The text of a pointer-sized value handed to SetValues.
const char* TextOfValue(int64_t value)
{
    // A value of 0 becomes a null pointer, which SetNames takes as no name.
    return reinterpret_cast<const char*>(static_cast<uintptr_t>(value));
}

// Two ints need at most 24 bytes with comma and terminator, so 32 suffice. The text lives on this
// stack frame, so the saver must be done with the pointer when the call returns.
void WriteFormatted(CExSerializeContext* context, int32_t code, const char* format, int first, int second)
{
    char text[32] = {};
    std::snprintf(text, sizeof(text), format, first, second);
    context->WriteTextRecord(code, text);
}

} // namespace

IQXVObject* CExFontBold::Clone(uint32_t)
{
    return CloneFontElement(*this);
}

IQXVObject* CExFontItalic::Clone(uint32_t)
{
    return CloneFontElement(*this);
}

IQXVObject* CExFontAequilate::Clone(uint32_t)
{
    return CloneFontElement(*this);
}

IQXVObject* CExFontUnderline::Clone(uint32_t)
{
    return CloneFontElement(*this);
}

IQXVObject* CExFontInterval::Clone(uint32_t)
{
    return CloneFontElement(*this);
}

IQXVObject* CExFontPosition::Clone(uint32_t)
{
    return CloneFontElement(*this);
}

IQXVObject* CExFontShowStyle::Clone(uint32_t)
{
    return CloneFontElement(*this);
}

IQXVObject* CExFontScript::Clone(uint32_t)
{
    return CloneFontElement(*this);
}

int32_t CExFontSize::GetFontHeight()
{
    // A stored height wins, and 0 means none is stored. Otherwise it is one and a half times the
    // size, rounded: size 9 gives 13.5 and so 14.
    if (m_height != 0)
        return m_height;
    return static_cast<int32_t>(m_size * 1.5 + 0.5);
}

void CExFontSize::Serialize(CExSerializeContext* context)
{
    if (context == nullptr)
        return;
    context->BeginElement();
    context->WriteRecord(kExRecordSize, m_size);
}

IQXVObject* CExFontSize::Clone(uint32_t)
{
    return CloneFontElement(*this);
}

CExFontFace::CExFontFace(const char* names)
{
    if (names == nullptr)
        return;
    // Only the first comma splits: "a,b,c" gives the names "a" and "b,c". The first name needs a
    // terminated copy of its own, while the second can be read in place up to the end of the
    // string.
    const char* comma = std::strchr(names, ',');
    if (comma == nullptr) {
        SetNames(names, nullptr);
        return;
    }
    const size_t length = static_cast<size_t>(comma - names);
    char* first = static_cast<char*>(std::malloc(length + 1));
    if (first != nullptr) {
        std::memcpy(first, names, length);
        first[length] = '\0';
    }
    SetNames(first, comma + 1);
    std::free(first);
}

CExFontFace::CExFontFace(const CExFontFace& other) : CExFontBase(other)
{
    // SetNames frees the names it replaces, so both members must already be null when a
    // constructor calls it.
    SetNames(other.m_face, other.m_face2);
}

CExFontFace::~CExFontFace()
{
    std::free(m_face);
    std::free(m_face2);
}

void CExFontFace::SetNames(const char* face, const char* face2)
{
    // Both copies are made before the old names are freed, because an argument may point into
    // them, as when the pointer from GetValue is passed back to SetValues. An empty name is kept
    // as null, so GetValue then answers the fallback face.
    char* newFace = face != nullptr && face[0] != '\0' ? CopyElementText(face) : nullptr;
    char* newFace2 = face2 != nullptr && face2[0] != '\0' ? CopyElementText(face2) : nullptr;
    std::free(m_face);
    std::free(m_face2);
    m_face = newFace;
    m_face2 = newFace2;
}

int64_t CExFontFace::GetValue()
{
    // The integer carries a pointer to the element's own string, valid only until the names change
    // or the element is destroyed.
    const char* face = m_face != nullptr ? m_face : kExFallbackFace;
    return static_cast<int64_t>(reinterpret_cast<uintptr_t>(face));
}

void CExFontFace::SetValues(int64_t first, int64_t second)
{
    SetNames(TextOfValue(first), TextOfValue(second));
}

void CExFontFace::Serialize(CExSerializeContext* context)
{
    if (context == nullptr)
        return;
    context->BeginElement();
    // The two extra bytes are for the comma and the terminator. A missing name is written as
    // nothing, so the second name alone gives ",b", which the constructor splits back the same
    // way.
    const size_t length =
        (m_face != nullptr ? std::strlen(m_face) : 0) + (m_face2 != nullptr ? std::strlen(m_face2) : 0);
    char* text = static_cast<char*>(std::malloc(length + 2));
    if (text == nullptr)
        return;
    std::snprintf(text, length + 2, "%s,%s", m_face != nullptr ? m_face : "",
                  m_face2 != nullptr ? m_face2 : "");
    context->WriteTextRecord(kExRecordFace, text);
    std::free(text);
}

IQXVObject* CExFontFace::Clone(uint32_t)
{
    auto* copy = new (std::nothrow) CExFontFace(*this);
    // A copy whose names could not be kept is no copy.
    if (copy != nullptr && ((m_face != nullptr && copy->m_face == nullptr) ||
                            (m_face2 != nullptr && copy->m_face2 == nullptr))) {
        delete copy;
        return nullptr;
    }
    return copy;
}

void CExFontColor::WriteColor(CExSerializeContext* context, int32_t code)
{
    if (context == nullptr)
        return;
    context->BeginElement();
    context->WriteRecord(code, m_color);
}

IQXVObject* CExFontColorText::Clone(uint32_t)
{
    return CloneFontElement(*this);
}

IQXVObject* CExFontColorCover::Clone(uint32_t)
{
    return CloneFontElement(*this);
}

IQXVObject* CExFontColorUnderline::Clone(uint32_t)
{
    return CloneFontElement(*this);
}

IQXVObject* CExFontColorStrikeOut::Clone(uint32_t)
{
    return CloneFontElement(*this);
}

CExFontColorBack::CExFontColorBack(const char* text) : m_transparent(0)
{
    if (text == nullptr)
        return;
    char* end = nullptr;
    // strtoul stops at the comma, so "255,1" gives colour 255 and a flag of 1. Serialize prints
    // the colour signed, and that reads back too: 0xffffffff is written as -1, which strtoul wraps
    // and the cast cuts to 0xffffffff again.
    const unsigned long color = std::strtoul(text, &end, 10);
    CExFontColor::SetValues(static_cast<int64_t>(static_cast<uint32_t>(color)), 0);
    const char* comma = std::strchr(text, ',');
    if (comma != nullptr)
        m_transparent = std::strtol(comma + 1, nullptr, 10) != 0 ? 1 : 0;
}

void CExFontColorBack::SetValues(int64_t color, int64_t transparent)
{
    CExFontColor::SetValues(color, 0);
    // Only exactly 1 sets the flag; any other value clears it.
    m_transparent = transparent == 1 ? 1 : 0;
}

void CExFontColorBack::Serialize(CExSerializeContext* context)
{
    if (context == nullptr)
        return;
    context->BeginElement();
    char text[32] = {};
    std::snprintf(text, sizeof(text), "%d,%d", static_cast<int>(GetColor()), static_cast<int>(m_transparent));
    context->WriteTextRecord(kExRecordBackColor, text);
}

IQXVObject* CExFontColorBack::Clone(uint32_t)
{
    return CloneFontElement(*this);
}

void CExFontScale::SetValues(int64_t horizontal, int64_t vertical)
{
    // Only the low 8 bits are kept, so values must lie in 0..255: 300 would be stored as 44.
    m_horizontal = static_cast<uint8_t>(horizontal);
    m_vertical = static_cast<uint8_t>(vertical);
}

void CExFontScale::Serialize(CExSerializeContext* context)
{
    if (context == nullptr)
        return;
    context->BeginElement();
    WriteFormatted(context, kExRecordScale, "%d,%d", m_horizontal, m_vertical);
}

IQXVObject* CExFontScale::Clone(uint32_t)
{
    return CloneFontElement(*this);
}

void CExFontShadow::SetValues(int64_t x, int64_t y)
{
    // Signed bytes let negative values through, within -128..127.
    m_x = static_cast<int8_t>(x);
    m_y = static_cast<int8_t>(y);
}

void CExFontShadow::Serialize(CExSerializeContext* context)
{
    if (context == nullptr)
        return;
    context->BeginElement();
    WriteFormatted(context, kExRecordShadow, "%d,%d", m_x, m_y);
}

IQXVObject* CExFontShadow::Clone(uint32_t)
{
    return CloneFontElement(*this);
}

void CExFontCarve::SetValues(int64_t parts, int64_t color)
{
    // One integer carries two bytes: 0x0203 stores 2 in m_kind and 3 in m_second.
    m_kind = static_cast<uint8_t>(parts >> 8);
    m_second = static_cast<uint8_t>(parts);
    m_color = static_cast<uint32_t>(color);
}

void CExFontCarve::Serialize(CExSerializeContext* context)
{
    if (context == nullptr)
        return;
    context->BeginElement();
    char text[48] = {};
    std::snprintf(text, sizeof(text), "%d,%d,%d", m_kind, m_second, static_cast<int>(m_color));
    context->WriteTextRecord(kExRecordCarve, text);
}

IQXVObject* CExFontCarve::Clone(uint32_t)
{
    return CloneFontElement(*this);
}

bool CExFontParsing::IsKindOf(const char* kind)
{
    // The counterpart is CExFontEnd, which answers to "token_end" when the kind it closes is
    // kExKindFontParsing.
    return kind != nullptr && std::strcmp(kind, "token_begin") == 0;
}

IQXVObject* CExFontParsing::Clone(uint32_t)
{
    return CloneFontElement(*this);
}

CExFontParsingEat::CExFontParsingEat() : CExFontParsing(new (std::nothrow) CGPFont()) {}

// The destructor deletes m_font, so a copy needs a CGPFont of its own; a shared one would be
// deleted twice.
CExFontParsingEat::CExFontParsingEat(const CExFontParsingEat& other)
    : CExFontParsing(other.m_font != nullptr ? new (std::nothrow) CGPFont(*other.m_font) : nullptr)
{
}

CExFontParsingEat::~CExFontParsingEat()
{
    delete m_font;
}

IQXVObject* CExFontParsingEat::Clone(uint32_t)
{
    return CloneFontElement(*this);
}

// The entries are matched by position and must stay in the order in which Values declares its
// fields.
const CExFontPacket::Values CExFontPacket::kTexterDefaults = {
    "SimSu", "Tahoma", 9, 0xffffffffU, true, 0xff000000U, false, false, 0, 0, 0,
};

CExFontPacket::CExFontPacket(const Values& values) : m_font(new (std::nothrow) CGPFont())
{
    SetFont(values);
}

CExFontPacket::CExFontPacket(const CExFontPacket& other)
    : CExFontBase(other),
      m_font(other.m_font != nullptr ? new (std::nothrow) CGPFont(*other.m_font) : nullptr),
      m_height(other.m_height)
{
}

CExFontPacket::~CExFontPacket()
{
    delete m_font;
}

void CExFontPacket::SetFont(const Values& values)
{
    // The font is null when its allocation failed, which a constructor cannot report; the other
    // methods therefore test for it too. m_height is not touched here, so a stored height still
    // overrides the new size in GetFontHeight.
    if (m_font == nullptr)
        return;
    m_font->SetFace(values.face);
    m_font->SetFace2(values.face2);
    m_font->SetSize(values.size);
    m_font->SetBackColor(values.backColor);
    m_font->SetTransparentBack(values.transparent);
    m_font->SetTextColor(values.textColor);
    m_font->SetBold(values.bold);
    m_font->SetItalic(values.italic);
    m_font->SetUnderline(values.underline);
    m_font->SetStrikeOut(values.strikeOut);
    m_font->SetAngle(values.angle);
    m_font->SetCoverColor(0);
}

bool CExFontPacket::HasTrait(int trait)
{
    return trait == kExTraitParagraphHeader || CExFontBase::HasTrait(trait);
}

int32_t CExFontPacket::GetFontHeight()
{
    if (m_height != 0 || m_font == nullptr)
        return m_height;
    return static_cast<int32_t>(m_font->GetSize() * 1.5 + 0.5);
}

void CExFontPacket::Serialize(CExSerializeContext* context)
{
    if (context == nullptr || m_font == nullptr)
        return;
    char text[1024] = {};
    // What goes out is the pointer WriteText answers, not the buffer itself; a null would be
    // written as empty text.
    context->WriteTextRecord(kExRecordFont, m_font->WriteText(text, sizeof(text)));
}

IQXVObject* CExFontPacket::Clone(uint32_t)
{
    auto* copy = new (std::nothrow) CExFontPacket(*this);
    // A packet without a font is not handed out, so cloning one that has none itself also answers
    // null.
    if (copy != nullptr && copy->m_font == nullptr) {
        delete copy;
        return nullptr;
    }
    return copy;
}

bool CExFontEnd::IsKindOf(const char* kind)
{
    return m_closedKind == kExKindFontParsing && kind != nullptr && std::strcmp(kind, "token_end") == 0;
}

bool CExFontEnd::IsTypeOf(int type)
{
    // An end mark that closes a parsing font passes for a token end as well as for its own kind,
    // in step with the name test in IsKindOf.
    return type == GetKind() || (m_closedKind == kExKindFontParsing && type == kExKindTokenEnd);
}

IQXVObject* CExFontEnd::Clone(uint32_t)
{
    return CloneFontElement(*this);
}
