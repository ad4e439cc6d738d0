#pragma once

// A popupper whose settings may hold the widget that keeps it (and widgets inside that one)
// without a reference. The popup behaviour that keeps it tells it when it lets go: someone
// else may still hold the popupper, and its settings must not outlive those widgets.
class PopupperOwnerLink
{
public:
    // The owner lets go: the open popup closes and the settings drop every widget they
    // hold without a reference.
    virtual void OnOwnerGone() = 0;

protected:
    ~PopupperOwnerLink() = default;
};
