#pragma once

#include "QUI/IQuiFore.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLKLayoutFore;

// The "fore" control over a fore layout.
class CQuiFore final : public CQuiControlX
{
public:
    // The creator "CreateFore": a new fore layout, the control with its widget's one
    // reference.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the layout (borrowed) as its public control: the layout then
    // owns the control, as a creator's widget does.
    explicit CQuiFore(CLKLayoutFore* layout);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlXInner<IQuiFore>
    {
    public:
        using CQuiControlXInner::CQuiControlXInner;
    };

    ~CQuiFore() override = default;

    Impl m_inner{this};
};
