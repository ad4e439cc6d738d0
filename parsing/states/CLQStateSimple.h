#pragma once

#include <cstdint>

#include "parsing/states/CLQState.h"

// The base machine's state, which can be a join: with the join flag set, a driver that
// fires one of its transitions stays until it has fired as many as lead into the state,
// and then leaves; the next arrivals count again from there.
class CLQStateSimple : public CLQState
{
public:
    explicit CLQStateSimple(int16_t kind) : CLQState(kind) {}

    // The low byte is the join flag.
    void SetUserData(uintptr_t value) override;
    bool ShouldLeave() override;
    // A join counts its firings: only a state that is none always leaves.
    bool AlwaysLeaves() const override;

    bool IsJoin() const { return m_join != 0; }

private:
    uint8_t m_join = 0;
    int16_t m_firings = 0; // firings since the driver last left a join
};
