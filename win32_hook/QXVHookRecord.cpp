#include "win32_hook/QXVHookRecord.h"

namespace {

// The module's one record; null unless a record exists.
std::unique_ptr<QXVHookRecord> g_hookRecord;

} // namespace

void ReleaseHookRecord()
{
    if (!g_hookRecord)
        return;
    for (HHOOK& hook : g_hookRecord->hooks) {
        if (hook != nullptr) {
            // Already gone or not: there is nothing more to do about either.
            (void)::UnhookWindowsHookEx(hook);
            hook = nullptr;
        }
    }
    g_hookRecord.reset();
}

void SetHookRecord(std::unique_ptr<QXVHookRecord> record)
{
    ReleaseHookRecord();
    g_hookRecord = std::move(record);
}

QXVHookRecord* GetHookRecord()
{
    return g_hookRecord.get();
}
