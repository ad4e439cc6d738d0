#pragma once

#include <cstdint>

#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "gui/painting/styles/IGPStyleImpl.h"

// What every variant style shares: one reference at creation, the variants, and the three
// passes of the style interfaces over them. Derived is the final class.
template <typename Derived, typename Interface, typename Value>
class CGPStyleBase : public CLQRefCountImpl<Derived, CLQObjectImpl<Interface>>, protected IGPStyleImpl<Value>
{
public:
    void ApplyForState(WidgetStateRecord* state, Value* target) override { this->Walk(state, target); }
    void ApplyDefault(Value* target) override { this->MergeDefault(target); }
    void LinkVariants(WidgetStateRecord* a, WidgetStateRecord* b) override { (void)this->Link(a, b); }

    // For tests and the factory: the kind code and the variant count.
    using IGPStyleImpl<Value>::GetCode;
    using IGPStyleImpl<Value>::GetCount;

protected:
    CGPStyleBase(uint8_t kind, bool inactive, bool enable) : IGPStyleImpl<Value>(kind, inactive, enable) {}
    ~CGPStyleBase() = default;

private:
    friend CLQRefCountImpl<Derived, CLQObjectImpl<Interface>>;
    int m_count = 1;
};
