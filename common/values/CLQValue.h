#pragma once

#include <cstdint>

#include "BD/IBDValue.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/values/CLQValueSlot.h"

// The value behind IBDValue: a kind, a flag and tag word, and the text (with the object it
// may hold). Its kind name is "IBDValue"; IsEqual is Equals for another value and false for
// any other object.
class CLQValue final : public CLQRefCountImpl<CLQValue, CLQObjectImpl<IBDValue>>
{
public:
    // The flag kept in bit 15 of the tag word; its meaning belongs to the owner.
    enum class Flag : uint8_t
    {
        Clear,
        Set,
    };

    // A string value (kind 12) holding a copy of the text (null: no text). Count 1, owned by
    // the creator, unless another count is given.
    CLQValue(const char* text, Flag flag, uint32_t initialCount = 1);
    // A value of the kind without text.
    CLQValue(Flag flag, int16_t kind, uint32_t initialCount = 1);
    ~CLQValue();

    bool IsKindOf(const char* kind) override;
    bool IsEqual(IQXVObject* other) override;

    int16_t GetType() override { return m_kind; }
    void SetType(int16_t kind) override { m_kind = kind; }
    uint16_t GetTag() override { return m_flagTag & kTagMask; }
    void SetTag(uint16_t tag) override;

    void SetChar(const int8_t* value) override;
    void SetByte(const uint8_t* value) override;
    void SetBool(const bool* value) override;
    void SetBoolText(const char* text) override { SetText(text); }
    void SetShort(const int16_t* value) override;
    void SetWord(const uint16_t* value) override;
    void SetInt(const int32_t* value) override;
    void SetUInt(const uint32_t* value) override;
    void SetInt64(const int64_t* value) override;
    void SetUInt64(const uint64_t* value) override;
    void SetFloat(const float* value, int decimals) override;
    void SetDouble(const double* value) override;
    void SetColor(const uint32_t* color, char separator) override;
    void SetColorText(const char* text) override { SetText(text); }
    void SetString(const char* text) override { SetText(text); }
    void SetRect(const CGPRect& rect) override;
    void SetRectText(const char* text) override { SetText(text); }
    void SetPoint(const CGPPoint& point) override;
    void SetPointText(const char* text) override { SetText(text); }
    void SetSize(const CGPPoint& size) override;
    void SetSizeText(const char* text) override { SetText(text); }
    void SetEdge(const CGPEdge& edge) override;
    void SetEdgeText(const char* text) override { SetText(text); }
    void SetBinary(const void* bytes, int length) override;
    void SetObject(IQXVObject* object) override;

    int8_t GetChar() override { return static_cast<int8_t>(GetInt()); }
    uint8_t GetByte() override { return static_cast<uint8_t>(GetInt()); }
    bool GetBool() override;
    const char* GetBoolText() override { return m_slot.GetText(); }
    int16_t GetShort() override { return static_cast<int16_t>(GetInt()); }
    uint16_t GetWord() override { return static_cast<uint16_t>(GetInt()); }
    int32_t GetInt() override;
    uint32_t GetUInt() override { return static_cast<uint32_t>(GetInt()); }
    int64_t GetInt64() override;
    uint64_t GetUInt64() override { return static_cast<uint64_t>(GetInt64()); }
    float GetFloat() override;
    double GetDouble() override;
    uint32_t GetColor() override;
    const char* GetColorText() override { return m_slot.GetText(); }
    const char* GetString() override { return m_slot.GetText(); }
    bool GetRect(CGPRect& rect) override;
    const char* GetRectText() override { return m_slot.GetText(); }
    bool GetPoint(CGPPoint& point) override;
    const char* GetPointText() override { return m_slot.GetText(); }
    void GetSize(CGPPoint& size) override;
    const char* GetSizeText() override { return m_slot.GetText(); }
    void GetEdge(CGPEdge& edge) override;
    const char* GetEdgeText() override { return m_slot.GetText(); }
    const uint8_t* GetBinary(int* length) override;
    IQXVObject* GetObject() override { return m_slot.GetObject(); }

    using CLQObjectImpl<IBDValue>::CopyFrom;
    void CopyFrom(IBDValue* other) override;
    bool GetFlag() override { return (m_flagTag & kFlagBit) != 0; }
    bool IsTrue() override;
    bool Equals(IBDValue* other) override;

private:
    friend CLQRefCountImpl;

    static constexpr uint16_t kFlagBit = 0x8000;
    static constexpr uint16_t kTagMask = 0x7FFF;

    // Stores a copy of the text; when memory runs out the value keeps its old text.
    void SetText(const char* text);
    void SetText(const char* text, size_t length);
    // Copies the other's value through the getter and setter of the kind.
    void CopyValueOfKind(IBDValue* other);

    CLQRefCount m_count;
    int16_t m_kind;
    uint16_t m_flagTag; // bit 15: the construction flag; bits 0-14: the owner's tag
    CLQValueSlot m_slot;
};
