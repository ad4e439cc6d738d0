#pragma once

#include "QUI/IQuiAnchoret.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLQAnchoret;

// The "anchoret" control over a plain, value or ending anchoret.
class CQuiAnchoret final : public CQuiControl
{
public:
    // The creator "CreateAnchoret": the first value read as a byte is the type; 7 makes an
    // ending anchoret, 6 a value anchoret, any other a plain one. Later values are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the anchoret (borrowed), which then owns the control.
    explicit CQuiAnchoret(CLQAnchoret* anchoret);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlInner<IQuiAnchoret>
    {
    public:
        explicit Impl(CQuiAnchoret* outer) : CQuiControlInner(outer), m_owner(outer) {}

        // An ending anchoret answers false for every value, its own type too.
        bool TestWidget(uint32_t value) override;
        uint32_t GetType() override;
        void SetType(uint8_t type) override;
        IBDValue* GetValue() override;

    private:
        CQuiAnchoret* m_owner;
    };

    ~CQuiAnchoret() override = default;

    CLQAnchoret* Anchoret() const;

    Impl m_inner{this};
};
