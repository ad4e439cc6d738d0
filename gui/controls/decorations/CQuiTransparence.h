#pragma once

#include "QUI/IQuiTransparence.h"
#include "gui/layouts/decorations/CLWTransparence.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "transparence" control over a transparence widget: uniform alpha 255, envelope
// hole on, the alpha over the whole widget when made.
class CQuiTransparence final : public CQuiControlY
{
public:
    // The creator "CreateTransparence"; arguments unread.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to an existing transparence widget (borrowed), which then owns it.
    explicit CQuiTransparence(CLWTransparence* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlYInner<IQuiTransparence>
    {
    public:
        explicit Impl(CQuiTransparence* outer) : CQuiControlYInner(outer), m_owner(outer) {}

        uint8_t GetAlpha() override;
        void SetAlpha(uint8_t alpha) override;
        IQXVObject* GetMask(uint8_t* first, uint8_t* second) override;
        void SetMask(IQXVObject* mask, uint8_t first, uint8_t second) override;
        uint32_t GetValue() override;
        void SetValue(uint32_t value) override;
        void SetAlphaFull() override;
        void SetAlphaRegion(const CGPRectList* region) override;
        bool GetHole() override;
        void SetHole(bool hole) override;
        bool GetEnvelopHole() override;
        void SetEnvelopHole(bool hole) override;

    private:
        CQuiTransparence* m_owner;
    };

    ~CQuiTransparence() override = default;

    CLWTransparence* Transparence() { return dynamic_cast<CLWTransparence*>(GetWidget()); }

    Impl m_inner{this};
};
