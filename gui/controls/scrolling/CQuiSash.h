#pragma once

#include "QUI/IQuiSash.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLQSash;

// The "sash" control: a focus scope (CLQSash) around its wrapped control.
class CQuiSash final : public CQuiControlY
{
public:
    // The creator "CreateSash"; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the sash (borrowed), which then owns the control.
    explicit CQuiSash(CLQSash* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlYInner<IQuiSash>
    {
    public:
        explicit Impl(CQuiSash* outer) : CQuiControlYInner(outer), m_owner(outer) {}

        bool GetPassToContent() override;
        void SetPassToContent(bool pass) override;

    private:
        CQuiSash* m_owner;
    };

    ~CQuiSash() override = default;

    CLQSash* Sash();

    Impl m_inner{this};
};
