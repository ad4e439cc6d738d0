/*
 * Keeps one class kind number, zero until set, in a counted identity that answers only to
 * kCPIdentityClass.
 */
#pragma once

#include <cstdint>

#include "CP/ICPIdClass.h"
#include "CP/ICPIdData.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"

// A class: its class kind, which the model only keeps.
class CCPIdClass final : public CLQRefCountImpl<CCPIdClass, CLQObjectImpl<ICPIdClass>>
{
    // Opens the private count and destructor to the counting base.
    friend CLQRefCountImpl<CCPIdClass, CLQObjectImpl<ICPIdClass>>;

public:
    CCPIdClass() = default;

    bool IsTypeOf(int type) override { return type == kCPIdentityClass; }
    int32_t GetClassKind() override { return m_classKind; }
    void SetClassKind(int32_t kind) override { m_classKind = kind; }

private:
    ~CCPIdClass() = default;

    // Starts at one: the maker holds the first reference.
    int m_count = 1;
    int32_t m_classKind = 0;
};
