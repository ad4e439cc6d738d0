#pragma once

#include "CP/ICPIdPointer.h"
#include "common/object/CLQRefCountImpl.h"
#include "resource/forms/program/CCPDataBase.h"

// A pointer: its data part and its record in the type index, which it removes from the index
// when it goes.
class CCPIdPointer final : public CLQRefCountImpl<CCPIdPointer, CCPDataBase<ICPIdPointer>>
{
    friend CLQRefCountImpl<CCPIdPointer, CCPDataBase<ICPIdPointer>>;

public:
    explicit CCPIdPointer(uint8_t mark) { m_mark = mark; }

    bool IsTypeOf(int type) override { return type == kCPIdentityPointer; }
    CCPCompTypeDAGNode* GetTypeRecord() override { return m_record; }
    CCPCompTypeDAGNode* BuildTypeRecord() override;

private:
    ~CCPIdPointer();

    int m_count = 1;
    CCPCompTypeDAGNode* m_record = nullptr; // the index's
};
