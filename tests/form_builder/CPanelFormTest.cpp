#include "form_builder/form/CPanelForm.h"

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDDragData.h"
#include "GP/IGPBitmap.h"
#include "GP/IGPWidgetPlacer.h"
#include "GP/IGPWidgetSeat.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiCheck.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiControlEvent.h"
#include "QUI/IQuiSplitter.h"
#include "common/object/MakeRef.h"
#include "common/tables/CLQStringArray.h"
#include "common/values/CLQBDPropBag.h"
#include "form_builder/controltree/CPanelFormTree.h"
#include "form_builder/entry/FormBuilderIds.h"
#include "form_builder/entry/FormBuilderLibrary.h"
#include "form_builder/form/FormFiles.h"
#include "form_builder/pages/CMainFlip.h"
#include "form_builder/propgrid/CPanelFormProp.h"
#include "form_builder/store/CFormStore.h"
#include "form_builder/support/FormBuilderTestKit.h"
#include "form_builder/surface/CPanelFormPreview.h"
#include "form_builder/tree/CMainTree.h"
#include "form_builder/window/CMainWindow.h"
#include "gui/painting/drag/CLQBDDragData.h"

namespace {

// A drop's target as the dropper reports it.
struct FormDropAt
{
    IGPWidgetSeat* seat = nullptr;
    IGPWidgetSeat* parent = nullptr;
    IGPWidgetSeat* previous = nullptr;
};

// The designer's main window with its forms made through the folder tree, the form page
// reached as the page area reaches it.
class CPanelFormTest : public FormBuilderTest
{
protected:
    void TearDown() override
    {
        SetMainWindow(nullptr);
        m_window.reset();
        FormBuilderTest::TearDown();
    }

    void Start()
    {
        m_window = std::make_unique<CMainWindow>(gui);
        SetMainWindow(m_window.get());
        ASSERT_NE(m_window->BuildBody(), nullptr);
    }

    CMainTree& Folders() { return *m_window->GetTree(); }
    CMainFlip& Flip() { return *m_window->GetFlip(); }

    // A new top-level form's node.
    IGPWidgetSeat* NewForm()
    {
        m_window->NewForm(gui, nullptr);
        std::vector<IGPWidgetSeat*> top = Folders().GetChildNodes(nullptr);
        return top.empty() ? nullptr : top.back();
    }

    std::string IdOf(IGPWidgetSeat* node) { return Folders().GetEntryId(node); }

    // Chooses the form's row as the folder tree does.
    void Choose(IGPWidgetSeat* node) { Folders().ShowEntryOf(gui, CFormStore::kTypeForm, node); }
    // Leaves the form page for the welcome page.
    void Leave() { Flip().SelectPage(0); }

    CPanelForm* Page() { return dynamic_cast<CPanelForm*>(Flip().GetPage(2)); }
    CPanelFormTree& FormTree() { return *Page()->GetFormTree(); }
    IGPWidgetSeat* BodySeat() { return Page()->GetPreview()->GetBodySeat(); }
    IGPWidgetSeat* CaptionSeat() { return Page()->GetPreview()->GetCaptionSeat(); }
    IQuiControl* InSeat(IGPWidgetSeat* seat) { return gui->GetSeatControl(seat); }

    std::string FilePath(const std::string& id, const char* suffix) { return m_folder / (id + suffix); }

    // Drops the tool's drag (caption, kind, icon) at the target; answers the handler's answer.
    bool Drop(const char* kind, const FormDropAt& at, const char* caption = nullptr)
    {
        RefPtr<CLQBDDragData> drag = MakeRef<CLQBDDragData>(0u);
        const std::string text = caption != nullptr ? caption : std::string("IDS_TOOL_") + kind;
        drag->AddText(text.c_str(), BDTextKind::Multibyte);
        drag->AddText(kind, BDTextKind::Multibyte);
        RefPtr<IGPBitmap> icon = RefPtr<IGPBitmap>::Adopt(resource->LoadBitmap(kind, false, 0));
        drag->AddBitmap(icon.Get());
        return DropData(drag.Get(), at, false);
    }

    // The drag over or dropped; true when the data still accepts the drop.
    bool DropData(IBDDragData* drag, const FormDropAt& at, bool over)
    {
        RefPtr<CLQBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
        bag->SetObject("data", drag);
        bag->SetObject("seat", at.seat);
        bag->SetObject("seat_parent", at.parent);
        bag->SetObject("near_prev", at.previous);
        QuiEventRecord record{gui, 0, nullptr, nullptr, 0};
        const uint16_t kind = drag != nullptr ? drag->GetKind() : 0;
        if (drag != nullptr)
            drag->SetKind(1);
        const bool handled =
            over ? FormTree().OnDragOver(0, &record, bag.Get()) : FormTree().OnDrop(0, &record, bag.Get());
        EXPECT_TRUE(handled);
        const bool accepted = drag == nullptr || drag->GetKind() != 0;
        if (drag != nullptr)
            drag->SetKind(kind);
        return accepted;
    }

    bool Accepts(const char* kind, const FormDropAt& at)
    {
        RefPtr<CLQBDDragData> drag = MakeRef<CLQBDDragData>(0u);
        drag->AddText("caption", BDTextKind::Multibyte);
        drag->AddText(kind, BDTextKind::Multibyte);
        return DropData(drag.Get(), at, true);
    }

    IGPWidgetSeat* ChildNode(IGPWidgetSeat* node, size_t index)
    {
        std::vector<IGPWidgetSeat*> children = FormTree().GetChildNodes(node);
        return index < children.size() ? children[index] : nullptr;
    }

    IGPWidgetSeat* NodeSeat(IGPWidgetSeat* node)
    {
        const CPanelFormTree::NodeData* data = FormTree().GetNodeData(node);
        return data != nullptr ? data->seat : nullptr;
    }

    // The control in the box seat's item of the index.
    IQuiControl* BoxItem(IQuiControl* box, int index)
    {
        auto* items = dynamic_cast<IQuiBoxBase*>(box);
        return items != nullptr ? InSeat(items->GetSeatAt(index)) : nullptr;
    }

    std::unique_ptr<CMainWindow> m_window;
};

TEST_F(CPanelFormTest, ChoosingAFormShowsTheFormPageWithItsTwoRoots)
{
    Start();
    IGPWidgetSeat* form = NewForm();
    ASSERT_NE(form, nullptr);
    Choose(form);
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(Flip().GetCurrentPage(), Page());
    EXPECT_EQ(Page()->GetLoadedId(), IdOf(form));
    ASSERT_NE(CaptionSeat(), nullptr);
    ASSERT_NE(BodySeat(), nullptr);
    EXPECT_EQ(InSeat(BodySeat()), nullptr);
    EXPECT_EQ(NodeSeat(FormTree().GetCaptionNode()), CaptionSeat());
    EXPECT_EQ(NodeSeat(FormTree().GetBodyNode()), BodySeat());
    EXPECT_FALSE(FormTree().IsChanged());
}

TEST_F(CPanelFormTest, ABoxDroppedOnTheBodyRootFillsTheBodySeatAndASecondDropReplacesIt)
{
    Start();
    Choose(NewForm());
    IGPWidgetSeat* body = FormTree().GetBodyNode();
    Drop("box", {body});
    IQuiControl* box = InSeat(BodySeat());
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->GetName(), "IDS_TOOL_box");
    EXPECT_EQ(FormTree().GetNodeData(body)->name, "IDS_TOOL_box");
    ASSERT_NE(FormTree().GetNodeData(body)->icon, nullptr);
    EXPECT_STREQ(FormTree().GetNodeData(body)->icon->GetName(), "box");
    EXPECT_EQ(FormTree().GetNodeData(body)->container, 1);
    EXPECT_TRUE(FormTree().IsChanged());

    Drop("picture", {body});
    IQuiControl* picture = InSeat(BodySeat());
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture, box);
    EXPECT_EQ(FormTree().GetNodeData(body)->container, 0);
}

} // namespace
