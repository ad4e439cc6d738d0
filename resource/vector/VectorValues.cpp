/*
 * Wraps each int, byte block or object in a new value and appends it to one list, which
 * AddVectorItem then hands to a drawing.
 */
#include "resource/vector/VectorValues.h"

#include <climits>
#include <cmath>

#include "BD/IBDValue.h"
#include "GP/IGPVector.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"
#include "common/values/CLQValueList.h"

VectorValues::VectorValues() : m_list(MakeRef<CLQValueList>()) {}

void VectorValues::Int(int value)
{
    if (!m_list)
        return;
    RefPtr<IBDValue> made = MakeRef<CLQValue>(CLQValue::Flag::Clear, kValueInt);
    if (!made)
        return;
    made->SetInt(&value);
    m_list->AddTail(made.Get());
}

void VectorValues::Bytes(const void* bytes, size_t length)
{
    // SetBinary gets the length as an int, so a block longer than INT_MAX is left out whole
    // instead of being narrowed.
    if (!m_list || length > INT_MAX)
        return;
    RefPtr<IBDValue> made = MakeRef<CLQValue>(CLQValue::Flag::Clear, kValueBinary);
    if (!made)
        return;
    made->SetBinary(bytes, static_cast<int>(length));
    m_list->AddTail(made.Get());
}

void VectorValues::Object(IQXVObject* object)
{
    if (!m_list)
        return;
    RefPtr<IBDValue> made = MakeRef<CLQValue>(CLQValue::Flag::Clear, kValueObject);
    if (!made)
        return;
    made->SetObject(object);
    m_list->AddTail(made.Get());
}

void AddVectorItem(IGPVector* drawing, uint16_t kind, const VectorValues& values)
{
    if (drawing != nullptr && values.Get() != nullptr)
        drawing->AddItem(kind, values.Get());
}

int SaturateToInt(double value)
{
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    // 3e9 gives INT_MAX and -3e9 INT_MIN; between the limits the cast drops the fraction, so -2.7
    // gives -2.
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}
