#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "EV/EVActionData.h"
#include "EV/IEVTransAction.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"

// An action object that records every call as text: "fire <name> <value low>" for a
// transition (name given at creation, "finish" marks a call without action data) and
// "veto <input> <kind>" for a veto question when m_recordVetoes is set. Vetoes the kinds
// listed in m_vetoedKinds.
class RecordingAction final : public CLQRefCountImpl<RecordingAction, CLQObjectImpl<IEVTransAction>>
{
public:
    RecordingAction(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}

    static RefPtr<RecordingAction> Create(std::vector<std::string>& log, std::string name = "action")
    {
        return MakeRef<RecordingAction>(log, std::move(name));
    }

    bool OnTransition(uintptr_t, uintptr_t, uintptr_t, uintptr_t, const EVActionData* actionData,
                      uint32_t valueLow, uint32_t, intptr_t* out) override
    {
        m_log.push_back((actionData == nullptr ? "finish " : "fire ") + m_name + " " +
                        std::to_string(valueLow));
        if (out != nullptr)
            *out = static_cast<intptr_t>(valueLow);
        return m_answer;
    }
    bool Veto(int32_t input, const EVActionData* actionData) override
    {
        if (m_recordVetoes)
            m_log.push_back("veto " + std::to_string(input) + " " + std::to_string(actionData->m_kind));
        for (uint8_t kind : m_vetoedKinds) {
            if (kind == actionData->m_kind)
                return true;
        }
        return false;
    }

    uint32_t GetRefCount() const { return m_count.GetCount(); }

    bool m_answer = true;
    bool m_recordVetoes = false;
    std::vector<uint8_t> m_vetoedKinds;

private:
    friend CLQRefCountImpl;

    ~RecordingAction() override = default;

    CLQRefCount m_count{1};
    std::vector<std::string>& m_log;
    std::string m_name;
};
