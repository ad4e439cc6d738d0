#pragma once

#include <cstdint>

// The focus state of a focus behaviour (a widget of kind 5), as the registry's temporary
// focusers read and change it while the tree has no window. Called on the user-interface
// thread.
class IGPFocusHolder
{
public:
    // Whether the focuser holds the focus: its focus bit set and its disabled bit clear.
    virtual bool HoldsFocus() = 0;
    // The stamp taken when it was last given the focus, 1 to 16,777,214; see
    // IsFocusStampNewer for how two stamps compare.
    virtual uint32_t GetFocusStamp() = 0;
    // Takes the focus away: the focuser clears its focus bit and tells its widgets.
    virtual void LoseFocus() = 0;

protected:
    ~IGPFocusHolder() = default;
};
