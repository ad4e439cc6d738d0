#pragma once

#include <cstdint>

#include "common/object/CLQObjectImpl.h"
#include "common/object/RefPtr.h"

// The part shared by variables, arrays and pointers: a mark byte, a flag byte, a kind number
// and a type object (one reference), set together with the kind number.
template <typename Interface> class CCPDataBase : public CLQObjectImpl<Interface>
{
public:
    uint8_t GetMark() override { return m_mark; }
    int32_t GetKindNumber() override { return m_kind; }
    IQXVObject* GetTypeObject() override { return m_type.Get(); }
    void SetKindNumber(int32_t kind, IQXVObject* type) override
    {
        m_kind = kind;
        m_type = RefPtr<IQXVObject>(type);
    }

protected:
    CCPDataBase() = default;
    ~CCPDataBase() = default;

    uint8_t m_mark = 0;
    uint8_t m_flag = 0;
    int32_t m_kind = 0;
    RefPtr<IQXVObject> m_type;
};
