#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "GP/ForwardGP.h"
#include "QXV/IQXVObject.h"

// Value kinds (16-bit codes). The kind is metadata: setters store text and never change it.
// Codes above kValueObject are free for owners; such values keep their text untouched.
enum : int16_t
{
    kValueChar = 0,    // "%d" of a signed 8-bit number
    kValueByte = 1,    // "%d" of an unsigned 8-bit number
    kValueBool = 2,    // "true" or "false"
    kValueShort = 3,   // "%d"
    kValueWord = 4,    // "%d"
    kValueInt = 5,     // "%d"
    kValueUInt = 6,    // "%d": values above 0x7FFFFFFF read as negative numbers
    kValueInt64 = 7,   // "%lld"
    kValueUInt64 = 8,  // "%lld"
    kValueFloat = 9,   // fixed point with 1 to 7 decimals
    kValueDouble = 10, // "%e"
    kValueColor = 11,  // components joined by a separator, or "i" and the signed number
    kValueString = 12, // the text itself
    kValueRect = 13,   // "left,top,right,bottom"
    kValuePoint = 14,  // "x,y"
    kValueSize = 15,   // "width,height"
    kValueEdge = 16,   // "left,top,right,bottom"
    kValueBinary = 17, // a held byte block (IBDData)
    kValueObject = 18, // a held object
};

// The object reference text, which SetObject stores: these three bytes, then the address
// in decimal. Only SetObject and SetBinary make a value hold an object; a text stored by
// any other setter is plain text whatever bytes it begins with.
constexpr char kObjectRefPrefix[] = "$\x01$";

// One typed value, kept as text: each setter formats its argument into the kind's text form
// and each getter parses the text back. Values are counted; whoever creates one owns one
// reference. Arguments are borrowed for the call; a null pointer argument to a setter leaves
// the value unchanged. Texts handed back belong to the value and stay valid until its next
// change or its release. A setter that replaces an object releases it after the new text is
// in place. Used on one thread at a time.
class IBDValue : public IQXVObject
{
public:
    using IQXVObject::CopyFrom;

    virtual int16_t GetType() = 0;
    // Changes the kind only; the text is not converted.
    virtual void SetType(int16_t kind) = 0;
    // The owner's tag, bits 0-14.
    virtual uint16_t GetTag() = 0;
    // Replaces bits 0-14; the construction flag in bit 15 stays.
    virtual void SetTag(uint16_t tag) = 0;

    virtual void SetChar(const int8_t* value) = 0;
    virtual void SetByte(const uint8_t* value) = 0;
    virtual void SetBool(const bool* value) = 0;
    // The Text setters store a copy of the text, or no text for null.
    virtual void SetBoolText(const char* text) = 0;
    virtual void SetShort(const int16_t* value) = 0;
    virtual void SetWord(const uint16_t* value) = 0;
    virtual void SetInt(const int32_t* value) = 0;
    virtual void SetUInt(const uint32_t* value) = 0;
    virtual void SetInt64(const int64_t* value) = 0;
    virtual void SetUInt64(const uint64_t* value) = 0;
    // decimals is clamped to 1..7.
    virtual void SetFloat(const float* value, int decimals) = 0;
    virtual void SetDouble(const double* value) = 0;
    // separator 0 stores "i" and the colour as a signed number; any other joins the red,
    // green and blue bytes, and alpha when it is below 255.
    virtual void SetColor(const uint32_t* color, char separator) = 0;
    virtual void SetColorText(const char* text) = 0;
    virtual void SetString(const char* text) = 0;
    virtual void SetRect(const CGPRect& rect) = 0;
    virtual void SetRectText(const char* text) = 0;
    virtual void SetPoint(const CGPPoint& point) = 0;
    virtual void SetPointText(const char* text) = 0;
    virtual void SetSize(const CGPPoint& size) = 0;
    virtual void SetSizeText(const char* text) = 0;
    virtual void SetEdge(const CGPEdge& edge) = 0;
    virtual void SetEdgeText(const char* text) = 0;
    // Holds a new byte block with a copy of length bytes; the value owns its only reference.
    virtual void SetBinary(const void* bytes, int length) = 0;
    // Holds the object with a reference of its own; null stores the reference text of 0.
    virtual void SetObject(IQXVObject* object) = 0;

    // Numbers read the text as a decimal (0 without text), narrowed to the width.
    virtual int8_t GetChar() = 0;
    virtual uint8_t GetByte() = 0;
    // True for "true", "yes" and "ok" in any letter case, else whether the number is not 0.
    virtual bool GetBool() = 0;
    // The Text getters and GetString answer the stored text itself, null when there is none.
    virtual const char* GetBoolText() = 0;
    virtual int16_t GetShort() = 0;
    virtual uint16_t GetWord() = 0;
    virtual int32_t GetInt() = 0;
    virtual uint32_t GetUInt() = 0;
    virtual int64_t GetInt64() = 0;
    virtual uint64_t GetUInt64() = 0;
    virtual float GetFloat() = 0;
    virtual double GetDouble() = 0;
    // "i" followed by a number gives that number; any other text is read as colour text.
    virtual uint32_t GetColor() = 0;
    virtual const char* GetColorText() = 0;
    virtual const char* GetString() = 0;
    // True only for four numbers; without text the rectangle is zeros.
    virtual bool GetRect(CGPRect& rect) = 0;
    virtual const char* GetRectText() = 0;
    // True for "x,y"; without text the point is (-1, -1).
    virtual bool GetPoint(CGPPoint& point) = 0;
    virtual const char* GetPointText() = 0;
    // (0, 0) without text.
    virtual void GetSize(CGPPoint& size) = 0;
    virtual const char* GetSizeText() = 0;
    // Zeros without text.
    virtual void GetEdge(CGPEdge& edge) = 0;
    virtual const char* GetEdgeText() = 0;
    // The bytes of a held byte block (owned by the block) and their count in *length (may be
    // null); null and 0 when the value holds no byte block.
    virtual const uint8_t* GetBinary(int* length) = 0;
    // The held object, borrowed (no reference added); null when there is none.
    virtual IQXVObject* GetObject() = 0;

    // Takes the other's kind and copies its value through the kind's getter and setter
    // (floats with 7 decimals, colours in the "i" form, objects shared with a reference).
    // Null or this value itself changes nothing.
    virtual void CopyFrom(IBDValue* other) = 0;
    // The construction flag, bit 15.
    virtual bool GetFlag() = 0;
    // Whether the value counts as set, by its kind.
    virtual bool IsTrue() = 0;
    // Compares by this value's kind; false for null and for kinds above kValueObject.
    virtual bool Equals(IBDValue* other) = 0;

protected:
    ~IBDValue() = default;
};
