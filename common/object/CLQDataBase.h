#pragma once

#include <cstdint>

#include "BD/IBDPropBag.h"
#include "common/object/CLQRefCount.h"
#include "common/object/RefPtr.h"

// The shared base part of every data object: count word, user value, change count and
// the lazily made attribute bag. It follows the interface part inside the object; its
// virtual destructor deletes the whole object.
class CLQDataBase
{
public:
    // The change count runs 1 .. kMaxChangeCount and then starts again at 1.
    static constexpr int32_t kMaxChangeCount = 0x7FFFFFFE;

    explicit CLQDataBase(uint32_t initialCount) : m_count(initialCount) {}
    virtual ~CLQDataBase();

    CLQDataBase(const CLQDataBase&) = delete;
    CLQDataBase& operator=(const CLQDataBase&) = delete;

    // The attribute bag, made without case folding on first use; no reference is added
    // for the caller. Null when it cannot be made.
    IBDPropBag* GetAttributes();
    void Touch();
    void SetUserValue(uintptr_t value) { m_userValue = value; }

protected:
    CLQRefCount m_count;
    uintptr_t m_userValue = 1;
    int32_t m_changeCount = 1;
    RefPtr<IBDPropBag> m_attributes; // null until first asked for
};
