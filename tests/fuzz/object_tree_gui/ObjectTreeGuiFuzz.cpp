// The GUI object-tree reader over hostile bytes: controls made by a toolkit, seat nodes
// passing their children on, an optional target filled by the first node, and nested nodes
// passing between the GUI serializer and two plain ones. The first input byte chooses the
// target; the tree read is at most kMaxDepth deep and is written again. With bit 2 of that
// byte the bytes are loaded through the toolkit object itself instead (its hooks, real
// controls of the test kinds, their widgets and seats) and saved again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "GP/IGPWidgetSeat.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiControl.h"
#include "common/object/RefPtr.h"
#include "common/runtime/CLQSerializeGuiObject.h"
#include "common/support/TestMemoryStream.h"
#include "gui/toolkit/controls/TestControls.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/toolkit/registry/CControlKindRegistry.h"
#include "support/FuzzSerializers.h"

namespace {

// Controls are fuzz nodes; kinds beginning with "x." are unknown; a child whose identifier
// begins with "p." has no public control.
class FuzzToolkit final : public CLQSerializeGuiToolkit
{
public:
    IQXVObject* CreateControl(const char* kind) override
    {
        return std::strncmp(kind, "x.", 2) == 0 ? nullptr : FuzzTreeNode::Make(kind).Leak();
    }
    IQXVObject* GetPublicControl(IQXVObject* child) override
    {
        char id[64] = {};
        return std::strncmp(child->GetObjectId(id, sizeof id, 0), "p.", 2) == 0 ? nullptr : child;
    }
    bool PlaceInSeat(IQXVObject* seat, IQXVObject* child, IBDPropBag*) override { return Place(seat, child); }
    bool PlaceUnder(IQXVObject* parent, IQXVObject* child, IBDPropBag*) override
    {
        return Place(parent, child);
    }

private:
    static bool Place(IQXVObject* parent, IQXVObject* child)
    {
        FuzzTreeNode* node = FuzzTreeNode::From(parent);
        if (node != nullptr)
            node->AddChild(child);
        return node != nullptr;
    }
};

// Children and type identifiers of even byte sum go to the GUI serializer, the others to
// two plain tree serializers; "z." names none.
class GuiCluster final : public LookupCluster
{
public:
    explicit GuiCluster(IBDSerializer* gui) : m_gui(gui) {}

    IBDSerializer* Find(const char* typeId, const char* subName) override
    {
        uint32_t sum = 0;
        for (const char* at = typeId; *at != '\0'; ++at)
            sum += static_cast<uint8_t>(*at);
        return sum % 2 == 0 && std::strncmp(typeId, "z.", 2) != 0 ? m_gui : m_plain.Find(typeId, subName);
    }

private:
    IBDSerializer* m_gui; // not counted
    FuzzCluster m_plain;
};

// Long and short names for the box kind and the behaviour kind.
IQXVGui* ToolkitWithTestKinds()
{
    static const bool registered = [] {
        CControlKindRegistry* registry = GetControlKindRegistry();
        if (registry == nullptr)
            return false;
        registry->RegisterKind("testbox", TestBoxControl::Create, "CreateTestBox");
        registry->RegisterKind("b", TestBoxControl::Create, "CreateB");
        registry->RegisterKind("testwrap", TestWrapControl::Create, "CreateTestWrap");
        registry->RegisterKind("w", TestWrapControl::Create, "CreateW");
        return true;
    }();
    return registered ? GetToolkitObject() : nullptr;
}

// Bit 0: a box control as the target; with bit 1 as well, the box's seat holding a
// behaviour control.
void LoadThroughTheToolkit(uint8_t choice, const std::string& bytes)
{
    IQXVGui* gui = ToolkitWithTestKinds();
    if (gui == nullptr)
        return;
    RefPtr<IQuiControl> box;
    RefPtr<IQuiControl> seated;
    IQXVObject* target = nullptr;
    if ((choice & 1) != 0) {
        box = RefPtr<IQuiControl>::Adopt(gui->CreateControlByKind("testbox", "target", nullptr));
        target = box.Get();
    }
    if (box && (choice & 2) != 0) {
        seated = RefPtr<IQuiControl>::Adopt(gui->CreateControlByKind("testwrap", "seated", nullptr));
        target = box->AddChild(seated.Get(), false);
    }
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(bytes);
    RefPtr<IQXVObject> root = RefPtr<IQXVObject>::Adopt(gui->LoadGuiObject(stream.Get(), target));
    if (root) {
        RefPtr<TestMemoryStream> output = TestMemoryStream::Create();
        (void)gui->SaveGuiObject(root.Get(), output.Get());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t choice = data[0];
    if ((choice & 4) != 0) {
        LoadThroughTheToolkit(choice, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
        return 0;
    }
    RefPtr<FuzzTreeNode> target;
    if ((choice & 1) != 0)
        target = FuzzTreeNode::Make("target", (choice & 2) != 0);
    FuzzToolkit toolkit;
    CLQSerializeGuiObject serializer(&toolkit, target.Get());
    GuiCluster cluster(&serializer);
    RefPtr<TestMemoryStream> stream =
        TestMemoryStream::Create(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    RefPtr<IQXVObject> root = RefPtr<IQXVObject>::Adopt(serializer.Read(stream.Get(), &cluster));
    CheckDepth(root.Get());
    if (root) {
        CLQSerializeGuiObject writer(&toolkit, nullptr);
        GuiCluster writing(&writer);
        RefPtr<TestMemoryStream> output = TestMemoryStream::Create();
        (void)writer.Write(root.Get(), output.Get(), &writing);
    }
    return 0;
}
