#pragma once

#include "common/object/CLQObjectImpl.h"

// A counted object for the geometry tests that records its count and whether it was
// deleted; the test owns the first reference and the probe outlives the test's checks.
class GPCountedProbe final : public CLQObjectImpl<IQXVObject>
{
public:
    explicit GPCountedProbe(bool* deleted) : m_deleted(deleted) {}

    void AddRef() override { ++m_count; }
    int Release() override
    {
        int remaining = --m_count;
        if (remaining == 0) {
            *m_deleted = true;
            delete this;
        }
        return remaining;
    }
    int GetCount() const { return m_count; }

private:
    ~GPCountedProbe() = default;

    int m_count = 1;
    bool* m_deleted;
};
