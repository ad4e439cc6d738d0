#pragma once

#include <cstddef>
#include <cstdint>

#include "BD/IBDValueList.h"
#include "common/object/RefPtr.h"

class IGPVector;
class IQXVObject;

// A drawing item's value list, built in the order the drawer takes the values. A list
// whose allocation failed takes nothing and its item is not added.
class VectorValues
{
public:
    VectorValues();

    void Int(int value);
    void Bytes(const void* bytes, size_t length);
    void Object(IQXVObject* object);
    IBDValueList* Get() const { return m_list.Get(); }

private:
    RefPtr<IBDValueList> m_list;
};

// Appends an item of the kind with the values.
void AddVectorItem(IGPVector* drawing, uint16_t kind, const VectorValues& values);
// Saturates a coordinate computed beyond the 32-bit range.
int SaturateToInt(double value);
