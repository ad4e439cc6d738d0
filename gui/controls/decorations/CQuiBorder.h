#pragma once

#include "QUI/IQuiBorder.h"
#include "gui/layouts/decorations/CLWBorder.h"
#include "gui/toolkit/bases/CQuiBuddy.h"

// The "border" control over a border widget.
class CQuiBorder final : public CQuiBuddy
{
public:
    // The creator "CreateBorder": a border with nothing wrapped; arguments unread.
    static IQuiControl* Create(IBDValueList* arguments);

    // Gives an existing border widget (borrowed, it then owns the control) its public
    // control: what composite kinds do for their built-in borders.
    explicit CQuiBorder(CLWBorder* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiBuddyInner<IQuiBorder>
    {
    public:
        explicit Impl(CQuiBorder* outer) : CQuiBuddyInner(outer), m_owner(outer) {}

        IGPPainter* GetPainter() override;
        IGPPainterManager* GetPainterManager() override;
        void SetEdges(int16_t left, int16_t top, int16_t right, int16_t bottom) override;
        void SetEdgesHV(int16_t horizontal, int16_t vertical) override;

    private:
        CQuiBorder* m_owner;
    };

    ~CQuiBorder() override = default;

    CLWBorder* Border() { return dynamic_cast<CLWBorder*>(GetWidget()); }

    Impl m_inner{this};
};
