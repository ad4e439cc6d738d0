#pragma once

#include "QUI/IQuiBackground.h"
#include "gui/toolkit/bases/CQuiBuddy.h"
#include "gui/widgets/decorations/CLWBackground.h"

// The "background" control over a background widget.
class CQuiBackground final : public CQuiBuddy
{
public:
    // The creator "CreateBackground": a background with nothing wrapped; arguments unread.
    static IQuiControl* Create(IBDValueList* arguments);

    // Gives an existing background widget (borrowed, it then owns the control) its public
    // control: what composite kinds do for their built-in backgrounds.
    explicit CQuiBackground(CLWBackground* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiBuddyInner<IQuiBackground>
    {
    public:
        explicit Impl(CQuiBackground* outer) : CQuiBuddyInner(outer), m_owner(outer) {}

        IGPPainter* GetPainter() override;
        IGPPainterManager* GetPainterManager() override;

    private:
        CQuiBackground* m_owner;
    };

    ~CQuiBackground() override = default;

    CLWBackground* Background() { return dynamic_cast<CLWBackground*>(GetWidget()); }

    Impl m_inner{this};
};
