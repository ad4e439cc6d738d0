#pragma once

#include "common/runtime/CLQSerializeObject.h"

// What the GUI serializer asks of the toolkit, which implements it. Objects passed in are
// borrowed for the call.
class CLQSerializeGuiToolkit
{
public:
    virtual ~CLQSerializeGuiToolkit() = default;

    // A new control of the kind (an empty control name, no creation arguments), with one
    // reference for the caller; null for an unknown kind.
    virtual IQXVObject* CreateControl(const char* kind) = 0;
    // The public control of a child that is no seat (borrowed); null when it has none.
    virtual IQXVObject* GetPublicControl(IQXVObject* child) = 0;
    // Puts the child's widget into the seat.
    virtual void PlaceInSeat(IQXVObject* seat, IQXVObject* child) = 0;
    // Puts the child under the parent control.
    virtual void PlaceUnder(IQXVObject* parent, IQXVObject* child) = 0;
};

// The object-tree serializer of GUI trees: controls and the seats that hold their widgets.
// Loading into an existing object fills that target from the root node; a node whose
// identifier begins with "s." (a seat) makes nothing and is skipped; any other identifier
// is a control kind the toolkit makes. A seat is written as it is, any other child as its
// public control. Made for one load or save; may live on the stack.
class CLQSerializeGuiObject final : public CLQSerializeObject
{
public:
    // The toolkit is not owned and must outlive the serializer; the target (not counted)
    // is filled by the first node read, null when not loading into an existing object.
    CLQSerializeGuiObject(CLQSerializeGuiToolkit* toolkit, IQXVObject* target);
    // Public, so that a load or save may keep the serializer on the stack.
    ~CLQSerializeGuiObject() override = default;

    // The pending target once (with a reference added for the caller), then null for seats
    // and a new control for any other kind.
    IQXVObject* CreateObject(const char* identifier) override;
    IQXVObject* MapChild(IQXVObject* child) override;
    // Places the child into the seat or under the parent control; always true.
    bool AddChildHook(IQXVObject* parent, IQXVObject* child) override;

private:
    CLQSerializeGuiToolkit* m_toolkit; // not owned
    IQXVObject* m_target;              // not counted; null once used
};
