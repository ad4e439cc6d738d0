/*
 * Keeps a script function's formals and the position of the next one to bind; the position
 * outlasts a call, so binding starts with Rewind.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CP/ICPParamList.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"

// Formal parameters in the order added, with a binding cursor.
class CCPParamList final : public CLQRefCountImpl<CCPParamList, CLQObjectImpl<ICPParamList>>
{
    friend CLQRefCountImpl<CCPParamList, CLQObjectImpl<ICPParamList>>;

public:
    CCPParamList() = default;

    void Add(int32_t kind, const char* name) override;
    int32_t GetCount() override { return static_cast<int32_t>(m_parameters.size()); }
    void Rewind() override { m_cursor = 0; }
    bool BindNext(ICPIdentityTable* scope, int32_t kind, IBDValue* value) override;

private:
    struct Parameter
    {
        // Must equal the kind passed to BindNext, or the formal is not bound.
        int32_t m_kind;
        std::string m_name;
    };

    ~CCPParamList() = default;

    int m_count = 1;
    std::vector<Parameter> m_parameters;
    // Ranges from 0 to GetCount(), where no formal is left.
    size_t m_cursor = 0;
};
