#pragma once

#include <cstdint>

#include "CP/ICPIdData.h"
#include "CP/ICPIdFunction.h"
#include "CP/ICPParamList.h"
#include "CP/ICPStatement.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"

// A function: a flag byte, its parameters and its body, one reference on each.
class CCPIdFunction final : public CLQRefCountImpl<CCPIdFunction, CLQObjectImpl<ICPIdFunction>>
{
    friend CLQRefCountImpl<CCPIdFunction, CLQObjectImpl<ICPIdFunction>>;

public:
    // Both borrowed, may be null; the function takes its own references.
    CCPIdFunction(ICPParamList* parameters, ICPStatement* body, uint8_t flag)
        : m_flag(flag), m_parameters(parameters), m_body(body)
    {
    }

    bool IsTypeOf(int type) override { return type == kCPIdentityFunction; }
    uint8_t GetFlag() override { return m_flag; }
    void SetFlag(uint8_t flag) override { m_flag = flag; }
    ICPParamList* GetParamList() override { return m_parameters.Get(); }
    ICPStatement* GetBody() override { return m_body.Get(); }
    void ReplaceBody(ICPStatement* body) override { m_body = RefPtr<ICPStatement>(body); }

private:
    ~CCPIdFunction() = default;

    int m_count = 1;
    uint8_t m_flag;
    RefPtr<ICPParamList> m_parameters;
    RefPtr<ICPStatement> m_body;
};
