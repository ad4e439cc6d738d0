#pragma once

#include <cstdint>
#include <new>

#include "GP/ForwardGP.h"

// The variant of a layout's seat class that carries one word for the public control
// (a seat asked for "with a user value"): pointer-sized, 0 when made, copied with the
// seat, never dereferenced or owned by the seat. Base is a seat node class whose copy
// step takes (source, owner).
template <typename Base> class UserValueSeat final : public Base
{
public:
    UserValueSeat(IGPWidget2* owner, uint32_t count) : Base(owner, count) {}

    IGPWidgetSeatImpl* CloneFor(IGPWidget2* owner) override
    {
        return new (std::nothrow) UserValueSeat(*this, owner);
    }

    uintptr_t GetUserValue() const { return m_userValue; }
    void SetUserValue(uintptr_t value) { m_userValue = value; }

private:
    UserValueSeat(UserValueSeat& source, IGPWidget2* owner)
        : Base(source, owner), m_userValue(source.m_userValue)
    {
    }
    ~UserValueSeat() override = default;

    uintptr_t m_userValue = 0;
};
