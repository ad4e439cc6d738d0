#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

class IGPLayouterFlip;

// The flip kinds: one page shown at a time. The order of the operations is part of the
// contract between separately built libraries.
class IQuiFlipBase : public IQuiControlX
{
public:
    // Borrowed; made by the flip when missing.
    virtual IGPLayouterFlip* GetLayouter() = 0;
    // Borrowed: it outlives the control.
    virtual void SetLayouter(IGPLayouterFlip* layouter) = 0;
    // Whether the flip sizes itself to its largest page.
    virtual bool GetUseMaxSize() = 0;
    virtual void SetUseMaxSize(bool use) = 0;
    // The control of the page at the index; null out of range.
    virtual IQuiControl* QueryPage(int32_t index) = 0;
    // The number of pages and the current index.
    virtual void QueryPages(int32_t* count, int32_t* current) = 0;
    // The first and last page index; -1 and -1 without pages.
    virtual void QueryRange(int32_t* first, int32_t* last) = 0;
    // The index of the page holding the control; -1 when it is no page of the flip.
    virtual int32_t QueryIndex(IQuiControl* page) = 0;
    // Makes the page at the index current (notify: raise the change events); answers the
    // index current before.
    virtual int32_t SetCurrent(int32_t index, bool notify) = 0;
    // The flip layout itself, borrowed.
    virtual IQXVObject* QueryLayout() = 0;

protected:
    ~IQuiFlipBase() = default;
};
