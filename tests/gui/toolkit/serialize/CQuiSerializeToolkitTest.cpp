/*
 * Saves trees of controls to a memory stream, loads them again and compares the two through a
 * short text form. The fixture makes the toolkit object anew for each test and registers three
 * kinds: a box that takes children, a wrapper with one inner widget and a leaf that takes none.
 * Some tests go through the toolkit object's save and load calls, others call the serializer's
 * hooks directly. Streams for the odd cases are put together by hand. In a stream a seat is a node
 * between a parent and its child, but in the loaded tree it leaves no control of its own.
 */
#include "gui/toolkit/serialize/CQuiSerializeToolkit.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPWidgetSeat.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiControlIterator.h"
#include "common/object/RefPtr.h"
#include "common/runtime/CLQSerializeObject.h"
#include "common/support/SerialBytes.h"
#include "common/support/TestMemoryStream.h"
#include "gui/toolkit/controls/CQuiAny.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/controls/TestControls.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/toolkit/registry/CControlKindRegistry.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// A standing control over a plain widget, which takes no children.
class TestLeafControl final : public CQuiControlX
{
public:
    // Hands out the inner object, which is the public face of the control; the reference from
    // creation passes to the caller with it.
    static IQuiControl* Create(IBDValueList*)
    {
        auto* control = new TestLeafControl();
        // The widget is what decides about children, and a plain one accepts none.
        control->AttachWidget(new ::TestWidget());
        return control->GetInner();
    }
    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlXInner<IQuiControlX>
    {
    public:
        using CQuiControlXInner::CQuiControlXInner;
    };
    // Private, so that code outside cannot delete the control or put it on the stack; it goes when
    // its last reference is released.
    ~TestLeafControl() override = default;

    // Part of the control itself, so the pointer given out by Create is valid just as long as the
    // control lives.
    Impl m_inner{this};
};

using ControlRef = RefPtr<IQuiControl>;

// Each test starts with a fresh toolkit object and the test kinds registered.
class CQuiSerializeToolkitTest : public WidgetTest
{
protected:
    // A kind registered by hand is lost when the registry is freed, so the three test kinds are
    // registered for each test, and after the toolkit object has been made again.
    void SetUp() override
    {
        FreeToolkitObject();
        gui = GetToolkitObject();
        ASSERT_NE(gui, nullptr);
        CControlKindRegistry* registry = GetControlKindRegistry();
        registry->RegisterKind("testbox", TestBoxControl::Create, "CreateTestBox");
        registry->RegisterKind("testwrap", TestWrapControl::Create, "CreateTestWrap");
        registry->RegisterKind("testleaf", TestLeafControl::Create, "CreateTestLeaf");
    }
    void TearDown() override
    {
        // The toolkit object goes before the base fixture is torn down.
        FreeToolkitObject();
        WidgetTest::TearDown();
    }

    // Null for an unknown kind, in which case no id is set. Otherwise the result owns the
    // reference from creation.
    ControlRef Make(const char* kind, int32_t id = 0, const char* name = "")
    {
        ControlRef control = ControlRef::Adopt(gui->CreateControlByKind(kind, name, nullptr));
        if (control)
            control->SetID(id);
        return control;
    }

    // root(testbox 1 "root") holding a(testbox 2 "a", holding c(testleaf 3 "c")) and
    // b(testleaf 4 "b").
    ControlRef MakeTree()
    {
        // The local references to a, b and c end with this function, so the tree itself has to
        // keep the children alive. Only the root is returned.
        ControlRef root = Make("testbox", 1, "root");
        ControlRef a = Make("testbox", 2, "a");
        ControlRef b = Make("testleaf", 4, "b");
        ControlRef c = Make("testleaf", 3, "c");
        a->AddChild(c.Get(), false);
        root->AddChild(a.Get(), false);
        root->AddChild(b.Get(), false);
        return root;
    }

    // A failed save is reported but does not stop the test; the bytes written so far are returned
    // all the same.
    std::string Save(IQXVObject* object)
    {
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
        EXPECT_EQ(gui->SaveGuiObject(object, stream.Get()), 1);
        return stream->GetBytes();
    }

    // Without a target a new root is made; with one, the target is filled and returned. The answer
    // carries a reference of its own even when it is the target, since both the caller's pointer
    // and the one returned here release one.
    RefPtr<IQXVObject> Load(const std::string& bytes, IQXVObject* target = nullptr)
    {
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(bytes);
        RefPtr<IQXVObject> root = RefPtr<IQXVObject>::Adopt(gui->LoadGuiObject(stream.Get(), target));
        EXPECT_TRUE(stream->IsOpen()) << "the stream stays the caller's";
        return root;
    }

    IQXVGui* gui = nullptr;
};

std::string KindOf(IQXVObject* object)
{
    char id[kObjectIdBufferSize] = {};
    // The answer is copied into a string before the buffer goes out of scope. The object must not
    // be null.
    return object->GetObjectId(id, sizeof id, 0);
}

// kind#id'name'(children...), children in their order.
std::string Describe(IQuiControl* control)
{
    // A load that yields no control thus shows up as a readable mismatch and not as a crash.
    if (control == nullptr)
        return "null";
    std::string text =
        KindOf(control) + "#" + std::to_string(control->GetID()) + "'" + control->GetName() + "'";
    // May be null for a control that has no children to walk; the text then ends without brackets.
    // An iterator that was made must be destroyed by hand.
    IQuiControlIterator* children = control->CreateChildIterator(1);
    std::string inner;
    if (children != nullptr) {
        // Calls itself for each child, so a leaf 3 named "c" gives testleaf#3'c', and a box 2
        // named "a" around it gives testbox#2'a'(testleaf#3'c').
        for (children->Begin(); !children->IsAtEnd(); children->Next())
            inner += (inner.empty() ? "" : ",") + Describe(children->GetCurrent());
        children->Destroy();
    }
    return inner.empty() ? text : text + "(" + inner + ")";
}

// Null both for a null object and for one that is not a control, such as a seat.
IQuiControl* AsControl(IQXVObject* object)
{
    return dynamic_cast<IQuiControl*>(object);
}

constexpr char kTree[] = "testbox#1'root'(testbox#2'a'(testleaf#3'c'),testleaf#4'b')";

TEST_F(CQuiSerializeToolkitTest, ATreeOfControlsReadsBackWhole)
{
    ControlRef saved = MakeTree();
    ASSERT_EQ(Describe(saved.Get()), kTree);
    const std::string bytes = Save(saved.Get());
    // Four bytes stand ahead of the seven letters of the kind name, so the first eleven bytes are
    // compared.
    ASSERT_EQ(bytes.substr(0, 4 + 7), Str("testbox")) << "the root written as its kind";
    RefPtr<IQXVObject> loaded = Load(bytes);
    ASSERT_NE(loaded.Get(), nullptr);
    EXPECT_NE(loaded.Get(), static_cast<IQXVObject*>(saved.Get()));
    EXPECT_EQ(Describe(AsControl(loaded.Get())), kTree);
    // The text form shows only kinds, ids, names and order. Saving again also compares everything
    // else that was written.
    EXPECT_EQ(Save(loaded.Get()), bytes) << "what was read writes the same bytes";
}

TEST_F(CQuiSerializeToolkitTest, LoadingIntoATargetFillsTheTarget)
{
    // The unnamed tree lives until the end of this statement, so it is still whole while it is
    // being saved.
    const std::string bytes = Save(MakeTree().Get());
    // Id and name differ from those of the saved root, so the check below can tell that both were
    // overwritten.
    ControlRef target = Make("testbox", 0, "window");
    RefPtr<IQXVObject> loaded = Load(bytes, target.Get());
    EXPECT_EQ(loaded.Get(), static_cast<IQXVObject*>(target.Get()));
    EXPECT_EQ(Describe(target.Get()), "testbox#1'root'(testbox#2'a'(testleaf#3'c'),testleaf#4'b')")
        << "the root's id and name are set on the target";
}

// A seat writes itself with the control it holds; read into another seat, that seat holds
// a new control with the children.
TEST_F(CQuiSerializeToolkitTest, ASeatSavedReadsBackIntoAnotherSeat)
{
    ControlRef holder = Make("testbox");
    ControlRef tree = MakeTree();
    IGPWidgetSeat* seat = holder->AddChild(tree.Get(), false);
    ASSERT_NE(seat, nullptr);
    const std::string bytes = Save(seat);
    EXPECT_EQ(bytes.substr(0, 4 + 6), Str("s.list")) << "the box's seat";

    ControlRef other = Make("testbox", 9, "other");
    // Fills the target seat beforehand, so that loading has to replace a control and not just fill
    // an empty seat.
    ControlRef placeholder = Make("testleaf", 7, "placeholder");
    IGPWidgetSeat* target = other->AddChild(placeholder.Get(), false);
    ASSERT_NE(target, nullptr);
    RefPtr<IQXVObject> loaded = Load(bytes, target);
    EXPECT_EQ(loaded.Get(), static_cast<IQXVObject*>(target));
    EXPECT_EQ(Describe(SeatControlOf(target)), kTree);
    // The box keeps its own id and name and has a single child: the placeholder is gone and no
    // second seat was added.
    EXPECT_EQ(Describe(other.Get()), std::string("testbox#9'other'(") + kTree + ")");
}

TEST_F(CQuiSerializeToolkitTest, SeatNodesMakeNoSeatAndDropTheirProperties)
{
    // A seat node with properties inside the root, holding a leaf.
    const std::string seat = Str("s.seat") + Str("weight") + "S" + Str("3") + Str("id") + "S" + Str("99") +
                             kPropertiesEnd + "o" + Str("testleaf") + Str("id") + "S" + Str("5") +
                             kPropertiesEnd + "e" + "e";
    // A node is its kind, then a name, "S" and a value for each property, the end mark of the
    // properties, an "o" ahead of each child node, and an "e" to close it.
    const std::string bytes = Str("testbox") + Str("id") + "S" + Str("1") + kPropertiesEnd + "o" + seat + "e";
    RefPtr<IQXVObject> loaded = Load(bytes);
    // The seat's id 99 ends up neither on the root, which keeps 1, nor on the leaf, which has its
    // own 5.
    EXPECT_EQ(Describe(AsControl(loaded.Get())), "testbox#1''(testleaf#5'')");

    EXPECT_EQ(Load(seat).Get(), nullptr) << "a seat node at the root without target";
}

TEST_F(CQuiSerializeToolkitTest, UnknownKindsAreSkippedWithTheirSubtrees)
{
    const std::string unknown = Str("nosuchkind") + kPropertiesEnd + "o" + Str("s.seat") + kPropertiesEnd +
                                "o" + Str("testleaf") + Str("id") + "S" + Str("8") + kPropertiesEnd + "e" +
                                "e" + "e";
    // Two seats under the root: the first holds the unknown node, the second a known leaf.
    const std::string bytes = Str("testbox") + kPropertiesEnd + "o" + Str("s.seat") + kPropertiesEnd + "o" +
                              unknown + "e" + "o" + Str("s.seat") + kPropertiesEnd + "o" + Str("testleaf") +
                              Str("id") + "S" + Str("6") + kPropertiesEnd + "e" + "e" + "e";
    RefPtr<IQXVObject> loaded = Load(bytes);
    // Leaf 8 is lost along with its unknown ancestor. Leaf 6 is found only if the reader went
    // through the skipped subtree exactly to its closing "e"; one mark too few or too many would
    // upset the rest.
    EXPECT_EQ(Describe(AsControl(loaded.Get())), "testbox#0''(testleaf#6'')");
}

// A plain widget takes nothing: the hook says so, the reader asks "AddChild" by name, which
// no control has (5), and the child goes.
TEST_F(CQuiSerializeToolkitTest, AChildAPlainWidgetCannotTakeIsDropped)
{
    ControlRef leaf = Make("testleaf");
    ControlRef child = Make("testbox");
    CQuiSerializeToolkit toolkit(gui);
    EXPECT_FALSE(toolkit.PlaceUnder(leaf.Get(), child.Get(), nullptr));
    // The refused child is left as it was, without a parent.
    EXPECT_EQ(WidgetFromControl(child.Get())->GetParent(), nullptr);
    EXPECT_EQ(leaf->Call("AddChild", nullptr, nullptr, child.Get(), 0), 5);

    const std::string bytes = Str("testleaf") + kPropertiesEnd + "o" + Str("s.seat") + kPropertiesEnd + "o" +
                              Str("testbox") + kPropertiesEnd + "e" + "e" + "e";
    RefPtr<IQXVObject> loaded = Load(bytes);
    // The leaf itself loads normally; a child that cannot be placed does not make the whole load
    // fail.
    EXPECT_EQ(Describe(AsControl(loaded.Get())), "testleaf#0''") << "LeakSanitizer checks the child went";
}

TEST_F(CQuiSerializeToolkitTest, TheHooksOverControlsWidgetsAndSeats)
{
    CQuiSerializeToolkit toolkit(gui);
    ControlRef made = ControlRef(AsControl(toolkit.CreateControl("testbox")));
    ASSERT_NE(made.Get(), nullptr);
    made->Release(); // the creation's reference; the RefPtr keeps its own
    EXPECT_STREQ(made->GetName(), "");
    EXPECT_EQ(toolkit.CreateControl("nosuchkind"), nullptr);

    IGPWidgetImpl* widget = WidgetFromControl(made.Get());
    EXPECT_EQ(toolkit.GetPublicControl(widget), static_cast<IQXVObject*>(made.Get()));
    // Has no control attached, so the hook must answer null. The test owns it and releases it by
    // hand.
    TestWidget* bare = new TestWidget();
    EXPECT_EQ(toolkit.GetPublicControl(bare), nullptr) << "no CQuiAny is made";
    bare->Release();
    EXPECT_EQ(toolkit.GetPublicControl(nullptr), nullptr);

    // The wrapping kind takes the child as its inner widget and answers no seat.
    ControlRef wrap = Make("testwrap");
    ControlRef inner = Make("testleaf");
    // Success is answered although there is no seat to hand back, so a caller must go by the
    // result and not by a seat.
    EXPECT_TRUE(toolkit.PlaceUnder(wrap.Get(), inner.Get(), nullptr));
    EXPECT_EQ(inner->GetParent(), wrap.Get());
    EXPECT_FALSE(toolkit.PlaceUnder(wrap.Get(), nullptr, nullptr));
    EXPECT_FALSE(toolkit.PlaceInSeat(wrap.Get(), inner.Get(), nullptr)) << "a control is no seat";
}

TEST_F(CQuiSerializeToolkitTest, AControlAnswersItsKindNameAsItsIdentifier)
{
    ControlRef box = Make("testbox");
    EXPECT_EQ(KindOf(box.Get()), "testbox");
    ControlRef byCreator = Make("testleaf");
    EXPECT_EQ(KindOf(byCreator.Get()), "testleaf");
    // With true a control is made for a widget that has none, but here the widget already has one
    // and that is answered.
    IQuiControl* any = ControlFromWidget(WidgetFromControl(box.Get()), true);
    EXPECT_EQ(any, box.Get()) << "the widget's own control";
    TestWidget* bare = new TestWidget();
    IQuiControl* wrapped = ControlFromWidget(bare, true);
    ASSERT_NE(wrapped, nullptr);
    // The control made for a bare widget comes from no registered kind, so its identifier is
    // empty.
    EXPECT_EQ(KindOf(wrapped), "");
    // The test has to end both: first the control over the widget, then its own reference to the
    // widget.
    wrapped->Destroy();
    bare->Release();
}

TEST_F(CQuiSerializeToolkitTest, FailuresAnswerZeroOrNullAndLeaveTheTarget)
{
    ControlRef tree = MakeTree();
    RefPtr<TestMemoryStream> refusing = TestMemoryStream::Create();
    // A limit of 0 makes the stream refuse the very first write.
    refusing->SetWriteLimit(0);
    EXPECT_EQ(gui->SaveGuiObject(tree.Get(), refusing.Get()), 0);
    EXPECT_EQ(gui->SaveGuiObjectAgain(tree.Get(), refusing.Get()), 0);
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
    EXPECT_EQ(gui->SaveGuiObject(nullptr, stream.Get()), 0);
    EXPECT_EQ(gui->SaveGuiObject(tree.Get(), nullptr), 0);
    // The same tree saves well into a working stream, so the refused attempts left it usable.
    EXPECT_EQ(gui->SaveGuiObjectAgain(tree.Get(), stream.Get()), 1);

    ControlRef target = Make("testbox", 3, "kept");
    // An empty stream has no root node, so the load fails before anything is set on the target.
    EXPECT_EQ(Load("", target.Get()).Get(), nullptr);
    EXPECT_EQ(Describe(target.Get()), "testbox#3'kept'");
    EXPECT_EQ(gui->LoadGuiObject(nullptr, target.Get()), nullptr);
    EXPECT_EQ(Load("").Get(), nullptr);
}

// The node inside that many seat nodes, each holding the next.
std::string InSeatNodes(int levels, const std::string& node)
{
    // For two levels the result is open, open, node, "ee": one closing mark for each seat, so the
    // nesting stays balanced at any depth.
    std::string bytes;
    const std::string open = Str("s.seat") + kPropertiesEnd + "o";
    for (int level = 0; level < levels; ++level)
        bytes += open;
    return bytes + node + std::string(static_cast<size_t>(levels), 'e');
}

// Hostile streams: deep seat nesting, a huge identifier, properties no handler knows, and
// the same node twice.
TEST_F(CQuiSerializeToolkitTest, BadStreamsReadWithoutHarm)
{
    // The root is still returned when the nesting goes too deep; only what lies below the limit is
    // dropped.
    RefPtr<IQXVObject> deep = Load(Str("testbox") + kPropertiesEnd + "o" +
                                   InSeatNodes(10000, Str("testleaf") + kPropertiesEnd + "e") + "e");
    EXPECT_EQ(Describe(AsControl(deep.Get())), "testbox#0''") << "the leaf lies below the depth limit";

    const std::string leaf = Str("testleaf") + Str("id") + "S" + Str("2") + kPropertiesEnd + "e";
    // The seats, the root and the leaf together come to exactly kMaxDepth nested nodes, the
    // deepest stream that still loads in full. Although the leaf lies under many seats, it becomes
    // a direct child of the root.
    RefPtr<IQXVObject> limit = Load(Str("testbox") + kPropertiesEnd + "o" +
                                    InSeatNodes(CLQSerializeObject::kMaxDepth - 2, leaf) + "e");
    EXPECT_EQ(Describe(AsControl(limit.Get())), "testbox#0''(testleaf#2'')") << "within the limit";

    // One megabyte of letters, used first as the kind of the root, then as a property name, a
    // property value and the kind of a child.
    const std::string huge(1 << 20, 'k');
    EXPECT_EQ(Load(Str(huge) + kPropertiesEnd + "e").Get(), nullptr);
    RefPtr<IQXVObject> withHuge = Load(Str("testbox") + Str(huge) + "S" + Str(huge) + kPropertiesEnd + "o" +
                                       Str(huge) + kPropertiesEnd + "e" + "o" + Str("testleaf") + Str("id") +
                                       "S" + Str("4") + kPropertiesEnd + "e" + "e");
    // Leaf 4 comes after the oversized parts, so finding it shows that they were read to their
    // proper end.
    EXPECT_EQ(Describe(AsControl(withHuge.Get())), "testbox#0''(testleaf#4'')");

    // The id stands behind two properties nobody handles, so 12 arrives only if those are passed
    // over one by one.
    const std::string node = Str("testleaf") + Str("nosuchproperty") + "S" + Str("x") + Str("Ping") + "S" +
                             Str("y") + Str("id") + "S" + Str("12") + kPropertiesEnd + "e";
    // Equal bytes, equal ids: the reader must still make a new control for each node and not reuse
    // the first.
    RefPtr<IQXVObject> twice = Load(Str("testbox") + kPropertiesEnd + "o" + node + "o" + node + "e");
    IQuiControl* root = AsControl(twice.Get());
    EXPECT_EQ(Describe(root), "testbox#0''(testleaf#12'',testleaf#12'')");
    IQuiControlIterator* children = root->CreateChildIterator(1);
    children->Begin();
    // A plain pointer is enough, because the root keeps its children alive while the two are
    // compared.
    IQuiControl* first = children->GetCurrent();
    children->Next();
    EXPECT_NE(children->GetCurrent(), first) << "two controls";
    children->Destroy();
}

} // namespace
