#pragma once

#include "QUI/IQuiControlX.h"

class IQXVObject;

// The "viewport" control: one child seen through a scrolling window, without bars. Answers
// are borrowed; controls handed in borrowed for the call. The order of the operations is
// part of the contract between separately built libraries.
class IQuiViewport : public IQuiControlX
{
public:
    // The scroller's control; made on first request as a "scroller" named "" and living as
    // long as the scroller widget. Null without a scroller.
    virtual IQuiControl* GetScrollerControl() = 0;
    // The scroller widget itself.
    virtual IQXVObject* GetScroller() = 0;
    // The control of the shown child; none is made.
    virtual IQuiControl* GetContent() = 0;
    // The control's widget becomes the shown child; null removes it.
    virtual void SetContent(IQuiControl* control) = 0;

protected:
    ~IQuiViewport() = default;
};
