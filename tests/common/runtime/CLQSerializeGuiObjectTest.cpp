#include "common/runtime/CLQSerializeGuiObject.h"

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

constexpr int kSeat = 13;

std::string IdOf(IQXVObject* object)
{
    char id[256] = {};
    return object != nullptr ? object->GetObjectId(id, sizeof id, 0) : "null";
}

// Makes TestTreeNodes for the kinds it knows and records every call in order.
class RecordingToolkit final : public CLQSerializeGuiToolkit
{
public:
    IQXVObject* CreateControl(const char* kind) override
    {
        calls.push_back(std::string("create ") + kind);
        return std::string(kind) == "Unknown" ? nullptr : TestTreeNode::Make(kind).Leak();
    }
    IQXVObject* GetPublicControl(IQXVObject* child) override
    {
        calls.push_back("public " + IdOf(child));
        auto found = publicControls.find(child);
        return found != publicControls.end() ? found->second : nullptr;
    }
    void PlaceInSeat(IQXVObject* seat, IQXVObject* child) override
    {
        calls.push_back("seat " + IdOf(seat) + " <- " + IdOf(child));
    }
    void PlaceUnder(IQXVObject* parent, IQXVObject* child) override
    {
        calls.push_back("under " + IdOf(parent) + " <- " + IdOf(child));
        placed.emplace_back(child);
    }

    std::vector<std::string> calls;
    std::map<IQXVObject*, IQXVObject*> publicControls; // widget -> its control
    std::vector<RefPtr<IQXVObject>> placed;            // keeps what was placed
};

// A leaf node with one text property.
std::string Leaf(const std::string& identifier, const std::string& name, const std::string& text)
{
    return Str(identifier) + Str(name) + "S" + Str(text) + kPropertiesEnd + "e";
}

RefPtr<IQXVObject> Load(RecordingToolkit& toolkit, IQXVObject* target, const std::string& bytes)
{
    CLQSerializeGuiObject serializer(&toolkit, target);
    CLQSerialClusterSingle cluster(&serializer);
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(bytes);
    return RefPtr<IQXVObject>::Adopt(serializer.Read(stream.Get(), &cluster));
}

TEST(CLQSerializeGuiObjectTest, FillsTheTargetFromTheRoot)
{
    RecordingToolkit toolkit;
    RefPtr<TestTreeNode> target = TestTreeNode::Make("window");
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
    struct Case
    {
        const char* name;
        IQXVObject* target;
        const char* identifier;
        const char* made;
        std::vector<std::string> calls;
    };
    RefPtr<TestTreeNode> target = TestTreeNode::Make("target");
    const Case cases[] = {
        {"a kind", nullptr, "Button", "Button", {"create Button"}},
        {"an unknown kind", nullptr, "Unknown", "null", {"create Unknown"}},
        {"a seat", nullptr, "s.1", "null", {}},
        {"a list seat", nullptr, "s.list", "null", {}},
        {"not quite a seat", nullptr, "s", "s", {"create s"}},
        {"the target comes first", target.Get(), "s.1", "target", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingToolkit toolkit;
        CLQSerializeGuiObject serializer(&toolkit, c.target);
        RefPtr<IQXVObject> made = RefPtr<IQXVObject>::Adopt(serializer.CreateObject(c.identifier));
        EXPECT_EQ(IdOf(made.Get()), c.made);
        EXPECT_EQ(toolkit.calls, c.calls);
        if (c.target != nullptr) {
            RefPtr<IQXVObject> again = RefPtr<IQXVObject>::Adopt(serializer.CreateObject("Button"));
            EXPECT_EQ(IdOf(again.Get()), "Button") << "the target is used once";
        }
    }
}

TEST(CLQSerializeGuiObjectTest, ASeatBeforeASiblingDoesNotLoseThePlace)
{
    RecordingToolkit toolkit;
    RefPtr<TestTreeNode> target = TestTreeNode::Make("body");
    // The seat holds a property, an object property and a child of its own.
    const std::string seat = Str("s.list") + Str("weight") + "S" + Str("1") + Str("style") + "o" + Str("") +
                             Str("Style") + Leaf("Style", "c", "red") + kPropertiesEnd + "o" +
                             Leaf("Label", "text", "in seat") + "e";
    const std::string bytes =
        Str("CQuiBody") + kPropertiesEnd + "o" + seat + "o" + Leaf("Edit", "text", "after") + "e";
    RefPtr<IQXVObject> root = Load(toolkit, target.Get(), bytes);
    EXPECT_EQ(root.Get(), target.Get());
    EXPECT_EQ(toolkit.calls, (std::vector<std::string>{"create Edit", "under body <- Edit"}));
}

TEST(CLQSerializeGuiObjectTest, WritesSeatsAsTheyAreAndOtherChildrenAsTheirControls)
{
    RecordingToolkit toolkit;
    RefPtr<TestTreeNode> root = TestTreeNode::Make("CQuiBody");
    RefPtr<TestTreeNode> seat = TestTreeNode::Make("s.1", kSeat);
    RefPtr<TestTreeNode> widget = TestTreeNode::Make("widget");
    RefPtr<TestTreeNode> control = TestTreeNode::Make("Button");
    RefPtr<TestTreeNode> orphan = TestTreeNode::Make("orphan");
    toolkit.publicControls[widget.Get()] = control.Get();
    root->AddChild(seat.Get());
    root->AddChild(widget.Get());
    root->AddChild(orphan.Get());
    CLQSerializeGuiObject serializer(&toolkit, nullptr);
    CLQSerialClusterSingle cluster(&serializer);
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
    ASSERT_TRUE(serializer.Write(root.Get(), stream.Get(), &cluster));
    EXPECT_EQ(stream->GetBytes(), Str("CQuiBody") + kPropertiesEnd + "o" + Str("s.1") + kPropertiesEnd + "e" +
                                      "o" + Str("Button") + kPropertiesEnd + "e" + "n" + "e");
    EXPECT_EQ(toolkit.calls, (std::vector<std::string>{"public widget", "public orphan"}));
}

TEST(CLQSerializeGuiObjectTest, PlacesChildrenIntoSeatsOrUnderControls)
{
    RecordingToolkit toolkit;
    CLQSerializeGuiObject serializer(&toolkit, nullptr);
    RefPtr<TestTreeNode> seat = TestTreeNode::Make("s.1", kSeat);
    RefPtr<TestTreeNode> control = TestTreeNode::Make("Panel");
    RefPtr<TestTreeNode> child = TestTreeNode::Make("Button");
    EXPECT_TRUE(serializer.AddChildHook(seat.Get(), child.Get()));
    EXPECT_TRUE(serializer.AddChildHook(control.Get(), child.Get()));
    EXPECT_TRUE(serializer.AddChildHook(control.Get(), nullptr));
    EXPECT_EQ(toolkit.calls, (std::vector<std::string>{"seat s.1 <- Button", "under Panel <- Button"}));
    EXPECT_EQ(serializer.MapChild(seat.Get()), seat.Get());
    EXPECT_EQ(serializer.MapChild(nullptr), nullptr);
}

} // namespace
