#pragma once

#include <string>
#include <vector>

#include "common/containers/CSGPEntity.h"
#include "common/containers/CSGPEntityList.h"

#include <gtest/gtest.h>

// Entities that write what happens to them into one shared log, for tests of entity lists.
struct EntityLog
{
    std::vector<std::string> lines;
    const CSGPEntity* list = nullptr;   // named "list" in the log
    const CSGPEntity* caller = nullptr; // named "caller" in the log

    std::string Name(const CSGPEntity* owner) const
    {
        return owner == nullptr ? "null" : owner == list ? "list" : owner == caller ? "caller" : "other";
    }
};

class RecordingEntity : public CSGPEntity
{
public:
    RecordingEntity(EntityLog* log, int id) : m_log(log), m_id(id) {}
    // A clone carries the id plus 100.
    RecordingEntity(const RecordingEntity& other)
        : CSGPEntity(other), m_log(other.m_log), m_id(other.m_id + 100)
    {
    }
    ~RecordingEntity() override { m_log->lines.push_back("delete " + std::to_string(m_id)); }

    int32_t GetKind() override { return 70; }
    IQXVObject* Clone(uint32_t) override { return new RecordingEntity(*this); }

    // Logs the record as the child sees it, then writes its own values into it.
    void RunChildren(uintptr_t value, CSGPEntityRunContext* context, uintptr_t a, uintptr_t b) override
    {
        m_log->lines.push_back("run " + std::to_string(m_id) + " owner=" + m_log->Name(context->m_owner) +
                               " field=" + std::to_string(context->m_field) + " args=" +
                               std::to_string(value) + "," + std::to_string(a) + "," + std::to_string(b));
        context->m_field = 7;
        context->m_first = static_cast<int16_t>(m_id);
        context->m_second = static_cast<int16_t>(-m_id);
        if (m_stops)
            context->m_stop = 1;
    }
    void BroadcastValue(uintptr_t value) override
    {
        m_log->lines.push_back("value " + std::to_string(m_id) + " " + std::to_string(value));
    }
    CSGPEntity* BroadcastObject(void*) override
    {
        m_log->lines.push_back("object " + std::to_string(m_id));
        return this;
    }

    EntityLog* m_log;
    int m_id;
    bool m_stops = false; // sets the stop flag when run
};

class RecordingList : public CSGPEntityList
{
public:
    explicit RecordingList(EntityLog* log, CSGPEntity* terminator = nullptr)
        : CSGPEntityList(terminator), m_log(log)
    {
        m_log->list = this;
    }

    void AfterChildRun(int16_t first, int16_t second) override
    {
        m_log->lines.push_back("after " + std::to_string(first) + "," + std::to_string(second));
    }
    void ListStep(uintptr_t value, CSGPEntity* child, CSGPEntityRunContext* context, uintptr_t b) override
    {
        m_log->lines.push_back("step " + std::to_string(static_cast<RecordingEntity*>(child)->m_id) +
                               " owner=" + m_log->Name(context->m_owner) + " args=" + std::to_string(value) +
                               "," + std::to_string(b));
    }

    EntityLog* m_log;
};

// The ids of a list's children front to back (-1 for an entity that is no recorder),
// after checking that the backward links mirror the forward ones.
inline std::vector<int> ChildIds(CSGPEntityList& list)
{
    std::vector<int> forward;
    std::vector<int> backward;
    CSGPEntity* terminator = list.GetTerminator();
    auto id = [](CSGPEntity* entity) {
        auto* recorder = dynamic_cast<RecordingEntity*>(entity);
        return recorder != nullptr ? recorder->m_id : -1;
    };
    for (CSGPEntity* e = terminator->GetNext(); e != terminator; e = e->GetNext())
        forward.push_back(id(e));
    for (CSGPEntity* e = terminator->GetPrevious(); e != terminator; e = e->GetPrevious())
        backward.insert(backward.begin(), id(e));
    EXPECT_EQ(forward, backward);
    return forward;
}
