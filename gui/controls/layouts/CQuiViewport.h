#pragma once

#include "QUI/IQuiViewport.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLKLayoutViewport;
class CLMMoveScroller;

// The "viewport" control over a viewport layout: one child through a scroller, no bars.
// It registers no calls by name of its own.
class CQuiViewport final : public CQuiControlX
{
public:
    // The creator "CreateViewport"; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the layout (borrowed), which then owns the control.
    explicit CQuiViewport(CLKLayoutViewport* viewport);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlXInner<IQuiViewport>
    {
    public:
        explicit Impl(CQuiViewport* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        IQuiControl* GetScrollerControl() override;
        IQXVObject* GetScroller() override;
        IQuiControl* GetContent() override;
        void SetContent(IQuiControl* control) override;

    private:
        CQuiViewport* m_owner;
    };

    ~CQuiViewport() override = default;

    CLMMoveScroller* Scroller() const;

    Impl m_inner{this};
};
