#pragma once

#include <cstdint>

#include "QUI/IQuiNoteBook.h"

// The "outbar" control: a bar of stacked tab buttons whose tabs can be folded away, with an
// extra area between the tab list and the pages. The order of the operations is part of
// the contract between separately built libraries.
class IQuiOutBar : public IQuiNoteBook
{
public:
    // The control in the extra seat, borrowed; none is made.
    virtual IQuiControl* GetExtraControl() = 0;
    // The seat after the notebook's first part; while the notebook holds only its two parts
    // an empty seat is made there first. Borrowed.
    virtual IGPWidgetSeat* GetExtraSeat() = 0;
    // The extra seat takes the control's widget; null empties it.
    virtual void SetExtraControl(IQuiControl* control) = 0;
    // 0 horizontal, 1 vertical.
    virtual uint8_t GetDirection() = 0;
    // The notebook's box mode byte (1 when made), read at the next change of tab side: with
    // 1 the pages stretch along the notebook and the tabs keep their length, with any other
    // value the tab list stretches and the pages keep theirs.
    virtual void SetBoxMode(uint8_t mode) = 0;
    // As IQuiTabPages::SelectTab.
    virtual void SelectTab(IGPWidgetSeat* tabSeat) = 0;
    // From the last tab towards the first, unfolds folded tabs until count changed (from the
    // first, FoldTabs folds unfolded ones); answers whether any changed. A count of 0 or
    // less changes nothing.
    virtual bool UnfoldTabs(int32_t count) = 0;
    virtual bool FoldTabs(int32_t count) = 0;

protected:
    ~IQuiOutBar() = default;
};
