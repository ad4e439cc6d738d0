#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "BD/IBDDataObject.h"
#include "GP/ForwardGP.h"

// What SetString does with the text a name already has.
enum class BDSetMode : uint8_t
{
    Replace,
    Append, // glued after the old text; an entry holding an object is replaced instead
};

// Named values kept as text in the text forms of IBDValue, in the order the names were
// first added. Names are UTF-8, borrowed for the call; a null name is no name (setters store
// nothing, getters answer their defaults). An updated entry keeps its first spelling and
// place. Every setter stores a copy of its text; when the entry held an object it is
// released after the new text is in place. Only SetObject and SetBinary make an entry hold
// an object: a text stored by any other setter is plain text whatever bytes it begins with.
// Texts handed back belong to the bag and stay valid until the entry changes or goes.
// A failed allocation leaves the bag as it was. Used on one thread at a time.
class IBDPropBag : public IBDDataObject
{
public:
    // Setters: the value is borrowed; a null value pointer stores nothing.
    virtual void SetChar(const char* name, const int8_t* value) = 0;
    virtual void SetByte(const char* name, const uint8_t* value) = 0;
    virtual void SetBool(const char* name, const bool* value) = 0;
    virtual void SetBoolText(const char* name, const char* text) = 0;
    virtual void SetShort(const char* name, const int16_t* value) = 0;
    virtual void SetWord(const char* name, const uint16_t* value) = 0;
    virtual void SetInt(const char* name, const int32_t* value) = 0;
    virtual void SetUInt(const char* name, const uint32_t* value) = 0;
    virtual void SetInt64(const char* name, const int64_t* value) = 0;
    virtual void SetUInt64(const char* name, const uint64_t* value) = 0;
    // decimals is clamped to 1..7.
    virtual void SetFloat(const char* name, const float* value, int decimals) = 0;
    virtual void SetDouble(const char* name, const double* value) = 0;
    virtual void SetTime(const char* name, const int64_t* time) = 0;
    // separator as IBDValue::SetColor.
    virtual void SetColor(const char* name, const uint32_t* color, char separator) = 0;
    virtual void SetColorText(const char* name, const char* text) = 0;
    // A null text stores the name without text; with Append it adds nothing to a text the name
    // has.
    virtual void SetString(const char* name, const char* text, BDSetMode mode) = 0;
    virtual void SetRect(const char* name, const CGPRect& rect) = 0;
    virtual void SetRectText(const char* name, const char* text) = 0;
    virtual void SetPoint(const char* name, const CGPPoint& point) = 0;
    virtual void SetPointText(const char* name, const char* text) = 0;
    virtual void SetSize(const char* name, const CGPPoint& size) = 0;
    virtual void SetSizeText(const char* name, const char* text) = 0;
    virtual void SetEdge(const char* name, const CGPEdge& edge) = 0;
    virtual void SetEdgeText(const char* name, const char* text) = 0;
    // Holds a new byte block with a copy of length bytes; the bag owns its only reference.
    virtual void SetBinary(const char* name, const void* bytes, int length) = 0;
    // Holds the object with a reference of the bag's own; the object the name held before is
    // released after the new reference was taken.
    virtual void SetObject(const char* name, IQXVObject* object) = 0;

    // Getters read the text as the IBDValue getters of the same name do; a missing name
    // reads as no text.
    virtual int8_t GetChar(const char* name) = 0;
    virtual uint8_t GetByte(const char* name) = 0;
    virtual bool GetBool(const char* name) = 0;
    virtual const char* GetBoolText(const char* name) = 0;
    virtual int16_t GetShort(const char* name) = 0;
    virtual uint16_t GetWord(const char* name) = 0;
    virtual int32_t GetInt(const char* name) = 0;
    virtual uint32_t GetUInt(const char* name) = 0;
    virtual int64_t GetInt64(const char* name) = 0;
    virtual uint64_t GetUInt64(const char* name) = 0;
    virtual float GetFloat(const char* name) = 0;
    virtual double GetDouble(const char* name) = 0;
    virtual int64_t GetTime(const char* name) = 0;
    virtual uint32_t GetColor(const char* name) = 0;
    virtual const char* GetColorText(const char* name) = 0;
    // The stored text, null for a missing name or a name without text.
    virtual const char* GetString(const char* name) = 0;
    virtual bool GetRect(const char* name, CGPRect& rect) = 0;
    virtual const char* GetRectText(const char* name) = 0;
    virtual bool GetPoint(const char* name, CGPPoint& point) = 0;
    virtual const char* GetPointText(const char* name) = 0;
    virtual void GetSize(const char* name, CGPPoint& size) = 0;
    virtual const char* GetSizeText(const char* name) = 0;
    virtual void GetEdge(const char* name, CGPEdge& edge) = 0;
    virtual const char* GetEdgeText(const char* name) = 0;
    // The bytes of a held byte block and their count in *length (may be null); null and 0
    // when the name holds no byte block.
    virtual const uint8_t* GetBinary(const char* name, int* length) = 0;
    // The held object, borrowed (no reference added); null for text or a missing name.
    virtual IQXVObject* GetObject(const char* name) = 0;

    virtual int GetCount() = 0;
    // Drops the entry and releases its object; a missing name does nothing.
    virtual void Remove(const char* name) = 0;
    // Frees a block that the library allocated for the caller; null does nothing.
    virtual void FreeBuffer(void* block) = 0;
    // A new iterator over the names in insertion order, owned by the caller (Destroy). Its
    // current element is the name text; the bag must outlive it and keep its entries while
    // it walks them.
    virtual IQXVObjectIterator* CreateOrderedIterator() = 0;
    // For every name of the other bag (borrowed): an object merges into the object held here
    // (IQXVObject::MergeFrom) or is held with a reference of this bag's own; a text replaces
    // what the name held. Null or this bag itself changes nothing.
    virtual void Merge(IBDPropBag* other) = 0;
    // Drops every entry, releasing their objects.
    virtual void RemoveAll() = 0;

protected:
    ~IBDPropBag() = default;
};
