/*
 * Holds one value as text or as an object in m_slot, beside a kind and a word that packs a flag
 * with a tag. The typed setters format their argument into text and the typed getters parse that
 * text again, so a value can be read as another type than it was stored as. The setters here leave
 * the kind alone; it comes from the constructor or from CopyFrom. CopyFrom, IsTrue and Equals
 * switch on the kind to choose which getter and setter give the value its meaning.
 */
#include "common/values/CLQValue.h"

#include <cstring>

#include "BD/IBDData.h"
#include "common/graphics/CGPEdge.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/text/LQText.h"
#include "common/values/CLQBDData.h"
#include "common/values/LQValueText.h"

namespace {

uint16_t FlagBit(CLQValue::Flag flag)
{
    // The flag takes the top bit of m_flagTag, and the tag shares the same word.
    return flag == CLQValue::Flag::Set ? 0x8000 : 0;
}

// Narrow numbers are stored as SetInt stores them.
template <typename Number> void SetWidened(IBDValue& value, const Number* number)
{
    // Null leaves the value untouched. Widening to int32_t keeps each narrow number exact and
    // makes a char a number: an int8_t of 65 is stored as the digits 65, not as a letter.
    if (number != nullptr) {
        const int32_t widened = *number;
        value.SetInt(&widened);
    }
}

bool SameEdge(const CGPEdge& a, const CGPEdge& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

CLQValue::CLQValue(const char* text, Flag flag, uint32_t initialCount)
    : m_count(initialCount), m_kind(kValueString), m_flagTag(FlagBit(flag))
{
    SetText(text);
}

// Sets the kind without storing anything, so the slot stays as it was default-built until a setter
// runs.
CLQValue::CLQValue(Flag flag, int16_t kind, uint32_t initialCount)
    : m_count(initialCount), m_kind(kind), m_flagTag(FlagBit(flag))
{
}

CLQValue::~CLQValue() = default;

bool CLQValue::IsKindOf(const char* kind)
{
    return StrEqualNoCase(kind, "IBDValue");
}

bool CLQValue::IsEqual(IQXVObject* other)
{
    // The kind must be checked before the cast, because static_cast does not test the object's
    // type.
    if (other == nullptr || !other->IsKindOf("IBDValue"))
        return false;
    return Equals(static_cast<IBDValue*>(other));
}

void CLQValue::SetTag(uint16_t tag)
{
    // Replaces the tag and keeps the flag; bits of tag outside kTagMask are dropped, so a large
    // tag cannot change the flag.
    m_flagTag = static_cast<uint16_t>((m_flagTag & kFlagBit) | (tag & kTagMask));
}

void CLQValue::SetText(const char* text)
{
    // Out of memory the old text stays, as the interface promises.
    (void)m_slot.SetText(text);
}

void CLQValue::SetText(const char* text, size_t length)
{
    (void)m_slot.SetText(text, length);
}

void CLQValue::SetChar(const int8_t* value)
{
    SetWidened(*this, value);
}

void CLQValue::SetByte(const uint8_t* value)
{
    SetWidened(*this, value);
}

void CLQValue::SetBool(const bool* value)
{
    if (value != nullptr)
        SetText(BoolText(*value));
}

void CLQValue::SetShort(const int16_t* value)
{
    SetWidened(*this, value);
}

void CLQValue::SetWord(const uint16_t* value)
{
    SetWidened(*this, value);
}

void CLQValue::SetInt(const int32_t* value)
{
    if (value == nullptr)
        return;
    ValueTextBuffer text;
    // The formatter fills the buffer and returns the length before SetText starts. The buffer ends
    // with this call, so the slot has to keep a copy. The other formatting setters work the same
    // way.
    SetText(text, FormatIntText(*value, text));
}

void CLQValue::SetUInt(const uint32_t* value)
{
    if (value != nullptr) {
        // Numbers above 2147483647 are stored as negative text: 4294967295 becomes -1. The bits
        // are unchanged, so casting the parsed int32_t back to uint32_t gives the number again.
        const auto number = static_cast<int32_t>(*value);
        SetInt(&number);
    }
}

void CLQValue::SetInt64(const int64_t* value)
{
    if (value == nullptr)
        return;
    ValueTextBuffer text;
    SetText(text, FormatInt64Text(*value, text));
}

void CLQValue::SetUInt64(const uint64_t* value)
{
    if (value != nullptr) {
        // The same wrap at 64 bits: 18446744073709551615 is stored as -1.
        const auto number = static_cast<int64_t>(*value);
        SetInt64(&number);
    }
}

void CLQValue::SetFloat(const float* value, int decimals)
{
    if (value == nullptr)
        return;
    ValueTextBuffer text;
    SetText(text, FormatFloatText(*value, decimals, text));
}

void CLQValue::SetDouble(const double* value)
{
    if (value == nullptr)
        return;
    ValueTextBuffer text;
    SetText(text, FormatDoubleText(*value, text));
}

void CLQValue::SetColor(const uint32_t* color, char separator)
{
    if (color == nullptr)
        return;
    ValueTextBuffer text;
    SetText(text, FormatColorText(*color, separator, text));
}

void CLQValue::SetRect(const CGPRect& rect)
{
    ValueTextBuffer text;
    SetText(text, FormatQuadText(rect.left, rect.top, rect.right, rect.bottom, text));
}

void CLQValue::SetPoint(const CGPPoint& point)
{
    ValueTextBuffer text;
    SetText(text, FormatPairText(point.x, point.y, text));
}

void CLQValue::SetSize(const CGPPoint& size)
{
    // A size is written as the same pair of x and y as a point, although GetSize reads it with a
    // different reader than GetPoint.
    SetPoint(size);
}

void CLQValue::SetEdge(const CGPEdge& edge)
{
    ValueTextBuffer text;
    SetText(text, FormatQuadText(edge.left, edge.top, edge.right, edge.bottom, text));
}

void CLQValue::SetBinary(const void* bytes, int length)
{
    // Bytes are kept as a data object, not as text. When the block cannot be made, the old value
    // stays. The local reference goes at the end of the call, so the slot needs its own to keep
    // the block.
    RefPtr<IBDData> block = MakeRef<CLQBDData>(bytes, length);
    if (block)
        SetObject(block.Get());
}

void CLQValue::SetObject(IQXVObject* object)
{
    (void)m_slot.SetObject(object);
}

bool CLQValue::GetBool()
{
    // Like the other text getters, this parses the stored text on each call and does not look at
    // the kind.
    return ReadBoolText(m_slot.GetText());
}

int32_t CLQValue::GetInt()
{
    return StrToInt(m_slot.GetText(), 0);
}

int64_t CLQValue::GetInt64()
{
    return StrToInt64(m_slot.GetText());
}

float CLQValue::GetFloat()
{
    return ReadFloatText(m_slot.GetText());
}

double CLQValue::GetDouble()
{
    return StrToDouble(m_slot.GetText());
}

uint32_t CLQValue::GetColor()
{
    return ReadColorText(m_slot.GetText());
}

bool CLQValue::GetRect(CGPRect& rect)
{
    return ReadRectText(m_slot.GetText(), rect);
}

bool CLQValue::GetPoint(CGPPoint& point)
{
    return ReadPointText(m_slot.GetText(), point);
}

void CLQValue::GetSize(CGPPoint& size)
{
    ReadSizeText(m_slot.GetText(), size);
}

void CLQValue::GetEdge(CGPEdge& edge)
{
    ReadEdgeText(m_slot.GetText(), edge);
}

const uint8_t* CLQValue::GetBinary(int* length)
{
    // Reads from the stored object, where SetBinary put the block, and ignores the text.
    return BytesOfObject(m_slot.GetObject(), length);
}

void CLQValue::CopyFrom(IBDValue* other)
{
    // Copying from itself would hand a setter text or an object that belongs to the very slot
    // being overwritten.
    if (other == nullptr || other == this)
        return;
    // The kind has to be taken first, since CopyValueOfKind switches on it. The flag and the tag
    // are not copied.
    m_kind = other->GetType();
    CopyValueOfKind(other);
}

void CLQValue::CopyValueOfKind(IBDValue* other)
{
    // Reads through the other value's interface and writes through the setter for the kind, so
    // numbers and shapes are formatted anew and may be spelled differently from the source text.
    switch (m_kind) {
    case kValueChar: {
        const int8_t value = other->GetChar();
        return SetChar(&value);
    }
    case kValueByte: {
        const uint8_t value = other->GetByte();
        return SetByte(&value);
    }
    case kValueBool: {
        const bool value = other->GetBool();
        return SetBool(&value);
    }
    case kValueShort: {
        const int16_t value = other->GetShort();
        return SetShort(&value);
    }
    case kValueWord: {
        const uint16_t value = other->GetWord();
        return SetWord(&value);
    }
    case kValueInt:
    case kValueUInt: {
        // One case serves both kinds because SetUInt stores the signed form too: 3000000000
        // travels as -1294967296.
        const int32_t value = other->GetInt();
        return SetInt(&value);
    }
    case kValueInt64:
    case kValueUInt64: {
        const int64_t value = other->GetInt64();
        return SetInt64(&value);
    }
    case kValueFloat: {
        const float value = other->GetFloat();
        // Asks for 7 decimals, whatever count the source was stored with.
        return SetFloat(&value, 7);
    }
    case kValueDouble: {
        const double value = other->GetDouble();
        return SetDouble(&value);
    }
    case kValueColor: {
        const uint32_t value = other->GetColor();
        // The separator used in the source text is not carried over.
        return SetColor(&value, '\0');
    }
    case kValueString:
        return SetString(other->GetString());
    case kValueRect: {
        // A failed read does not stop the copy: whatever the rect holds afterwards is stored.
        // Points are handled alike.
        CGPRect rect;
        (void)other->GetRect(rect);
        return SetRect(rect);
    }
    case kValuePoint: {
        CGPPoint point;
        (void)other->GetPoint(point);
        return SetPoint(point);
    }
    case kValueSize: {
        CGPPoint size;
        other->GetSize(size);
        return SetSize(size);
    }
    case kValueEdge: {
        CGPEdge edge;
        other->GetEdge(edge);
        return SetEdge(edge);
    }
    case kValueBinary:
    case kValueObject:
        // Passes on the object pointer itself; no clone is made here, unlike in the property bag's
        // CopyFrom.
        return SetObject(other->GetObject());
    // The new kind is already in m_kind at this point, so only the content stays as it was.
    default:
        return; // an owner's kind keeps its text
    }
}

bool CLQValue::IsTrue()
{
    switch (m_kind) {
    case kValueBool:
        return GetBool();
    case kValueFloat:
    case kValueDouble:
        return GetDouble() != 0.0;
    case kValueColor:
        return GetColor() != 0;
    case kValueString:
        // Any non-empty string is true, even the text 0, which a numeric kind would count as
        // false.
        return m_slot.GetText() != nullptr && m_slot.GetText()[0] != '\0';
    case kValueRect: {
        CGPRect rect;
        (void)GetRect(rect);
        return !rect.IsEmpty();
    }
    case kValuePoint: {
        CGPPoint point;
        (void)GetPoint(point);
        // A point is tested for being unset, whereas a size below is tested for being zero.
        return !point.IsUnset();
    }
    case kValueSize: {
        CGPPoint size;
        GetSize(size);
        return !size.IsZero();
    }
    case kValueEdge: {
        CGPEdge edge;
        GetEdge(edge);
        // An edge is true when at least one side differs from a default-built edge.
        return !SameEdge(edge, CGPEdge());
    }
    case kValueBinary:
    case kValueObject:
        return m_slot.GetObject() != nullptr;
    default:
        // The remaining kinds below kValueObject are true when their number is not zero. Negative
        // kinds and kinds above kValueObject are false without their text being read.
        return m_kind >= 0 && m_kind < kValueObject && GetInt64() != 0;
    }
}

bool CLQValue::Equals(IBDValue* other)
{
    // Only this value's kind picks the comparison, so the order can matter: a double holding 1
    // equals a string holding 1.0, but the string compares texts and finds them different. A kind
    // above kValueObject equals nothing, not even itself.
    if (other == nullptr || m_kind > kValueObject)
        return false;
    switch (m_kind) {
    case kValueBool:
        return GetBool() == other->GetBool();
    case kValueFloat:
    case kValueDouble:
        // Compares the parsed numbers exactly, without tolerance, so 0.5 and 0.50 are equal.
        return GetDouble() == other->GetDouble();
    case kValueColor:
        return GetColor() == other->GetColor();
    case kValueString:
        // Case is ignored, so Yes equals yes.
        return StrEqualNoCase(m_slot.GetText(), other->GetString());
    case kValueRect: {
        CGPRect mine;
        CGPRect theirs;
        (void)GetRect(mine);
        (void)other->GetRect(theirs);
        return mine == theirs;
    }
    case kValuePoint: {
        CGPPoint mine;
        CGPPoint theirs;
        (void)GetPoint(mine);
        (void)other->GetPoint(theirs);
        return mine == theirs;
    }
    case kValueSize: {
        CGPPoint mine;
        CGPPoint theirs;
        GetSize(mine);
        other->GetSize(theirs);
        return mine == theirs;
    }
    case kValueEdge: {
        CGPEdge mine;
        CGPEdge theirs;
        GetEdge(mine);
        other->GetEdge(theirs);
        return SameEdge(mine, theirs);
    }
    case kValueBinary:
    case kValueObject: {
        IQXVObject* mine = m_slot.GetObject();
        IQXVObject* theirs = other->GetObject();
        // Two missing objects are equal and one missing object is not; otherwise this value's
        // object decides through its own IsEqual.
        if (mine == nullptr)
            return theirs == nullptr;
        return theirs != nullptr && mine->IsEqual(theirs);
    }
    default:
        // Integer kinds are compared as 64-bit numbers, not by how their texts are spelled.
        // Negative kinds end up here too.
        return GetUInt64() == other->GetUInt64();
    }
}
