/*
 * Checks how a tree of GUI objects is read from and written to a stream when the controls
 * themselves come from a toolkit. The tests spell out the stored bytes by hand and read them
 * through a cluster that returns the same serializer for nested nodes. The serializer asks the
 * toolkit to create controls and to place children, and the recording toolkit logs those calls in
 * order. Comparing that log shows both what was made and when it was placed, which matters because
 * children of seat nodes are placed later than they are created.
 */
#include "common/runtime/CLQSerializeGuiObject.h"

#include "BD/IBDPropBag.h"
#include "QXV/IQXVObjectIterator.h"
#include "common/object/RefPtr.h"
#include "common/runtime/CLQSerialClusterSingle.h"
#include "common/support/SerialBytes.h"
#include "common/support/TestMemoryStream.h"
#include "common/support/TestTreeNode.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Type number given to test nodes that must count as seats. AddChildHook sends a child of such a
// node to PlaceInSeat, and a child of another node to PlaceUnder.
constexpr int kSeat = 13;

std::string IdOf(IQXVObject* object)
{
    char id[256] = {};
    return object != nullptr ? object->GetObjectId(id, sizeof id, 0) : "null";
}

// " [name=text ...]" of the seat keys a child is placed with, in name order; "" for none.
std::string KeysOf(IBDPropBag* keys)
{
    if (keys == nullptr)
        return "";
    // The map sorts by name, so the text does not depend on the order in which the bag lists its
    // keys.
    std::map<std::string, std::string> sorted;
    IQXVObjectIterator* names = keys->CreateOrderedIterator();
    if (names == nullptr)
        return " [out of memory]";
    for (names->First(0); !names->IsEnd(0); names->Next()) {
        const auto* name = static_cast<const char*>(names->GetCurrent());
        sorted[name] = keys->GetString(name);
    }
    // The iterator belongs to this function and has to be destroyed by hand.
    names->Destroy();
    std::string text;
    for (const auto& [name, value] : sorted)
        text += (text.empty() ? "" : " ") + name + "=" + value;
    // A bag that exists but is empty gives " []", while a null bag gives "", so a test can tell
    // the two apart. One key gives, for example, " [weight=1]".
    return " [" + text + "]";
}

// Makes TestTreeNodes for the kinds it knows and records every call in order.
class RecordingToolkit final : public CLQSerializeGuiToolkit
{
public:
    IQXVObject* CreateControl(const char* kind) override
    {
        calls.push_back(std::string("create ") + kind);
        // Leak passes the new node's reference to the caller. The kind "Unknown" stands for one
        // the toolkit cannot make.
        return std::string(kind) == "Unknown" ? nullptr : TestTreeNode::Make(kind).Leak();
    }
    IQXVObject* GetPublicControl(IQXVObject* child) override
    {
        calls.push_back("public " + IdOf(child));
        auto found = publicControls.find(child);
        // A widget with no entry has no public control, and the writer then stores a null child
        // for it.
        return found != publicControls.end() ? found->second : nullptr;
    }
    bool PlaceInSeat(IQXVObject* seat, IQXVObject* child, IBDPropBag* keys) override
    {
        calls.push_back("seat " + IdOf(seat) + " <- " + IdOf(child) + KeysOf(keys));
        return true;
    }
    // Parents named "Plain" take nothing.
    bool PlaceUnder(IQXVObject* parent, IQXVObject* child, IBDPropBag* keys) override
    {
        // Logged before the refusal below, so a rejected attempt still shows up in the calls.
        calls.push_back("under " + IdOf(parent) + " <- " + IdOf(child) + KeysOf(keys));
        if (IdOf(parent) == "Plain")
            return false;
        // Takes a reference of its own, so a test can look into a placed child after the loading
        // code has dropped it.
        placed.emplace_back(child);
        return true;
    }

    // One list for all methods, so a test can check how creating and placing interleave.
    std::vector<std::string> calls;
    std::map<IQXVObject*, IQXVObject*> publicControls; // widget -> its control
    std::vector<RefPtr<IQXVObject>> placed;            // keeps what was placed
};

// A leaf node with one text property.
std::string Leaf(const std::string& identifier, const std::string& name, const std::string& text)
{
    // A node is its identifier, its properties and kPropertiesEnd, then its children, each
    // introduced by "o", and a closing "e". A text property is a name, "S" and the value. A leaf
    // has no children, so "e" follows the properties directly.
    return Str(identifier) + Str(name) + "S" + Str(text) + kPropertiesEnd + "e";
}

RefPtr<IQXVObject> Load(RecordingToolkit& toolkit, IQXVObject* target, const std::string& bytes)
{
    CLQSerializeGuiObject serializer(&toolkit, target);
    // Nested nodes look up their serializer in the cluster. Since it returns this same one, the
    // whole tree goes through the one toolkit and target.
    CLQSerialClusterSingle cluster(&serializer);
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(bytes);
    // Adopt takes over the reference that Read returns and adds none, which the count of 2 in the
    // first test relies on.
    return RefPtr<IQXVObject>::Adopt(serializer.Read(stream.Get(), &cluster));
}

TEST(CLQSerializeGuiObjectTest, FillsTheTargetFromTheRoot)
{
    RecordingToolkit toolkit;
    RefPtr<TestTreeNode> target = TestTreeNode::Make("window");
    // The root is stored as "CQuiRoot" while the target is called "window": the target is filled
    // whatever identifier the root carries.
    const std::string bytes = Str("CQuiRoot") + Str("caption") + "S" + Str("Hi") + kPropertiesEnd + "o" +
                              Leaf("Button", "text", "OK") + "e";
    RefPtr<IQXVObject> root = Load(toolkit, target.Get(), bytes);
    EXPECT_EQ(root.Get(), target.Get());
    EXPECT_EQ(target->GetCount(), 2) << "the caller's and the answer's";
    EXPECT_EQ(target->log, (std::vector<std::string>{"caption=Hi"}));
    EXPECT_EQ(toolkit.calls, (std::vector<std::string>{"create Button", "under window <- Button"}))
        << "the root's identifier makes no control and AddChild is never called by name";
    ASSERT_EQ(toolkit.placed.size(), 1u);
    EXPECT_EQ(static_cast<TestTreeNode*>(toolkit.placed[0].Get())->log,
              (std::vector<std::string>{"text=OK"}));
}

TEST(CLQSerializeGuiObjectTest, MakesControlsAndSkipsSeats)
{
    // An empty name in "made" is what the pass-through object answers; "null" means that no object
    // came back.
    struct Case
    {
        const char* name;
        IQXVObject* target;
        const char* identifier;
        const char* made;
        bool passThrough;
        std::vector<std::string> calls;
    };
    RefPtr<TestTreeNode> target = TestTreeNode::Make("target");
    // The prefix "s." marks a seat, so "s.1" and "s.list" reach no toolkit call while a bare "s"
    // is created like any other kind. A waiting target wins over both rules, even for "s.1".
    const Case cases[] = {
        {"a kind", nullptr, "Button", "Button", false, {"create Button"}},
        {"an unknown kind", nullptr, "Unknown", "null", false, {"create Unknown"}},
        {"a seat", nullptr, "s.1", "", true, {}},
        {"a list seat", nullptr, "s.list", "", true, {}},
        {"not quite a seat", nullptr, "s", "s", false, {"create s"}},
        {"the target comes first", target.Get(), "s.1", "target", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingToolkit toolkit;
        // Built anew for each case, because a serializer remembers that its target has been used.
        CLQSerializeGuiObject serializer(&toolkit, c.target);
        RefPtr<IQXVObject> made = RefPtr<IQXVObject>::Adopt(serializer.CreateObject(c.identifier));
        EXPECT_EQ(IdOf(made.Get()), c.made);
        EXPECT_EQ(CLQSeatPassThrough::From(made.Get()) != nullptr, c.passThrough);
        EXPECT_FALSE(made && made->IsTypeOf(kSeat)) << "no seat is made";
        // Must come before the second CreateObject below, which adds "create Button" to the same
        // list.
        EXPECT_EQ(toolkit.calls, c.calls);
        if (c.target != nullptr) {
            RefPtr<IQXVObject> again = RefPtr<IQXVObject>::Adopt(serializer.CreateObject("Button"));
            EXPECT_EQ(IdOf(again.Get()), "Button") << "the target is used once";
        }
    }
}

// A control's children are stored inside their seats: the seat node's children join the
// enclosing control in stored order, each placed with the seat node's text properties (an
// object property is dropped: seats store none), and the sibling after it keeps its place.
TEST(CLQSerializeGuiObjectTest, ASeatNodeHandsItsChildrenToTheEnclosingControl)
{
    RecordingToolkit toolkit;
    RefPtr<TestTreeNode> target = TestTreeNode::Make("body");
    // One text property, one object property holding a "Style" node, then two children. Only
    // weight should reach the placing calls.
    const std::string seat = Str("s.list") + Str("weight") + "S" + Str("1") + Str("style") + "o" + Str("") +
                             Str("Style") + Leaf("Style", "c", "red") + kPropertiesEnd + "o" +
                             Leaf("Label", "text", "in seat") + "o" + Leaf("Check", "text", "second") + "e";
    const std::string bytes =
        Str("CQuiBody") + kPropertiesEnd + "o" + seat + "o" + Leaf("Edit", "text", "after") + "e";
    RefPtr<IQXVObject> root = Load(toolkit, target.Get(), bytes);
    EXPECT_EQ(root.Get(), target.Get());
    // Label and Check are both created before either is placed, because placing waits until the
    // seat node has been read to its end. Edit follows only after that, so the stored order
    // survives. The Style object is still created, since its bytes have to be read before it can
    // be dropped.
    EXPECT_EQ(toolkit.calls,
              (std::vector<std::string>{"create Style", "create Label", "create Check",
                                        "under body <- Label [weight=1]", "under body <- Check [weight=1]",
                                        "create Edit", "under body <- Edit"}));
    EXPECT_TRUE(target->log.empty()) << "the seat's keys go to the placed children's seats only";
    ASSERT_EQ(toolkit.placed.size(), 3u);
    EXPECT_EQ(static_cast<TestTreeNode*>(toolkit.placed[0].Get())->log,
              (std::vector<std::string>{"text=in seat"}));
}

TEST(CLQSerializeGuiObjectTest, SeatNodesInsideSeatNodesFlattenInOrder)
{
    RecordingToolkit toolkit;
    // The inner seat node sits between A and C and gives the same key another value, so both a
    // wrong order and mixed-up keys would show.
    const std::string inner =
        Str("s.inner") + Str("k") + "S" + Str("in") + kPropertiesEnd + "o" + Leaf("B", "t", "2") + "e";
    const std::string outer = Str("s.outer") + Str("k") + "S" + Str("out") + kPropertiesEnd + "o" +
                              Leaf("A", "t", "1") + "o" + inner + "o" + Leaf("C", "t", "3") + "e";
    // There is no target here, so the root itself is created by the toolkit as "Panel".
    const std::string bytes = Str("Panel") + kPropertiesEnd + "o" + outer + "e";
    RefPtr<IQXVObject> root = Load(toolkit, nullptr, bytes);
    ASSERT_EQ(IdOf(root.Get()), "Panel");
    // Nothing is placed until the outermost seat node is complete, hence three creates before the
    // first placement. B keeps k=in from the inner node although the outer one passes it on.
    EXPECT_EQ(toolkit.calls, (std::vector<std::string>{"create Panel", "create A", "create B", "create C",
                                                       "under Panel <- A [k=out]", "under Panel <- B [k=in]",
                                                       "under Panel <- C [k=out]"}))
        << "each child keeps the keys of the seat node that held it";
}

TEST(CLQSerializeGuiObjectTest, ASeatNodeAtTheRootWithoutTargetReadsAsNothing)
{
    RecordingToolkit toolkit;
    const std::string bytes = Str("s.seat") + kPropertiesEnd + "o" + Leaf("Button", "text", "OK") + "e";
    // With no enclosing control to receive it, the button is created and then dropped, and the
    // caller gets null instead of the pass-through object.
    EXPECT_EQ(Load(toolkit, nullptr, bytes).Get(), nullptr);
    EXPECT_EQ(toolkit.calls, (std::vector<std::string>{"create Button"}));
    EXPECT_TRUE(toolkit.placed.empty());

    RecordingToolkit filling;
    RefPtr<TestTreeNode> seat = TestTreeNode::Make("s.other", kSeat);
    // The same bytes now fill a real seat: the target stands in for the root node, so the child
    // goes to PlaceInSeat.
    EXPECT_EQ(Load(filling, seat.Get(), bytes).Get(), seat.Get()) << "a target seat takes the child";
    EXPECT_EQ(filling.calls, (std::vector<std::string>{"create Button", "seat s.other <- Button"}));
}

// What neither a seat nor a control takes is offered to the parent's "AddChild" by name, for
// a direct child as for one stored inside a seat node.
TEST(CLQSerializeGuiObjectTest, AChildNobodyTakesGoesToAddChildByName)
{
    RecordingToolkit toolkit;
    RefPtr<TestTreeNode> target = TestTreeNode::Make("Plain");
    // A is a direct child and B lies inside the seat node "s.1". The first closing "e" ends that
    // seat node and the second ends the root.
    const std::string bytes = Str("Plain") + kPropertiesEnd + "o" + Leaf("A", "t", "1") + "o" + Str("s.1") +
                              kPropertiesEnd + "o" + Leaf("B", "t", "2") + "e" + "e";
    RefPtr<IQXVObject> root = Load(toolkit, target.Get(), bytes);
    EXPECT_EQ(root.Get(), target.Get());
    // The toolkit refuses parents named "Plain", so both children fall through to the named call,
    // in stored order.
    EXPECT_EQ(target->log,
              (std::vector<std::string>{"AddChild(null, null, A, 0)", "AddChild(null, null, B, 0)"}));
    ASSERT_EQ(target->children.size(), 2u);
}

TEST(CLQSerializeGuiObjectTest, WritesSeatsAsTheyAreAndOtherChildrenAsTheirControls)
{
    RecordingToolkit toolkit;
    RefPtr<TestTreeNode> root = TestTreeNode::Make("CQuiBody");
    RefPtr<TestTreeNode> seat = TestTreeNode::Make("s.1", kSeat);
    RefPtr<TestTreeNode> widget = TestTreeNode::Make("widget");
    RefPtr<TestTreeNode> control = TestTreeNode::Make("Button");
    RefPtr<TestTreeNode> orphan = TestTreeNode::Make("orphan");
    // Only this widget has a public control; the orphan is left out on purpose to get the null
    // child.
    toolkit.publicControls[widget.Get()] = control.Get();
    root->AddChild(seat.Get());
    root->AddChild(widget.Get());
    root->AddChild(orphan.Get());
    CLQSerializeGuiObject serializer(&toolkit, nullptr);
    CLQSerialClusterSingle cluster(&serializer);
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
    ASSERT_TRUE(serializer.Write(root.Get(), stream.Get(), &cluster));
    // The seat is written under its own identifier, the widget as its control "Button", and the
    // orphan as "n". A child without a control therefore does not make Write fail.
    EXPECT_EQ(stream->GetBytes(), Str("CQuiBody") + kPropertiesEnd + "o" + Str("s.1") + kPropertiesEnd + "e" +
                                      "o" + Str("Button") + kPropertiesEnd + "e" + "n" + "e");
    // The seat is missing from this list because it is written without asking the toolkit for a
    // control.
    EXPECT_EQ(toolkit.calls, (std::vector<std::string>{"public widget", "public orphan"}));
}

TEST(CLQSerializeGuiObjectTest, PlacesChildrenIntoSeatsOrUnderControls)
{
    RecordingToolkit toolkit;
    CLQSerializeGuiObject serializer(&toolkit, nullptr);
    RefPtr<TestTreeNode> seat = TestTreeNode::Make("s.1", kSeat);
    RefPtr<TestTreeNode> control = TestTreeNode::Make("Panel");
    RefPtr<TestTreeNode> child = TestTreeNode::Make("Button");
    RefPtr<TestTreeNode> plain = TestTreeNode::Make("Plain");
    EXPECT_TRUE(serializer.AddChildHook(seat.Get(), child.Get()));
    EXPECT_TRUE(serializer.AddChildHook(control.Get(), child.Get()));
    EXPECT_FALSE(serializer.AddChildHook(plain.Get(), child.Get())) << "nobody took it";
    // A null child counts as handled and reaches no toolkit method, so the list below has three
    // entries for four calls.
    EXPECT_TRUE(serializer.AddChildHook(control.Get(), nullptr));
    EXPECT_EQ(toolkit.calls, (std::vector<std::string>{"seat s.1 <- Button", "under Panel <- Button",
                                                       "under Plain <- Button"}));

    CLQSerializeGuiObject withoutToolkit(nullptr, nullptr);
    // Without a toolkit nobody can take the child, so the answer is false, as it is for a refusal.
    EXPECT_FALSE(withoutToolkit.AddChildHook(control.Get(), child.Get()));
    // A seat maps to itself, which is why it is written as it is; null stays null.
    EXPECT_EQ(serializer.MapChild(seat.Get()), seat.Get());
    EXPECT_EQ(serializer.MapChild(nullptr), nullptr);
}

} // namespace
