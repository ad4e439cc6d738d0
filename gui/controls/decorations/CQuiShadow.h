#pragma once

#include "QUI/IQuiShadow.h"
#include "gui/layouts/decorations/CLWShadow.h"
#include "gui/toolkit/bases/CQuiBuddy.h"

// The "shadow" control over a shadow widget.
class CQuiShadow final : public CQuiBuddy
{
public:
    // The creator "CreateShadow": a shadow with nothing wrapped; arguments unread.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to an existing shadow widget (borrowed), which then owns it.
    explicit CQuiShadow(CLWShadow* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiBuddyInner<IQuiShadow>
    {
    public:
        explicit Impl(CQuiShadow* outer) : CQuiBuddyInner(outer), m_owner(outer) {}

        IGPPainter* GetPainter() override;
        IGPPainterManager* GetPainterManager() override;
        void SetEdges(int16_t left, int16_t top, int16_t right, int16_t bottom) override;
        void SetEdgesHV(int16_t horizontal, int16_t vertical) override;

    private:
        CQuiShadow* m_owner;
    };

    ~CQuiShadow() override = default;

    CLWShadow* Shadow() { return dynamic_cast<CLWShadow*>(GetWidget()); }

    Impl m_inner{this};
};
