#pragma once

#include <cstdint>
#include <vector>

class IGPScrollControllerImpl;

// A scroller (scroll bar, slider, scroll layout) attached to a scroll controller: told each
// scroll the controller reports. Not counted: a scroller detaches before it goes.
class IGPScrollerListener
{
public:
    virtual void OnControllerScroll(IGPScrollControllerImpl* controller, bool flag, float position,
                                    int32_t extra) = 0;

protected:
    ~IGPScrollerListener() = default;
};

// The scroll-controller part of widgets that scroll their content (least form): two lists of
// attached scrollers and a passive flag that lets the owner choose between them; each
// scroller of a list is told (controller, flag, position, extra). User-interface thread only.
class IGPScrollControllerImpl
{
public:
    enum class ScrollerList : uint8_t
    {
        First,
        Second,
    };

    // Nothing for null or a scroller already in that list.
    void AttachScroller(IGPScrollerListener* scroller, ScrollerList list);
    // Removes the scroller from both lists.
    void DetachScroller(IGPScrollerListener* scroller);
    bool IsPassive() const { return m_passive; }
    void SetPassive(bool passive) { m_passive = passive; }
    // Tells every scroller of the list, in attach order, from a copy of the list: a scroller
    // may detach while it is told.
    void TellScrollers(ScrollerList list, bool flag, float position, int32_t extra);

private:
    std::vector<IGPScrollerListener*> m_lists[2]; // borrowed
    bool m_passive = false;
};
