#pragma once

#include "QUI/IQuiCover.h"
#include "gui/layouts/decorations/CLWCover.h"
#include "gui/toolkit/bases/CQuiBuddy.h"

// The "cover" control over a cover widget.
class CQuiCover final : public CQuiBuddy
{
public:
    // The creator "CreateCover"; arguments unread.
    static IQuiControl* Create(IBDValueList* arguments);

    // Gives an existing cover widget (borrowed, it then owns the control) its public
    // control: what composite kinds do for their built-in covers.
    explicit CQuiCover(CLWCover* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiBuddyInner<IQuiCover>
    {
    public:
        explicit Impl(CQuiCover* outer) : CQuiBuddyInner(outer), m_owner(outer) {}

        IGPPainterManager* GetPainterManager() override;
        uint8_t GetCoverMode() override;
        void SetCoverMode(int8_t mode) override;

    private:
        CQuiCover* m_owner;
    };

    ~CQuiCover() override = default;

    CLWCover* Cover() { return dynamic_cast<CLWCover*>(GetWidget()); }

    Impl m_inner{this};
};
