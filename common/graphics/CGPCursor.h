#pragma once

#include <cstdint>

#include "QXV/ForwardQXV.h"

// The Windows headers define GetObject as a macro; the operation keeps its own name.
#ifdef GetObject
#undef GetObject
#endif

// A window's pointer shape: a standard cursor number 0-11 (0 the arrow) or a counted
// reference to a cursor object. One pointer-sized value: numbers 0-11 can never be the
// address of an object. A copy holds its own reference.
class CGPCursor
{
public:
    static constexpr uint32_t kLastStandard = 11;

    CGPCursor() = default;
    // Holds a reference to the object; null gives the standard arrow.
    explicit CGPCursor(IQXVObject* object);
    CGPCursor(const CGPCursor& other);
    CGPCursor& operator=(const CGPCursor& other);
    ~CGPCursor();

    // Releases an object and becomes the arrow (0).
    void Clear();
    // Copies the other value, referencing its object before releasing the own one.
    void Assign(const CGPCursor& other);
    // Releases an object and stores the number clamped to 0-11; a number with bit 7 set
    // (a negative byte) gives 0.
    void SetStandard(uint32_t number);
    bool IsNone() const { return m_value == 0; }
    bool IsStandard() const { return m_value <= kLastStandard; }
    // The standard number; 0 for an object.
    uint32_t GetStandard() const { return IsStandard() ? static_cast<uint32_t>(m_value) : 0; }
    // The object, borrowed; null for a standard number.
    IQXVObject* GetObject() const;

private:
    uintptr_t m_value = 0; // a number 0-11, or an IQXVObject* holding one reference
};
