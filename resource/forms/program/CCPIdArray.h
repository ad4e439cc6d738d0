#pragma once

#include <cstdint>

#include "CP/ICPIdArray.h"
#include "common/object/CLQRefCountImpl.h"
#include "resource/forms/program/CCPDataBase.h"

// An array: its data part, its bounds and its record in the type index, which it removes
// from the index when it goes.
class CCPIdArray final : public CLQRefCountImpl<CCPIdArray, CCPDataBase<ICPIdArray>>
{
    friend CLQRefCountImpl<CCPIdArray, CCPDataBase<ICPIdArray>>;

public:
    explicit CCPIdArray(uint8_t mark) { m_mark = mark; }

    bool IsTypeOf(int type) override { return type == kCPIdentityArray; }
    CCPCompTypeDAGNode* GetTypeRecord() override { return m_record; }
    void GetBounds(int32_t* lower, int32_t* upper) override;
    void SetBounds(int32_t lower, int32_t upper) override;
    CCPCompTypeDAGNode* BuildTypeRecord() override;

private:
    ~CCPIdArray();

    int m_count = 1;
    int32_t m_lower = 0;
    int32_t m_upper = 0;
    CCPCompTypeDAGNode* m_record = nullptr; // the index's
};
