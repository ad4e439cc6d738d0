#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GP/IGPWidgetEventer.h"

// What the subscribers did, in order: the name of each that was called.
using EventLog = std::vector<std::string>;

// A subscriber that logs its calls and answers as told; while it runs it may do more (remove
// subscribers), and it may leave an object in the result slot.
class LoggingEventer final : public IGPWidgetEventer
{
public:
    LoggingEventer(EventLog& log, std::string name, uint64_t id, bool handles)
        : m_log(log), m_name(std::move(name)), m_id(id), m_handles(handles)
    {
    }

    uint64_t GetId() override { return m_id; }
    bool OnEvent(IGPWidget2* sender, uint32_t code, IBDPropBag*, IQXVObject** result) override
    {
        m_log.push_back(m_name);
        m_lastSender = sender;
        m_lastCode = code;
        if (m_onCall)
            m_onCall();
        if (m_leave != nullptr && result != nullptr) {
            *result = m_leave;
            m_leave = nullptr;
        }
        return m_handles;
    }

    EventLog& m_log;
    std::string m_name;
    uint64_t m_id;
    bool m_handles;
    IGPWidget2* m_lastSender = nullptr;
    uint32_t m_lastCode = 0;
    std::function<void()> m_onCall;
    IQXVObject* m_leave = nullptr; // handed out with its reference
};
