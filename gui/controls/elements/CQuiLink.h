#pragma once

#include "QUI/IQuiLink.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLKLayoutLink;

// The "link" control over a link widget, which watches its two widgets without holding them.
class CQuiLink final : public CQuiControlX
{
public:
    // The creator "CreateLink": a link of no widgets; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the link (borrowed), which then owns the control.
    explicit CQuiLink(CLKLayoutLink* link);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlXInner<IQuiLink>
    {
    public:
        explicit Impl(CQuiLink* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        IGPPainter* GetPainter() override;
        IGPPainterManager* GetPainterManager() override;
        IQuiControl* GetFirstControl() override;
        IQuiControl* GetSecondControl() override;
        void SetFirstControl(IQuiControl* control) override;
        void SetSecondControl(IQuiControl* control) override;

    private:
        CQuiLink* m_owner;
    };

    ~CQuiLink() override = default;

    CLKLayoutLink* Link() const;

    Impl m_inner{this};
};
