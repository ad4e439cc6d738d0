/*
 * Passes timer notifications on to the task's target and ignores other names.
 */
#include "gui/widgets/root/CTimerTask.h"

#include "common/object/RefPtr.h"
#include "common/text/LQText.h"

void CTimerTask::Notify(const char* name, uint32_t id, int64_t time)
{
    if (m_target == nullptr || !StrEqualNoCase(name, "timer"))
        return;
    // Keeps the target alive if its handler drops other references.
    RefPtr<IQXVObject> target(m_target);
    target->Notify("timer", id, time);
}
