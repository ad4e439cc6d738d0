/*
 * Test doubles that write down the event traffic they receive, so a test can compare it with an
 * expected list. The subscriber and the generator turn each call into an EventRecord and append it
 * to an EventLog held by reference, so several doubles can share one log and one common order. The
 * log locks around each access, so calls may come from different threads.
 */
#pragma once

#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "EV/IEVGenerator.h"
#include "EV/IEVSubsciber.h"

// What a recording subscriber or generator received, one line per call.
struct EventRecord
{
    std::string who;
    std::string publisher;
    std::string event; // "(all)" for a null event name
    IBDPropBag* parameters;

    // Compares the parameters by address, so two bags with equal content do not match.
    bool operator==(const EventRecord&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print records when a
// comparison fails.
inline void PrintTo(const EventRecord& record, std::ostream* out)
{
    *out << "{" << record.who << ", " << record.publisher << ", " << record.event << ", "
         << static_cast<const void*>(record.parameters) << "}";
}

class EventLog
{
public:
    void Add(EventRecord record)
    {
        std::lock_guard lock(m_lock);
        m_records.push_back(std::move(record));
    }
    // Empties the log as well, so the next call returns just what was added since.
    std::vector<EventRecord> Take()
    {
        std::lock_guard lock(m_lock);
        return std::exchange(m_records, {});
    }
    size_t Size()
    {
        std::lock_guard lock(m_lock);
        return m_records.size();
    }

private:
    std::mutex m_lock;
    std::vector<EventRecord> m_records;
};

inline std::string EventText(const char* name)
{
    return name != nullptr ? name : "(all)";
}

// Records every event and then runs the hook, if any (from inside OnEvent).
class RecordingSubscriber final : public IEVSubsciber
{
public:
    RecordingSubscriber(std::string name, EventLog& log) : m_name(std::move(name)), m_log(log) {}

    void OnEvent(const char* publisherId, const char* eventName, IBDPropBag* parameters) override
    {
        m_log.Add({m_name, publisherId, EventText(eventName), parameters});
        // Runs after the log's lock is released, so the hook may itself read the log or cause
        // further records.
        if (onEvent)
            onEvent();
    }

    std::function<void()> onEvent;

private:
    std::string m_name;
    EventLog& m_log;
};

// Records "+" for a subscription and "-" for an unsubscription, then the generator name.
class RecordingGenerator final : public IEVGenerator
{
public:
    RecordingGenerator(std::string name, EventLog& log) : m_name(std::move(name)), m_log(log) {}

    void OnSubscribed(const char* publisherId, const char* eventName) override
    {
        m_log.Add({"+" + m_name, publisherId, EventText(eventName), nullptr});
    }
    void OnUnsubscribed(const char* publisherId, const char* eventName) override
    {
        m_log.Add({"-" + m_name, publisherId, EventText(eventName), nullptr});
    }

private:
    std::string m_name;
    EventLog& m_log;
};
