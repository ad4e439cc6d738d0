#pragma once

#include <cstdint>

#include "BD/IBDValueArray.h"
#include "common/containers/CLQObjectArray.h"
#include "common/object/CLQDataObjectImpl.h"

// The object array's operations that the value array needs beyond appending.
class CLQObjectSlots final : public CLQObjectArray
{
public:
    int32_t GetCount() const { return m_objects.m_count; }
    // Null out of range.
    IQXVObjectRef* GetAt(int32_t position) const;
    // Takes a reference; inserts before the position when it lies below the count, else
    // appends. -1 (no reference) when the array cannot grow.
    [[nodiscard]] int32_t InsertAt(int32_t position, IQXVObjectRef* object);
    void RemoveAt(int32_t position);
    void RemoveAll();
};

// A named array of values (count 1 for the creator). Its text form is, for each value, the
// array's name and then the value's text (an object value writes its object's text form).
class CLQValueArray final : public CLQDataObjectImpl<IBDValueArray>
{
public:
    // name: borrowed, copied; null is the empty name.
    explicit CLQValueArray(const char* name);
    ~CLQValueArray() override;

    const char* GetName() const;

    bool IsKindOf(const char* kind) override;
    const char* GetTypeName() override { return "CLQValueArray"; }
    IQXVObjectIterator* CreateIterator() override { return nullptr; }
    void WriteText(ICOByteStream* output, uint32_t word) override;
    // From another value array: its name, then references to its values in order. Any other
    // object, or the array itself, changes nothing.
    void CopyFrom(IQXVObject* other) override;

    int Add(IBDValue* value) override;
    int InsertAt(int position, IBDValue* value) override;
    IBDValue* GetAt(int position) override;
    void RemoveAt(int position) override;
    int GetCount() override { return m_values.GetCount(); }
    void RemoveAll() override { m_values.RemoveAll(); }

private:
    char* m_name = nullptr; // owned, malloc; null for the empty name
    CLQObjectSlots m_values;
};
