#pragma once

#include <cstdint>

#include "CO/ICOFileSystem.h"
#include "platform_win32/files/IQFSOutputCopyOrMove.h"

// The report half of the copy and move sinks: the caller's callback, when one is set,
// hears each file with the walk's two user values.
class CQFSOutputReport : public IQFSOutputCopyOrMove
{
public:
    CQFSOutputReport(uintptr_t user1, uintptr_t user2, COTransferCallback callback)
        : m_user1(user1), m_user2(user2), m_callback(callback)
    {
    }

    void Report(const char* source, const char* destination, bool success) override;

private:
    uintptr_t m_user1;
    uintptr_t m_user2;
    COTransferCallback m_callback; // may be null
};
