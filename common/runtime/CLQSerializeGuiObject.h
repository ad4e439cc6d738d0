#pragma once

#include <vector>

#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "common/runtime/CLQSerializeObject.h"

#include "common/values/CLQBDPropBag.h"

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
    // Puts the child's widget into the seat; true when the seat now holds it. The seat
    // keys (null: none) are the stored seat node's, set on the seat by name.
    virtual bool PlaceInSeat(IQXVObject* seat, IQXVObject* child, IBDPropBag* seatKeys) = 0;
    // Puts the child under the parent control; true when the child's widget now has a
    // parent. The seat keys (null: none) are those of the stored seat node that held the
    // child, set by name on the seat the child lands in (which may pick where it lands,
    // as a table's cell).
    virtual bool PlaceUnder(IQXVObject* parent, IQXVObject* child, IBDPropBag* seatKeys) = 0;
    // Adds keys of the toolkit's own to the keys the seat saved. Nothing by default.
    virtual void AddSeatKeys(IQXVObject*, IBDPropBag*) {}
};

// What a stored seat node reads as: the seat itself is not made again (the control that
// encloses it makes its own seats), so its properties are kept here with its children, in
// stored order, until the node is handed to its parent, which takes the children as if
// they had been stored there directly and gives each child's new seat those properties.
// Counted; made by the GUI serializer only.
class CLQSeatPassThrough final : public CLQRefCountImpl<CLQSeatPassThrough, CLQObjectImpl<IQXVObject>>
{
public:
    CLQSeatPassThrough() = default;

    // Null for anything else.
    static CLQSeatPassThrough* From(IQXVObject* object);

    // A child and the keys of the seat node that held it (null when it had none).
    struct Held
    {
        RefPtr<IQXVObject> child;
        RefPtr<CLQBDPropBag> seatKeys;
    };

    // Texts are kept as the seat's keys; object values are dropped (seats store none).
    void SetPropertyText(const char* name, const char* text) override;
    // The keys kept so far; null before the first.
    CLQBDPropBag* GetSeatKeys() const { return m_keys.Get(); }

    // Keeps the child with a reference and this node's keys; a pass-through child gives up
    // its own children here instead, in their order, each with the keys it held.
    void Keep(IQXVObject* child);
    // The children kept, handed over; the pass-through is empty afterwards.
    std::vector<Held> TakeChildren();

private:
    friend CLQRefCountImpl;
    ~CLQSeatPassThrough();

    CLQRefCount m_count{1};
    RefPtr<CLQBDPropBag> m_keys; // made by the first key
    std::vector<Held> m_children;
};

// The object-tree serializer of GUI trees: controls and the seats that hold their widgets.
// Loading into an existing object fills that target from the root node; a node whose
// identifier begins with "s." (a seat) makes a CLQSeatPassThrough, whose children join
// the enclosing control; any other identifier is a control kind the toolkit makes. A seat
// is written as it is, any other child as its public control. Made for one load or save;
// may live on the stack.
class CLQSerializeGuiObject final : public CLQSerializeObject
{
public:
    // The toolkit is not owned and must outlive the serializer; the target (not counted)
    // is filled by the first node read, null when not loading into an existing object.
    CLQSerializeGuiObject(CLQSerializeGuiToolkit* toolkit, IQXVObject* target);
    // Public, so that a load or save may keep the serializer on the stack.
    ~CLQSerializeGuiObject() override = default;

    // The base's read; a tree whose root is a seat node, with no target to take its
    // children, answers null.
    IQXVObject* Read(ICOByteStream* stream, IBDSerialCluster* cluster) override;

    // The pending target once (with a reference added for the caller), then a pass-through
    // for seats and a new control for any other kind.
    IQXVObject* CreateObject(const char* identifier) override;
    IQXVObject* MapChild(IQXVObject* child) override;
    // Places the child into the seat or under the parent control; true when it was
    // placed, false when neither took it (the reader then asks the parent by name). A
    // pass-through parent keeps the child; a pass-through child hands over its children.
    bool AddChildHook(IQXVObject* parent, IQXVObject* child) override;
    // A seat's keys take the toolkit's (AddSeatKeys).
    void AddProperties(IQXVObject* object, CLQBDPropBag* properties) override;

private:
    bool Place(IQXVObject* parent, IQXVObject* child, IBDPropBag* seatKeys);

    CLQSerializeGuiToolkit* m_toolkit; // not owned
    IQXVObject* m_target;              // not counted; null once used
};
