#pragma once

#include "QUI/IQuiGray.h"
#include "gui/layouts/decorations/CLWGray.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "gray" control over a gray widget: four settings, each (60, 0) when made.
class CQuiGray final : public CQuiControlY
{
public:
    // The creator "CreateGray"; arguments unread.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to an existing gray widget (borrowed), which then owns it.
    explicit CQuiGray(CLWGray* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlYInner<IQuiGray>
    {
    public:
        explicit Impl(CQuiGray* outer) : CQuiControlYInner(outer), m_owner(outer) {}

        uint8_t GetGrayNormal(uint8_t* parameter) override { return m_owner->GetSetting(0, parameter); }
        void SetGrayNormal(uint8_t amount, uint8_t parameter) override
        {
            m_owner->SetSetting(0, amount, parameter);
        }
        uint8_t GetGrayDisabled(uint8_t* parameter) override { return m_owner->GetSetting(1, parameter); }
        void SetGrayDisabled(uint8_t amount, uint8_t parameter) override
        {
            m_owner->SetSetting(1, amount, parameter);
        }
        uint8_t GetGrayState2(uint8_t* parameter) override { return m_owner->GetSetting(2, parameter); }
        void SetGrayState2(uint8_t amount, uint8_t parameter) override
        {
            m_owner->SetSetting(2, amount, parameter);
        }
        uint8_t GetGrayState3(uint8_t* parameter) override { return m_owner->GetSetting(3, parameter); }
        void SetGrayState3(uint8_t amount, uint8_t parameter) override
        {
            m_owner->SetSetting(3, amount, parameter);
        }

    private:
        CQuiGray* m_owner;
    };

    ~CQuiGray() override = default;

    // The setting's amount, its parameter into *parameter (when not null); 0 without widget.
    uint8_t GetSetting(int index, uint8_t* parameter);
    void SetSetting(int index, uint8_t amount, uint8_t parameter);

    Impl m_inner{this};
};
