#pragma once

#include <cstdint>

#include "QXV/ForwardQXV.h"

// How a window is made transparent: not at all, by a uniform alpha, by a 32-bit value
// its users interpret, or by an object (an image) held with a reference. The two
// parameter bytes are kept for the users in every kind.
class CGPTransparence
{
public:
    enum class Kind : uint8_t
    {
        None = 0,
        Alpha = 1,
        Value = 2,
        Object = 3
    };

    // Kind None, parameter bytes 4 and 1, alpha 255.
    CGPTransparence();
    // A copy holds its own reference to a kind-3 object.
    CGPTransparence(const CGPTransparence& other);
    CGPTransparence& operator=(const CGPTransparence& other);
    ~CGPTransparence();

    Kind GetKind() const { return m_kind; }
    // Kind Alpha: the alpha byte; otherwise 255.
    uint8_t GetAlpha() const;
    // Kind Value: the value; otherwise 0.
    uint32_t GetValue() const;
    // Writes the parameter bytes; kind Object: the object, borrowed; otherwise null.
    IQXVObject* GetObject(uint8_t& first, uint8_t& second) const;

    void SetAlpha(uint8_t alpha);
    // Stores the value as it is: no reference is taken even when it is an address.
    void SetValue(uint32_t value);
    // Holds a reference to the object (taken before the one held until then goes).
    void SetObject(IQXVObject* object, uint8_t first, uint8_t second);

private:
    // Hands back the kind-3 object held until now and forgets it.
    [[nodiscard]] IQXVObject* TakeObject();

    Kind m_kind;
    uint8_t m_first;
    uint8_t m_second;
    union {
        uint32_t m_value;     // kinds Alpha (low byte) and Value
        IQXVObject* m_object; // kind Object: one reference held, may be null
    };
};
