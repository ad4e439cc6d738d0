#pragma once

#include <cstdint>

#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"

// One client's timer subscription on the window's timer list: the list holds the task,
// and the task passes each "timer" call on to its target's timer operation with the timer
// id and the whole tick count. Counted (count 1 when made); user-interface thread only.
class CTimerTask final : public CLQRefCountImpl<CTimerTask, CLQObjectImpl<IQXVObject>>
{
public:
    // target: not counted here (the root's task map holds it).
    explicit CTimerTask(IQXVObject* target) : m_count(1), m_target(target) {}
    CTimerTask(const CTimerTask&) = delete;
    CTimerTask& operator=(const CTimerTask&) = delete;

    void Notify(const char* name, uint32_t id, int64_t time) override;
    IQXVObject* GetTarget() const { return m_target; }

private:
    friend CLQRefCountImpl<CTimerTask, CLQObjectImpl<IQXVObject>>;

    ~CTimerTask() = default;

    CLQRefCount m_count;
    IQXVObject* m_target; // not counted
};
