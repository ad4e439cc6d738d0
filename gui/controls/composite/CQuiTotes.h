#pragma once

#include "QUI/IQuiTotes.h"
#include "gui/layouts/totes/CLQTotes.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "totes" control over a totes widget.
class CQuiTotes final : public CQuiControlY
{
public:
    // The creator "CreateTotes"; the arguments are ignored.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to an existing totes widget (borrowed), which then owns the
    // control. Makes nothing else.
    explicit CQuiTotes(CLQTotes* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlYInner<IQuiTotes>
    {
    public:
        explicit Impl(CQuiTotes* outer) : CQuiControlYInner(outer), m_owner(outer) {}

        IQXVObject* GetDefaultObject() override;
        void SetDefaultObject(IQXVObject* object) override;
        int32_t GetValue() override;
        void SetValue(int32_t value) override;
        void AddTote(IQuiControl* control, uint8_t value) override;
        void RemoveTote(IQuiControl* control) override;

    private:
        CQuiTotes* m_owner;
    };

    ~CQuiTotes() override = default;

    CLQTotes* Totes() { return dynamic_cast<CLQTotes*>(GetWidget()); }

    Impl m_inner{this};
};
