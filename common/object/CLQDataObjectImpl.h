#pragma once

#include <cstdint>

#include "common/object/CLQDataBase.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"

// The IBDDataObject operations every data object answers from its CLQDataBase part:
// counting, user value, change count, version 1, sub-name "" and the attribute bag.
// A data class supplies its type name and element iterator.
template <typename Interface>
class CLQDataObjectImpl : public CLQRefCountImpl<CLQDataObjectImpl<Interface>, CLQObjectImpl<Interface>>,
                          public CLQDataBase
{
    // The count is CLQDataBase's; the object is deleted through its virtual destructor.
    friend CLQRefCountImpl<CLQDataObjectImpl, CLQObjectImpl<Interface>>;

public:
    explicit CLQDataObjectImpl(uint32_t initialCount) : CLQDataBase(initialCount) {}

    uintptr_t GetUserValue() override { return m_userValue; }
    void SetUserValue(uintptr_t value) override { CLQDataBase::SetUserValue(value); }
    int GetChangeCount() override { return m_changeCount; }
    void Touch() override { CLQDataBase::Touch(); }
    int GetVersion() override { return 1; }
    const char* GetSubName() override { return ""; }
    IBDPropBag* GetAttributes() override { return CLQDataBase::GetAttributes(); }
};
