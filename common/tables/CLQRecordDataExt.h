#pragma once

#include "common/tables/CLQRecordData.h"

// A record that counts its changes: every setter, Clear and CopyFrom raise the count.
class CLQRecordDataExt final : public CLQRecordData
{
public:
    // Count 1, owned by the creator; change count 0.
    explicit CLQRecordDataExt(int columnCount) : CLQRecordData(columnCount) {}

    int GetChangeCount() override { return m_changeCount; }
    void OnChanged() override { ++m_changeCount; }

private:
    ~CLQRecordDataExt() override = default;

    int m_changeCount = 0;
};
