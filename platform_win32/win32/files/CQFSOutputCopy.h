#pragma once

#include "platform_win32/files/CQFSOutputReport.h"

// The tree copy's sink: CopyFileW, failing on an existing destination when asked.
class CQFSOutputCopy final : public CQFSOutputReport
{
public:
    CQFSOutputCopy(COExisting existing, uintptr_t user1, uintptr_t user2, COTransferCallback callback)
        : CQFSOutputReport(user1, user2, callback), m_existing(existing)
    {
    }

    bool Transfer(const char16_t* source, const char16_t* destination) override;

private:
    COExisting m_existing;
};
