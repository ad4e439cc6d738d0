#pragma once

#include <cstdint>
#include <new>

#include "BD/IBDPropBag.h"
#include "QUI/IQuiModular.h"
#include "common/object/RefPtr.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/LayoutCalls.h"
#include "gui/controls/elements/ModularCalls.h"
#include "gui/layouts/elements/CLQModular.h"
#include "gui/toolkit/controls/CQuiControlInner.h"
#include "gui/toolkit/controls/KindTables.h"

// The "modular" control over a modular counter whose text is shown by the rich-text engine
// Engine. The text and the stepping are the counter's; the control reads a modulus of 0
// as 1.
template <typename Engine> class CQuiModular final : public CQuiControlX
{
public:
    using Counter = CLQModular<Engine>;

    // The creator "CreateModular": a counter of modulus 1; the arguments are not read.
    static IQuiControl* Create(IBDValueList*)
    {
        return AttachNewControl<CQuiModular>(new (std::nothrow) Counter(1));
    }

    // Attaches the control to the counter (borrowed), which then owns the control.
    explicit CQuiModular(Counter* counter) : m_kindTable(HoldKindTable("modular")) { AttachWidget(counter); }

    IQuiControl* GetInner() override { return &m_inner; }

    // "modular", then the control table.
    int CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                         uintptr_t extra) override
    {
        const int status = CallKindMethod(m_kindTable.Get(), RegisterModularMethods, name, GetInner(),
                                          arguments, result, extra);
        return status != kCallNoMethod ? status
                                       : CQuiControlX::CallMethodByName(name, arguments, result, extra);
    }
    int SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra) override
    {
        const int status =
            SetKindProperty(m_kindTable.Get(), RegisterModularProperties, name, GetInner(), value, extra);
        return status != kCallNoProperty ? status : CQuiControlX::SetPropertyByName(name, value, extra);
    }

    Counter* GetCounter() const { return dynamic_cast<Counter*>(GetWidget()); }

private:
    class Impl final : public CQuiControlXInner<IQuiModular>
    {
    public:
        explicit Impl(CQuiModular* outer) : CQuiControlXInner<IQuiModular>(outer), m_owner(outer) {}

        // The control's properties, then "modular" and "curr_value" under the table's names
        // (the index is kept whole, so either may be read back first).
        void SaveProperties(IBDPropBag* properties) override
        {
            CQuiControlXInner<IQuiModular>::SaveProperties(properties);
            if (properties == nullptr)
                return;
            const int32_t modulus = GetModular();
            const int32_t value = GetCurrValue();
            properties->SetInt("modular", &modulus);
            properties->SetInt("curr_value", &value);
        }

        CGPFont* GetFont() override
        {
            Counter* counter = m_owner->GetCounter();
            return counter != nullptr ? counter->GetFont() : nullptr;
        }
        void SetFontStyle(IGPFontStyle* style) override
        {
            if (Counter* counter = m_owner->GetCounter())
                counter->GetStyleSheet().SetFontStyle(style);
        }
        int32_t GetModular() override
        {
            Counter* counter = m_owner->GetCounter();
            const int32_t modulus = counter != nullptr ? counter->GetCount() : 1;
            return modulus != 0 ? modulus : 1;
        }
        // The counter rebuilds its text and asks for arrangement.
        void SetModular(int32_t modulus) override
        {
            if (Counter* counter = m_owner->GetCounter())
                counter->SetCount(modulus);
        }
        int32_t GetCurrValue() override
        {
            Counter* counter = m_owner->GetCounter();
            return counter != nullptr ? counter->GetIndex() : 0;
        }
        void SetCurrValue(int32_t value) override
        {
            if (Counter* counter = m_owner->GetCounter())
                counter->SetIndex(value);
        }
        // A modulus of -1 would make INT_MIN % -1 overflow; every value is 0 modulo it.
        int32_t GetShownIndex() override
        {
            const int32_t modulus = GetModular();
            return modulus == -1 ? 0 : GetCurrValue() % modulus;
        }
        bool IsRunning() override
        {
            Counter* counter = m_owner->GetCounter();
            return counter != nullptr && (counter->GetStepFlags() & kModularRunning) != 0;
        }
        void Start(bool forwards, bool loop, uint16_t interval) override
        {
            if (Counter* counter = m_owner->GetCounter())
                counter->Start(forwards, loop, interval);
        }
        void Stop() override
        {
            if (Counter* counter = m_owner->GetCounter())
                counter->Stop();
        }

    private:
        CQuiModular* m_owner;
    };

    ~CQuiModular() override = default;

    RefPtr<IQuiConfiger> m_kindTable;
    Impl m_inner{this};
};
