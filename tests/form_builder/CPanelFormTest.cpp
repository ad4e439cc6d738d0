#include "form_builder/form/CPanelForm.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDDragData.h"
#include "CO/COFileInfo.h"
#include "CO/ICOFile.h"
#include "GP/IGPBitmap.h"
#include "GP/IGPFocusHolder.h"
#include "GP/IGPWidgetPlacer.h"
#include "GP/IGPWidgetSeat.h"
#include "QCD/CQcdCaption.h"
#include "QCD/CQcdFileDialog.h"
#include "QUI/CQuiPopupper.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiBuddy.h"
#include "QUI/IQuiCheck.h"
#include "QUI/IQuiCombo.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiControlEvent.h"
#include "QUI/IQuiControlY.h"
#include "QUI/IQuiDropdown.h"
#include "QUI/IQuiSplitter.h"
#include "QUI/IQuiTable.h"
#include "common/object/MakeRef.h"
#include "common/support/NullFileSystem.h"
#include "common/tables/CLQStringArray.h"
#include "common/values/CLQBDPropBag.h"
#include "form_builder/controltree/CPanelFormTree.h"
#include "form_builder/entry/FormBuilderIds.h"
#include "form_builder/entry/FormBuilderLibrary.h"
#include "form_builder/form/FormFiles.h"
#include "form_builder/kit/FbKit.h"
#include "form_builder/pages/CMainFlip.h"
#include "form_builder/palette/ToolTable.h"
#include "form_builder/propgrid/CPanelFormProp.h"
#include "form_builder/store/CFormStore.h"
#include "form_builder/support/FormBuilderTestKit.h"
#include "form_builder/surface/CPanelFormPreview.h"
#include "form_builder/tree/CMainTree.h"
#include "form_builder/window/CMainWindow.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/painting/drag/CLQBDDragData.h"
#include "gui/toolkit/controls/CQuiControl.h"
#include "gui/toolkit/controls/CQuiControlInner.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatBase.h"

namespace {

// A drop's target as the dropper reports it.
struct FormDropAt
{
    IGPWidgetSeat* seat = nullptr;
    IGPWidgetSeat* parent = nullptr;
    IGPWidgetSeat* previous = nullptr;
};

// The kit's window root, held by a test of the property grid under the pointer.
class GridKit final : public DesignerWindowKit
{
public:
    using ControlKitTest::MoveTo;
    bool Type(const char* text) { return root->OnKey2(&window, text); }
    // The caret bars drawn in a few seconds of timer ticks after a redraw, as "l,t,r,b": the
    // caret blinks in its flash's drawing piece, not in the paint.
    std::set<std::string> CaretBars()
    {
        Redraw();
        window.m_surface.calls.clear();
        for (int i = 0; i < 3; ++i)
            Tick(m_clock += 1000);
        std::set<std::string> bars;
        for (const std::string& call : window.m_surface.calls) {
            int edges[4] = {};
            int end = 0;
            if (std::sscanf(call.c_str(), "FillRect %d,%d,%d,%d,brush(1,0,FF000000,%n", &edges[0], &edges[1],
                            &edges[2], &edges[3], &end) == 4 &&
                end > 0)
                bars.insert(BarText(CGPRect(edges[0], edges[1], edges[2], edges[3])));
        }
        return bars;
    }
    static std::string BarText(const CGPRect& bar)
    {
        return std::to_string(bar.left) + "," + std::to_string(bar.top) + "," + std::to_string(bar.right) +
               "," + std::to_string(bar.bottom);
    }

private:
    uint64_t m_clock = 0;
};

// The file system of a process that is killed before its nth change to the disk (an open for
// writing, a rename, a delete or a copy, a backup rotation being its copies): from then on every change does
// nothing, as after the kill, while reads still answer. A cut that falls on an open for
// writing leaves the file half written. Each change is logged as "<operation> <name>".
class CutFileSystem final : public NullFileSystem
{
public:
    CutFileSystem(ICOFileSystem* real, std::string folder) : m_real(real), m_folder(std::move(folder)) {}

    ICOFile* OpenFile(const char* path, const char* mode, COFileLife life) override
    {
        const std::string text = mode != nullptr ? mode : "";
        const bool changes = text.find('w') != std::string::npos || text.find('a') != std::string::npos;
        if (changes && !Step("open", path)) {
            WriteFileBytes(path, "half");
            return m_real->OpenFile(path, nullptr, life);
        }
        return m_real->OpenFile(path, mode, life);
    }
    bool Rename(const char* from, const char* to) override
    {
        return Step("rename", from) && m_real->Rename(from, to);
    }
    bool DeleteFile(const char* path) override { return Step("delete", path) && m_real->DeleteFile(path); }
    bool CopyFile(const char* from, const char* to, COExisting existing) override
    {
        return Step("copy", from) && m_real->CopyFile(from, to, existing);
    }
    // The platform's copies in its order, each a change of its own, so that a kill falls
    // between any two of them.
    bool RotateBackups(const char* path, const char* suffix, uint8_t count) override
    {
        const std::string backup = std::string(path) + suffix;
        for (int n = count; n >= 2; --n) {
            const std::string older = backup + std::to_string(n - 1);
            if (Exists(older.c_str()))
                (void)CopyFile(older.c_str(), (backup + std::to_string(n)).c_str(), COExisting::Overwrite);
        }
        if (count > 0 && Exists(backup.c_str()))
            (void)CopyFile(backup.c_str(), (backup + "1").c_str(), COExisting::Overwrite);
        return CopyFile(path, backup.c_str(), COExisting::Overwrite);
    }
    bool GetFileInfo(const char* path, COFileInfo* info) override { return m_real->GetFileInfo(path, info); }
    bool Exists(const char* path) override { return m_real->Exists(path); }

    int cutAt = 0; // the change that does not happen; 0: none
    std::vector<std::string> log;

private:
    bool Step(const char* operation, const char* path)
    {
        std::string name = path != nullptr ? path : "";
        if (name.compare(0, m_folder.size(), m_folder) == 0)
            name = name.substr(m_folder.size());
        log.push_back(std::string(operation) + " " + name.substr(name.find('.')));
        return cutAt == 0 || static_cast<int>(log.size()) < cutAt;
    }

    ICOFileSystem* m_real;
    std::string m_folder;
};

// The designer's main window with its forms made through the folder tree, the form page
// reached as the page area reaches it.
// A leaf that counts the pointer input offered to it and takes none.
class PointerCounter final : public CLQWidgetRect
{
public:
    PointerCounter() : CLQWidgetRect(1) {}
    IQXVObject* Clone(uint32_t) override { return nullptr; }
    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = 40;
        *height = 10;
        return true;
    }
    bool OnMouse(const CGPPoint*, IGPWidgetImpl**, CWidgetInputEvent* event) override
    {
        if (event != nullptr && event->kind == kInputPointer)
            ++offers;
        return false;
    }

    int offers = 0;

private:
    ~PointerCounter() override = default;
};

// The counter as a control, to stand in a grid cell's place.
class PointerCounterControl final : public CQuiControlX
{
public:
    explicit PointerCounterControl(PointerCounter* counter) { AttachWidget(counter); }
    IQuiControl* GetInner() override { return &m_inner; }

private:
    ~PointerCounterControl() override = default;

    class Impl final : public CQuiControlXInner<IQuiControlX>
    {
    public:
        using CQuiControlXInner::CQuiControlXInner;
    };

    Impl m_inner{this};
};

class CPanelFormTest : public MainWindowTest
{
protected:
    CMainTree& Folders() { return *m_window->GetTree(); }

    // A new top-level form's node.
    IGPWidgetSeat* NewForm()
    {
        m_window->NewForm(gui, nullptr);
        std::vector<IGPWidgetSeat*> top = Folders().GetChildNodes(nullptr);
        return top.empty() ? nullptr : top.back();
    }

    std::string IdOf(IGPWidgetSeat* node) { return Folders().GetEntryId(node); }

    // Two new forms, the second shown with a box named "newest body" on its body root and a
    // button named "newest caption" on its caption root; answers the second, the first in
    // *form.
    IGPWidgetSeat* TwoFormsTheSecondDesigned(IGPWidgetSeat** form)
    {
        *form = NewForm();
        IGPWidgetSeat* newer = NewForm();
        Choose(newer);
        Drop("box", {FormTree().GetBodyNode()}, "newest body");
        Drop("button", {FormTree().GetCaptionNode()}, "newest caption");
        return newer;
    }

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
        RefPtr<IGPBitmap> icon = RefPtr<IGPBitmap>::Adopt(resource->LoadBitmap(kind, false, nullptr));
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

    // A new form chosen, a box dropped on its body root and a picture named "pic" into the
    // box; answers the picture's node and puts the body root's in *body.
    IGPWidgetSeat* ChoosePictureInBox(IGPWidgetSeat** body)
    {
        Choose(NewForm());
        *body = FormTree().GetBodyNode();
        Drop("box", {*body});
        Drop("picture", {nullptr, *body, nullptr}, "pic");
        return ChildNode(*body, 0);
    }

    // The main window started, a picture chosen in a box as ChoosePictureInBox makes it and
    // selected for the grid; answers the picture's node.
    IGPWidgetSeat* StartWithPictureSelected()
    {
        Start();
        IGPWidgetSeat* body = nullptr;
        IGPWidgetSeat* picture = ChoosePictureInBox(&body);
        FormTree().SelectNode(picture);
        return picture;
    }

    // A grid of its own (the page's sits in the page) over the node, seated in the kit and
    // drawn.
    bool SeatGridOver(IGPWidgetSeat* node, CPanelFormProp& grid, GridKit& kit)
    {
        if (grid.Build(gui) == nullptr)
            return false;
        grid.OnNodeSelected(node);
        kit.SetUp();
        if (kit.Seat(grid.GetControl(), CGPRect{0, 0, 300, 200}) == nullptr)
            return false;
        kit.Redraw();
        kit.Redraw();
        return true;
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

    static RefPtr<CLQStringArray> FormPaths()
    {
        return MakeRef<CLQStringArray>(CLQStringArray::Uniqueness::Any, CLQStringArray::LetterCase::Sensitive,
                                       nullptr, nullptr);
    }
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

// The toolkit's live controls, widgets and seats, as "controls/widgets/seats".
std::string LiveObjects()
{
    return std::to_string(CQuiControl::GetLiveCount()) + "/" + std::to_string(IGPWidgetImpl::GetLiveCount()) +
           "/" + std::to_string(IGPWidgetSeatBase::GetLiveCount());
}

// A designer used all day drops tools into the form and takes them off again (a box dropped
// on the body root replaces what the body held): every such cycle, with every tool, leaves
// as many controls, widgets and seats alive as it found. The first cycle of each tool may
// fill what a kind keeps for the process; the second is counted.
TEST_F(CPanelFormTest, EveryToolDroppedAndTakenOffAgainLeavesNothingAlive)
{
    Start();
    Choose(NewForm());
    IGPWidgetSeat* body = FormTree().GetBodyNode();
    ASSERT_TRUE(Drop("box", {body}));
    for (const ToolDefinition& tool : kToolDefinitions) {
        SCOPED_TRACE(tool.kind);
        std::string before;
        for (int cycle = 0; cycle < 2; ++cycle) {
            before = LiveObjects();
            Drop(tool.kind, {nullptr, body, nullptr}, "dropped");
            ASSERT_NE(ChildNode(body, 0), nullptr) << "the tool's control joined the box";
            ASSERT_TRUE(Drop("box", {body}));
            ASSERT_EQ(ChildNode(body, 0), nullptr) << "the new box is empty";
        }
        EXPECT_EQ(LiveObjects(), before);
    }
}

// Each save of a form written with a differently named box on its body; the bytes of the
// two files after the save.
struct FormSave
{
    std::string caption;
    std::string body;
};

TEST_F(CPanelFormTest, SavesKeepFiveOlderCopiesBehindTheLastOne)
{
    Start();
    IGPWidgetSeat* form = NewForm();
    const std::string id = IdOf(form);
    const std::string body = FilePath(id, kFormBodySuffix);
    const std::string caption = FilePath(id, kFormCaptionSuffix);
    std::vector<FormSave> saves;
    for (int save = 1; save <= 8; ++save) {
        SCOPED_TRACE("save " + std::to_string(save));
        Choose(form);
        Drop("box", {FormTree().GetBodyNode()}, ("v" + std::to_string(save)).c_str());
        Drop("button", {FormTree().GetCaptionNode()}, ("c" + std::to_string(save)).c_str());
        Leave();
        EXPECT_FALSE(FormTree().IsChanged());
        saves.push_back({ReadFileBytes(caption), ReadFileBytes(body)});
        ASSERT_FALSE(saves.back().body.empty());
        if (save > 1) {
            EXPECT_NE(saves.back().body, saves[saves.size() - 2].body);
        }
        EXPECT_FALSE(FileExists(body + ".tmp"));
        // B holds the save before, Bn the save n + 1 before; older copies are gone.
        const std::string expectedBackup = save > 1 ? saves[save - 2].body : std::string();
        EXPECT_EQ(ReadFileBytes(body + ".bak"), expectedBackup);
        EXPECT_EQ(ReadFileBytes(caption + ".bak"), save > 1 ? saves[save - 2].caption : std::string());
        for (int n = 1; n <= 5; ++n) {
            const int older = save - 1 - n;
            EXPECT_EQ(ReadFileBytes(body + ".bak" + std::to_string(n)),
                      older >= 1 ? saves[older - 1].body : "")
                << "copy " << n;
        }
        EXPECT_FALSE(FileExists(body + ".bak6"));
    }
}

TEST_F(CPanelFormTest, TheSameFormChosenAgainIsNotLoadedAgain)
{
    Start();
    IGPWidgetSeat* a = NewForm();
    IGPWidgetSeat* b = NewForm();
    Choose(b);
    Drop("box", {FormTree().GetBodyNode()}, "of b");
    Leave();
    Choose(a);
    Drop("box", {FormTree().GetBodyNode()}, "of a");
    Leave();
    IQuiControl* shown = InSeat(BodySeat());
    ASSERT_NE(shown, nullptr);
    // A's body file now holds B's form: a second load would show it.
    WriteFileBytes(FilePath(IdOf(a), kFormBodySuffix), ReadFileBytes(FilePath(IdOf(b), kFormBodySuffix)));
    Choose(a);
    EXPECT_EQ(InSeat(BodySeat()), shown);
    EXPECT_STREQ(InSeat(BodySeat())->GetName(), "of a");
    Choose(b);
    ASSERT_NE(InSeat(BodySeat()), nullptr);
    EXPECT_STREQ(InSeat(BodySeat())->GetName(), "of b");
}

TEST_F(CPanelFormTest, ChoosingAnotherFormSavesTheChangedOneFirstAndStartsTheNewOneEmpty)
{
    Start();
    IGPWidgetSeat* a = NewForm();
    IGPWidgetSeat* b = NewForm();
    Choose(a);
    Drop("box", {FormTree().GetBodyNode()}, "of a");
    Drop("box", {nullptr, FormTree().GetBodyNode(), nullptr});
    Choose(b);
    EXPECT_TRUE(FileExists(FilePath(IdOf(a), kFormBodySuffix)));
    EXPECT_TRUE(FileExists(FilePath(IdOf(a), kFormCaptionSuffix)));
    EXPECT_NE(ReadFileBytes(FilePath(IdOf(a), kFormBodySuffix)).find("of a"), std::string::npos);
    // B has no files: its surface and tree start empty and nothing is written for it.
    EXPECT_EQ(InSeat(BodySeat()), nullptr);
    EXPECT_EQ(InSeat(CaptionSeat()), nullptr);
    EXPECT_TRUE(FormTree().GetChildNodes(FormTree().GetBodyNode()).empty());
    EXPECT_EQ(FormTree().GetNodeData(FormTree().GetBodyNode())->name, "");
    EXPECT_FALSE(FormTree().IsChanged());
    Leave();
    EXPECT_FALSE(FileExists(FilePath(IdOf(b), kFormBodySuffix)));
}

TEST_F(CPanelFormTest, TheChecksSwitchGridRulersAndPanes)
{
    Start();
    Choose(NewForm());
    CPanelForm& page = *Page();
    CPanelFormPreview& preview = *page.GetPreview();
    auto click = [&](int32_t id, bool ticked) {
        IQuiControl* check = page.GetBody()->FindControlById(id, 0);
        if (check == nullptr)
            check = page.GetHeader()->FindControlById(id, 0);
        if (auto* state = dynamic_cast<IQuiCheck*>(check))
            state->SetChecked(ticked);
        QuiEventRecord record{gui, 0, check, check, 0};
        EXPECT_TRUE(page.OnClick(id, &record, nullptr));
    };
    EXPECT_TRUE(preview.IsGridShown());
    click(CPanelForm::kIdGrid, false);
    EXPECT_FALSE(preview.IsGridShown());
    click(CPanelForm::kIdGrid, true);
    EXPECT_TRUE(preview.IsGridShown());

    for (bool horizontal : {true, false})
        EXPECT_EQ(FbGetVisibility(preview.GetRuler(horizontal)->GetSeat()), 0);
    ASSERT_NE(preview.GetRuler(true)->GetSeat(), nullptr);
    click(CPanelForm::kIdRuler, false);
    for (bool horizontal : {true, false})
        EXPECT_EQ(FbGetVisibility(preview.GetRuler(horizontal)->GetSeat()), 2);
    click(CPanelForm::kIdRuler, true);
    EXPECT_EQ(FbGetVisibility(preview.GetRuler(true)->GetSeat()), 0);

    EXPECT_FALSE(page.IsPaneShown(false));
    EXPECT_TRUE(page.IsPaneShown(true));
    click(CPanelForm::kIdProperty, true);
    EXPECT_TRUE(page.IsPaneShown(false));
    click(CPanelForm::kIdControlTree, false);
    EXPECT_FALSE(page.IsPaneShown(true));
    EXPECT_EQ(Folders().GetPaneIndex(), 0);
    click(CPanelForm::kIdToolbox, true);
    EXPECT_EQ(Folders().GetPaneIndex(), 1);
}

// A picture holds no children, so it stands for a control that refuses drops.
TEST_F(CPanelFormTest, ADropBetweenNodesGoesIntoTheParentsControlAndANonContainerRefusesDrops)
{
    Start();
    Choose(NewForm());
    IGPWidgetSeat* body = FormTree().GetBodyNode();
    Drop("box", {body});
    IQuiControl* box = InSeat(BodySeat());
    ASSERT_NE(box, nullptr);
    Drop("picture", {nullptr, body, nullptr}, "first");
    Drop("button", {nullptr, body, nullptr}, "before it");
    IGPWidgetSeat* button = ChildNode(body, 0);
    IGPWidgetSeat* picture = ChildNode(body, 1);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_STREQ(BoxItem(box, 0)->GetName(), "before it");
    EXPECT_STREQ(BoxItem(box, 1)->GetName(), "first");
    EXPECT_EQ(InSeat(NodeSeat(picture)), BoxItem(box, 1));
    EXPECT_EQ(FormTree().GetNodeData(picture)->fixed, 0);
    EXPECT_EQ(FormTree().GetNodeData(picture)->container, 0);
    EXPECT_EQ(FormTree().GetNodeData(button)->container, 1);
    // After the picture's node: behind it in the box.
    Drop("box", {nullptr, body, picture}, "last");
    EXPECT_STREQ(BoxItem(box, 2)->GetName(), "last");
    EXPECT_EQ(ChildNode(body, 2), FormTree().GetChildNodes(body).back());

    struct Case
    {
        const char* name;
        FormDropAt at;
        bool accepted;
    };
    const Case kCases[] = {
        {"over the picture", {picture}, false},
        {"over the button", {button}, true},
        {"over the body root", {body}, true},
        {"between, under the picture", {nullptr, picture, nullptr}, false},
        {"between, after the picture, no parent", {nullptr, nullptr, picture}, false},
        {"between, after the button, no parent", {nullptr, nullptr, button}, true},
        {"over nothing the tree knows", {BodySeat()}, false},
        {"nowhere", {}, false},
    };
    for (const Case& row : kCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Accepts("picture", row.at), row.accepted);
    }
    // A drop the drag refused adds nothing.
    Drop("picture", {picture});
    EXPECT_TRUE(FormTree().GetChildNodes(picture).empty());
}

// A table takes dropped controls row by row, two to a row: no drop takes the place of
// another control. After a load a drop begins a new row.
// A static dropped on the row of a control that holds children gets a row under it, whether
// the holder keeps it in a seat (a check, a border) or, as a behaviour (a button, a mouser),
// as its one inner control without a seat; the grid reaches it. On a behaviour a second drop
// replaces the first child, row and all. Saved and opened again, the child's row is there.
TEST_F(CPanelFormTest, EveryChildAControlHoldsGetsItsRowAlsoAfterTheFormIsOpenedAgain)
{
    Start();
    IGPWidgetSeat* other = NewForm();
    const char* kHolders[] = {"button", "mouser", "check", "border"};
    for (const char* holderKind : kHolders) {
        SCOPED_TRACE(holderKind);
        IGPWidgetSeat* form = NewForm();
        Choose(form);
        IGPWidgetSeat* body = FormTree().GetBodyNode();
        Drop("box", {body});
        Drop(holderKind, {nullptr, body, nullptr}, "holder");
        IGPWidgetSeat* holder = ChildNode(body, 0);
        ASSERT_NE(holder, nullptr);
        IQuiControl* holderControl = FormTree().GetNodeControl(gui, holder);
        ASSERT_NE(holderControl, nullptr);
        Drop("static", {holder}, "first");
        ASSERT_EQ(FormTree().GetChildNodes(holder).size(), 1u) << "the static's row";
        IGPWidgetSeat* child = ChildNode(holder, 0);
        IQuiControl* childControl = FormTree().GetNodeControl(gui, child);
        ASSERT_NE(childControl, nullptr);
        EXPECT_STREQ(childControl->GetName(), "first");
        EXPECT_EQ(FormTree().GetNodeData(child)->name, "first");
        FormTree().SelectNode(child);
        EXPECT_EQ(Page()->GetProp()->GetShownText("pname"), "first");
        const bool seatless = FormTree().GetNodeData(child)->seat == nullptr;
        const char* kept = "first";
        if (seatless) {
            Drop("picture", {holder}, "second");
            ASSERT_EQ(FormTree().GetChildNodes(holder).size(), 1u)
                << "the picture's row in place of the static's";
            EXPECT_STREQ(FormTree().GetNodeControl(gui, ChildNode(holder, 0))->GetName(), "second");
            kept = "second";
        }
        Choose(other);
        Choose(form);
        holder = ChildNode(body, 0);
        ASSERT_NE(holder, nullptr);
        ASSERT_EQ(FormTree().GetChildNodes(holder).size(), 1u) << "the child's row after the load";
        child = ChildNode(holder, 0);
        ASSERT_NE(FormTree().GetNodeControl(gui, child), nullptr);
        EXPECT_STREQ(FormTree().GetNodeControl(gui, child)->GetName(), kept);
        EXPECT_EQ(FormTree().GetNodeData(child)->seat == nullptr, seatless);
        EXPECT_EQ(FormTree().GetNodeControl(gui, child)->GetParent(), FormTree().GetNodeControl(gui, holder));
    }
}

TEST_F(CPanelFormTest, DropsOntoATableFillItsRowsTwoCellsAtATime)
{
    Start();
    IGPWidgetSeat* form = NewForm();
    Choose(form);
    IGPWidgetSeat* body = FormTree().GetBodyNode();
    Drop("box", {body});
    Drop("table", {nullptr, body, nullptr}, "grid");
    IGPWidgetSeat* tableNode = ChildNode(body, 0);
    auto* table = dynamic_cast<IQuiTable*>(InSeat(NodeSeat(tableNode)));
    ASSERT_NE(table, nullptr);
    for (const char* name : {"a", "b", "c", "d"})
        Drop("picture", {tableNode}, name);
    // One between the table's nodes goes the same way.
    Drop("picture", {nullptr, tableNode, ChildNode(tableNode, 0)}, "e");
    struct Cell
    {
        int32_t row;
        int32_t column;
        const char* name;
    };
    const Cell kCells[] = {{0, 0, "a"}, {0, 1, "b"}, {1, 0, "c"}, {1, 1, "d"}, {2, 0, "e"}};
    std::vector<IGPWidgetSeat*> nodes = FormTree().GetChildNodes(tableNode);
    ASSERT_EQ(nodes.size(), std::size(kCells));
    for (size_t index = 0; index < std::size(kCells); ++index) {
        const Cell& cell = kCells[index];
        SCOPED_TRACE(cell.name);
        IQuiControl* control = table->GetControl(cell.row, cell.column);
        ASSERT_NE(control, nullptr);
        EXPECT_STREQ(control->GetName(), cell.name);
        EXPECT_EQ(NodeSeat(nodes[index]), table->GetCellSeat(cell.row, cell.column));
    }
    EXPECT_EQ(table->GetItemSeat(3), nullptr) << "three rows";
    EXPECT_EQ(table->GetColumnSeat(2), nullptr) << "two columns";

    // Saved and loaded back (another form chosen in between): the cells come back, and the
    // next drop begins a fourth row.
    Choose(NewForm());
    Choose(form);
    tableNode = ChildNode(FormTree().GetBodyNode(), 0);
    table = dynamic_cast<IQuiTable*>(InSeat(NodeSeat(tableNode)));
    ASSERT_NE(table, nullptr);
    nodes = FormTree().GetChildNodes(tableNode);
    ASSERT_EQ(nodes.size(), std::size(kCells));
    for (size_t index = 0; index < std::size(kCells); ++index) {
        const Cell& cell = kCells[index];
        IQuiControl* control = table->GetControl(cell.row, cell.column);
        EXPECT_STREQ(control != nullptr ? control->GetName() : "(empty)", cell.name);
        EXPECT_EQ(NodeSeat(nodes[index]), table->GetCellSeat(cell.row, cell.column))
            << "the rows list the cells row by row: " << cell.name;
    }
    Drop("picture", {tableNode}, "f");
    IQuiControl* added = table->GetControl(3, 0);
    EXPECT_STREQ(added != nullptr ? added->GetName() : "(empty)", "f");
    EXPECT_STREQ(table->GetControl(2, 0)->GetName(), "e");
}

// The grid's by-name rows: a property name shows the selected control's value, and a value
// committed is set by that name, as a saved form keeps it. A name the control does not
// know changes nothing.
TEST_F(CPanelFormTest, TheGridSetsAnyPropertyOfTheSelectedControlByName)
{
    Start();
    Choose(NewForm());
    IGPWidgetSeat* body = FormTree().GetBodyNode();
    Drop("box", {body});
    Drop("wordbox", {nullptr, body, nullptr}, "words");
    Drop("slider", {nullptr, body, nullptr}, "range");
    CPanelFormProp& grid = *Page()->GetProp();
    struct Case
    {
        const char* name;
        IGPWidgetSeat* node;
        const char* property;
        const char* typed;
        const char* shown;
        bool changed;
    };
    const Case kCases[] = {
        {"a box's direction", body, "direction", "vert", "vert", true},
        {"a word box's text", ChildNode(body, 1), "text", "several words", "several words", true},
        {"a slider's range", ChildNode(body, 0), "scale", "250", "250", true},
        {"a slider's position", ChildNode(body, 0), "scale_pos", "75", "75", true},
        {"a name the slider does not know", ChildNode(body, 0), "no_such_property", "5", "", false},
    };
    for (const Case& row : kCases) {
        SCOPED_TRACE(row.name);
        FormTree().SelectNode(row.node);
        FormTree().SetChanged(false);
        grid.CommitField(gui, CPanelFormProp::kIdFieldProperty, row.property);
        grid.CommitField(gui, CPanelFormProp::kIdFieldValue, row.typed);
        EXPECT_EQ(grid.GetShownText("pvalue"), row.shown);
        EXPECT_EQ(FormTree().IsChanged(), row.changed);
        RefPtr<CLQBDPropBag> saved = MakeRef<CLQBDPropBag>(CaseFold::Off);
        InSeat(NodeSeat(row.node))->SaveProperties(saved.Get());
        const char* written = saved->GetString(row.property);
        EXPECT_STREQ(written != nullptr ? written : "", row.shown);
    }
    // Another node selected shows the same property of its control.
    FormTree().SelectNode(body);
    grid.CommitField(gui, CPanelFormProp::kIdFieldProperty, " direction ");
    EXPECT_EQ(grid.GetShownText("pvalue"), "vert");
    FormTree().SelectNode(nullptr);
    EXPECT_EQ(grid.GetShownText("pvalue"), "");
}

TEST_F(CPanelFormTest, ASplitterGetsThreePartNodesAndAPartNodeFillsItsPane)
{
    Start();
    Choose(NewForm());
    IGPWidgetSeat* body = FormTree().GetBodyNode();
    Drop("splitter", {body});
    auto* splitter = dynamic_cast<IQuiSplitter*>(InSeat(BodySeat()));
    ASSERT_NE(splitter, nullptr);
    std::vector<IGPWidgetSeat*> parts = FormTree().GetChildNodes(body);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(FormTree().GetNodeData(parts[0])->title, "IDS_SPLITTER_BEFORE");
    EXPECT_EQ(FormTree().GetNodeData(parts[1])->title, "IDS_SPLITTER_MID");
    EXPECT_EQ(FormTree().GetNodeData(parts[2])->title, "IDS_SPLITTER_AFTER");
    EXPECT_EQ(NodeSeat(parts[0]), splitter->GetItemSeat(true));
    EXPECT_EQ(NodeSeat(parts[1]), splitter->GetBarSeat());
    EXPECT_EQ(NodeSeat(parts[2]), splitter->GetItemSeat(false));
    for (IGPWidgetSeat* part : parts)
        EXPECT_EQ(FormTree().GetNodeData(part)->fixed, 1);

    Drop("button", {parts[2]}, "right");
    ASSERT_NE(splitter->GetItem(false), nullptr);
    EXPECT_STREQ(splitter->GetItem(false)->GetName(), "right");
    EXPECT_EQ(FormTree().GetNodeData(parts[2])->name, "right");
    // A splitter in a box gets its parts under its own node.
    Drop("box", {body});
    Drop("splitter", {nullptr, body, nullptr});
    ASSERT_EQ(FormTree().GetChildNodes(body).size(), 1u);
    EXPECT_EQ(FormTree().GetChildNodes(ChildNode(body, 0)).size(), 3u);
}

// In a window the tree's chooser takes a clicked row without a selection change: the row's
// click, or a click on its name, selects its node for the grid. Without a sender nothing is.
TEST_F(CPanelFormTest, AClickOnANodeRowSelectsItsNodeForTheGrid)
{
    Start();
    IGPWidgetSeat* body = nullptr;
    IGPWidgetSeat* picture = ChoosePictureInBox(&body);
    ASSERT_NE(picture, nullptr);
    FormTree().SelectNode(body);
    CPanelFormProp& grid = *Page()->GetProp();
    ASSERT_EQ(grid.GetShownText("pname"), "IDS_TOOL_box");

    IQuiControl* row = InSeat(picture);
    ASSERT_NE(row, nullptr);
    IQuiControl* nameEdit = row->FindControl("name", nullptr, false);
    ASSERT_NE(nameEdit, nullptr);
    const struct
    {
        const char* name;
        IQuiControl* sender;
        bool handled;
    } kClicks[] = {{"no sender", nullptr, false}, {"the row's name", nameEdit, true}, {"the row", row, true}};
    for (const auto& click : kClicks) {
        SCOPED_TRACE(click.name);
        QuiEventRecord record{gui, 0, click.sender, click.sender, 0};
        EXPECT_EQ(FormTree().OnClick(0, &record, nullptr), click.handled);
        EXPECT_EQ(FormTree().GetSelectedNode(), click.handled ? picture : body);
        EXPECT_EQ(grid.GetShownText("pname"), click.handled ? "pic" : "IDS_TOOL_box");
    }
}

TEST_F(CPanelFormTest, ThePropertyGridSetsTheSelectedNodesSeatModeIdAndName)
{
    Start();
    IGPWidgetSeat* body = nullptr;
    IGPWidgetSeat* picture = ChoosePictureInBox(&body);
    ASSERT_NE(picture, nullptr);
    CPanelForm& page = *Page();
    CPanelFormProp& grid = *page.GetProp();
    // The list is reached from the grid: the viewport holds it as its content.
    ASSERT_NE(grid.GetControl(), nullptr);
    EXPECT_NE(grid.GetControl()->FindControl("pl", nullptr, false), nullptr);
    FormTree().SetChanged(false);
    FormTree().SelectNode(picture);
    EXPECT_EQ(grid.GetShownText("pname"), "pic");

    IQuiControl* width = grid.GetDropdown(true);
    ASSERT_NE(width, nullptr);
    IQuiControl* item = width->FindControlById(CPanelFormProp::kModeItemBase + 7, 0);
    QuiEventRecord record{gui, reinterpret_cast<uintptr_t>(width), item, item, 0};
    EXPECT_TRUE(page.OnClick(CPanelFormProp::kModeItemBase + 7, &record, nullptr));
    auto* placer = dynamic_cast<IGPWidgetPlacer*>(NodeSeat(picture));
    ASSERT_NE(placer, nullptr);
    EXPECT_EQ(placer->GetArrangeType(0), 7);
    EXPECT_EQ(grid.GetShownText("pw"), CQcdCaption::LoadStringW(kFormBuilderName, "IDS_ARRANGE_FILL"));
    EXPECT_TRUE(FormTree().IsChanged());

    FormTree().SetChanged(false);
    grid.CommitField(gui, CPanelFormProp::kIdFieldName, "Title");
    EXPECT_STREQ(InSeat(NodeSeat(picture))->GetName(), "Title");
    EXPECT_TRUE(FormTree().IsChanged());
    struct IdCase
    {
        const char* typed;
        int32_t id;
    };
    constexpr IdCase kIds[] = {
        {"42", 42},
        {" 7 ", 7},
        {"x1", 7},
        {"", 7},
        {"99999999999", 7},
        {"-3", 7},
        {"134217727", 134217727},
        {"134217728", 134217727},
        {"0", 0},
    };
    for (const IdCase& row : kIds) {
        SCOPED_TRACE(row.typed);
        grid.CommitField(gui, CPanelFormProp::kIdFieldId, row.typed);
        EXPECT_EQ(InSeat(NodeSeat(picture))->GetID(), row.id);
        EXPECT_EQ(grid.GetShownText("pid"), std::to_string(row.id));
    }
    // The height drop-down sets the other axis only.
    IQuiControl* height = grid.GetDropdown(false);
    IQuiControl* fixed = height->FindControlById(CPanelFormProp::kModeItemBase + 1, 0);
    QuiEventRecord heightRecord{gui, reinterpret_cast<uintptr_t>(height), fixed, fixed, 0};
    page.OnClick(CPanelFormProp::kModeItemBase + 1, &heightRecord, nullptr);
    EXPECT_EQ(placer->GetArrangeType(1), 1);
    EXPECT_EQ(placer->GetArrangeType(0), 7);

    // Without a node, or on a fixed node without a control, nothing applies.
    FormTree().SelectNode(nullptr);
    FormTree().SetChanged(false);
    EXPECT_TRUE(page.OnClick(CPanelFormProp::kModeItemBase + 1, &record, nullptr));
    grid.CommitField(gui, CPanelFormProp::kIdFieldName, "none");
    EXPECT_FALSE(FormTree().IsChanged());
    FormTree().SelectNode(FormTree().GetCaptionNode());
    grid.CommitField(gui, CPanelFormProp::kIdFieldName, "none");
    EXPECT_TRUE(page.OnClick(CPanelFormProp::kModeItemBase + 1, &record, nullptr));
    EXPECT_FALSE(FormTree().IsChanged());
    EXPECT_EQ(grid.GetShownText("pw"), CQcdCaption::LoadStringW(kFormBuilderName, "IDS_ARRANGE_FIXED"));
}

// In a window the grid's fields sit in nested rows of a scrolled list: a press on a field,
// on its text or right of it, focuses that field alone, and typed text goes there.
TEST_F(CPanelFormTest, APressOnAGridFieldFocusesItAndTypedTextGoesThere)
{
    IGPWidgetSeat* picture = StartWithPictureSelected();
    ASSERT_NE(picture, nullptr);
    CPanelFormProp grid(&FormTree(), nullptr);
    GridKit kit;
    ASSERT_TRUE(SeatGridOver(picture, grid, kit));
    const struct
    {
        const char* name;
        int32_t id;
    } kFields[] = {{"pid", CPanelFormProp::kIdFieldId}, {"pname", CPanelFormProp::kIdFieldName}};
    auto focuserOf = [&](int32_t id) {
        return dynamic_cast<IGPFocusHolder*>(WidgetFromControl(grid.GetControl()->FindControlById(id, 0)));
    };
    for (const auto& field : kFields) {
        SCOPED_TRACE(field.name);
        IQuiControl* edit = grid.GetControl()->FindControl(field.name, nullptr, false);
        ASSERT_NE(edit, nullptr);
        CGPRect text;
        CGPRect cell;
        WidgetFromControl(edit)->GetRectInWindow(nullptr, &text);
        WidgetFromControl(grid.GetControl()->FindControlById(field.id, 0))->GetRectInWindow(nullptr, &cell);
        ASSERT_FALSE(text.IsEmpty());
        // The spy surface measures 7 pixels a letter.
        const int32_t textEnd = text.left + 7 * static_cast<int32_t>(grid.GetShownText(field.name).size());
        ASSERT_GT(cell.right, textEnd + 20) << "the field reaches past its text to the end of its cell";
        for (const CGPPoint point : {CGPPoint(text.left + 1, (text.top + text.bottom) / 2),
                                     CGPPoint(cell.right - 3, (text.top + text.bottom) / 2)}) {
            kit.Click(point);
            for (const auto& other : kFields) {
                ASSERT_NE(focuserOf(other.id), nullptr);
                EXPECT_EQ(focuserOf(other.id)->HoldsFocus(), other.id == field.id)
                    << other.name << " after a press at " << point.x << "," << point.y;
            }
        }
    }
    kit.Type("Title");
    // Where the caret stands is the edit's own matter: the text lands in the name whole.
    const std::string name = grid.GetShownText("pname");
    EXPECT_EQ(name.size(), 8u) << name;
    EXPECT_NE(name.find("Title"), std::string::npos) << name;
    EXPECT_EQ(grid.GetShownText("pid"), "0");
    kit.Close();
}

// Input that nobody takes walks the window in two passes, and each widget on the way is
// offered it once in each, however deep it lies: a pointer resting on the grid's name field,
// some ten boxes, tables and wrappers down, reaches the leaf standing in the field's place
// twice, not twice for every level above it.
TEST_F(CPanelFormTest, PointerInputReachesTheGridsInnermostWidgetOncePerPass)
{
    IGPWidgetSeat* picture = StartWithPictureSelected();
    ASSERT_NE(picture, nullptr);
    CPanelFormProp grid(&FormTree(), nullptr);
    GridKit kit;
    ASSERT_TRUE(SeatGridOver(picture, grid, kit));
    IQuiControl* focuser = grid.GetControl()->FindControlById(CPanelFormProp::kIdFieldName, 0);
    auto* wrapper = dynamic_cast<IQuiControlY*>(focuser);
    ASSERT_NE(wrapper, nullptr);
    auto* field = dynamic_cast<IQuiBuddy*>(wrapper->GetControl());
    ASSERT_NE(field, nullptr) << "the field's background holds the edit";
    auto* counter = new PointerCounter;
    RefPtr<IQuiControl> stand = RefPtr<IQuiControl>::Adopt((new PointerCounterControl(counter))->GetInner());
    field->SetControl(stand.Get());
    kit.Redraw();
    kit.Redraw();
    CGPRect place;
    counter->GetRectInWindow(nullptr, &place);
    ASSERT_FALSE(place.IsEmpty());
    int depth = 0;
    for (IGPWidget2* above = counter->GetParent(); above != nullptr && depth < 100;
         above = above->GetParent())
        ++depth;
    EXPECT_GE(depth, 8) << "the leaf stands deep in the grid";
    const CGPPoint middle((place.left + place.right) / 2, (place.top + place.bottom) / 2);
    for (const CGPPoint point : {middle, CGPPoint(middle.x + 3, middle.y)}) {
        counter->offers = 0;
        kit.MoveTo(point);
        EXPECT_EQ(counter->offers, 2) << "one offer in each pass, at " << point.x << "," << point.y;
    }
    field->SetControl(nullptr);
    kit.Close();
}

// The grid's size fields are combos: the shown mode beside the arrow, the 17 modes in
// order in the list. A press on the arrow opens the list; choosing a mode
// shows it and closes it.
TEST_F(CPanelFormTest, TheGridsSizeFieldsAreCombosWhoseListClosesOnAChoice)
{
    IGPWidgetSeat* picture = StartWithPictureSelected();
    ASSERT_NE(picture, nullptr);
    CPanelFormProp grid(&FormTree(), nullptr);
    GridKit kit;
    ASSERT_TRUE(SeatGridOver(picture, grid, kit));
    const struct
    {
        const char* name;
        bool horizontal;
        int32_t chosen;
        const char* captionKey;
    } kAxes[] = {{"pw", true, 7, "IDS_ARRANGE_FILL"}, {"ph", false, 1, "IDS_ARRANGE_FIXED"}};
    for (const auto& axis : kAxes) {
        SCOPED_TRACE(axis.name);
        IQuiControl* control = grid.GetDropdown(axis.horizontal);
        auto* combo = dynamic_cast<IQuiCombo*>(control);
        ASSERT_NE(combo, nullptr);
        EXPECT_STREQ(control->GetName(), axis.name);
        EXPECT_NE(combo->GetTextControl()->FindControl("cbot", nullptr, false), nullptr);
        IQuiControl* arrow = combo->GetButtonContentControl();
        ASSERT_NE(arrow, nullptr);
        auto* items = dynamic_cast<IQuiBoxBase*>(combo->GetListControl());
        ASSERT_NE(items, nullptr);
        std::vector<int32_t> ids;
        std::vector<std::string> captions;
        for (int32_t index = 0; items->GetSeatAt(index) != nullptr; ++index) {
            IQuiControl* item = items->GetSeatControl(items->GetSeatAt(index));
            ids.push_back(item->GetID());
            captions.push_back(FbGetText(item->FindControl("cbot", nullptr, false)));
        }
        ASSERT_EQ(ids.size(), 17u);
        for (int32_t mode = 1; mode <= 17; ++mode)
            EXPECT_EQ(ids[mode - 1], CPanelFormProp::kModeItemBase + mode);
        EXPECT_EQ(captions[0], CQcdCaption::LoadStringW(kFormBuilderName, "IDS_ARRANGE_FIXED"));
        EXPECT_EQ(captions[12], CQcdCaption::LoadStringW(kFormBuilderName, "IDS_ARRANGE_SPREAD_FIXED"));

        auto* popupper = dynamic_cast<CQuiPopupper*>(
            dynamic_cast<IQuiDropdown*>(combo->GetDropdownControl())->GetPopupper());
        ASSERT_NE(popupper, nullptr);
        EXPECT_EQ(popupper->GetOpenPopupper(), nullptr);
        kit.Click(KitCentreOf(WidgetFromControl(arrow)));
        EXPECT_NE(popupper->GetOpenPopupper(), nullptr) << "a press on the arrow opens the list";
        IQuiControl* item = items->GetSeatControl(items->GetSeatAt(axis.chosen - 1));
        QuiEventRecord record{gui, reinterpret_cast<uintptr_t>(control), item, item, 0};
        EXPECT_TRUE(grid.OnModeChosen(gui, CPanelFormProp::kModeItemBase + axis.chosen, &record, nullptr));
        EXPECT_EQ(popupper->GetOpenPopupper(), nullptr) << "the choice closes it";
        EXPECT_EQ(grid.GetShownText(axis.name), CQcdCaption::LoadStringW(kFormBuilderName, axis.captionKey));
    }
    kit.Close();
}

// The name field's edit stands in a background in its focuser: a press right of its text
// or on its first letter shows the caret there, typed text goes in where it stands, and the
// caret goes with the focus.
TEST_F(CPanelFormTest, APressOnAGridFieldPutsTheCaretWhereItWasPressed)
{
    IGPWidgetSeat* picture = StartWithPictureSelected();
    ASSERT_NE(picture, nullptr);
    CPanelFormProp grid(&FormTree(), nullptr);
    ASSERT_NE(grid.Build(gui), nullptr);
    grid.OnNodeSelected(picture);
    GridKit kit;
    kit.SetUp();
    ASSERT_NE(kit.Seat(grid.GetControl(), CGPRect{0, 0, 300, 200}), nullptr);
    EXPECT_EQ(kit.CaretBars(), std::set<std::string>{}) << "no field has the focus";
    CGPRect name;
    CGPRect id;
    WidgetFromControl(grid.GetControl()->FindControl("pname", nullptr, false))
        ->GetRectInWindow(nullptr, &name);
    WidgetFromControl(grid.GetControl()->FindControl("pid", nullptr, false))->GetRectInWindow(nullptr, &id);
    ASSERT_FALSE(name.IsEmpty());
    ASSERT_FALSE(id.IsEmpty());
    const int32_t middle = (name.top + name.bottom) / 2;
    // The spy surface measures 7 pixels a letter.
    const int32_t afterText = name.left + 3 * 7;
    const struct
    {
        const char* name;
        CGPPoint press;
        int32_t caret;
        const char* typed;
    } kPresses[] = {
        {"right of the text", {name.right - 3, middle}, afterText, "picTitle"},
        {"on the first letter's left half", {name.left + 1, middle}, name.left, "Titlepic"},
    };
    for (const auto& press : kPresses) {
        SCOPED_TRACE(press.name);
        FbSetText(grid.GetControl()->FindControl("pname", nullptr, false), "pic");
        kit.Click(press.press);
        EXPECT_EQ(kit.CaretBars(), std::set<std::string>{GridKit::BarText(
                                       CGPRect(press.caret, name.top, press.caret + 1, name.bottom))});
        kit.Type("Title");
        EXPECT_EQ(grid.GetShownText("pname"), press.typed);
    }
    kit.Click(CGPPoint(id.left + 1, (id.top + id.bottom) / 2));
    EXPECT_EQ(kit.CaretBars(),
              std::set<std::string>{GridKit::BarText(CGPRect(id.left, id.top, id.left + 1, id.bottom))})
        << "the caret went with the focus";
    kit.Close();
}

// The name field's focuser raises its lost focus from the field it wraps: the field is
// found as the control the page's handler was added to, and its text is committed.
TEST_F(CPanelFormTest, AGridFieldLosingTheFocusCommitsItsText)
{
    IGPWidgetSeat* picture = StartWithPictureSelected();
    ASSERT_NE(picture, nullptr);
    CPanelFormProp& grid = *Page()->GetProp();
    IQuiControl* field = grid.GetControl()->FindControlById(CPanelFormProp::kIdFieldName, 0);
    ASSERT_NE(field, nullptr);
    IQuiControl* edit = field->FindControl("pname", nullptr, false);
    ASSERT_NE(edit, nullptr);
    const struct
    {
        const char* name;
        IQuiControl* sender;
        IQuiControl* registrar;
        const char* typed;
        bool handled;
        const char* saved;
    } kLosses[] = {
        {"from the wrapped field", edit, field, "Title", true, "Title"},
        {"from the focuser", field, nullptr, "Other", true, "Other"},
        {"from no field", edit, nullptr, "Lost", false, "Other"},
    };
    for (const auto& loss : kLosses) {
        SCOPED_TRACE(loss.name);
        FbSetText(edit, loss.typed);
        QuiEventRecord record{gui, 0, loss.sender, loss.registrar, 0};
        EXPECT_EQ(Page()->OnLostFocus(0, &record, nullptr), loss.handled);
        EXPECT_STREQ(InSeat(NodeSeat(picture))->GetName(), loss.saved);
    }
}

TEST_F(CPanelFormTest, AFormThatCannotBeWrittenStaysAsItWasAndIsSavedAtTheNextHide)
{
    Start();
    IGPWidgetSeat* form = NewForm();
    const std::string body = FilePath(IdOf(form), kFormBodySuffix);
    Choose(form);
    Drop("box", {FormTree().GetBodyNode()}, "saved");
    Leave();
    const std::string before = ReadFileBytes(body);
    ASSERT_FALSE(before.empty());
    struct Case
    {
        const char* name;
        int failingOpen; // the open that fails: 1 the caption file's write probe
    };
    constexpr Case kCases[] = {
        {"caption file read-only", 1},
        {"body file read-only", 3},
        {"data folder read-only", 2},
    };
    for (const Case& row : kCases) {
        SCOPED_TRACE(row.name);
        Choose(form);
        const int failed = Page()->GetFailedSaves();
        Drop("box", {FormTree().GetBodyNode()}, "changed");
        FormBuilderTestPlatform().files.FailNth(FileOperation::Open, row.failingOpen);
        Leave();
        EXPECT_TRUE(FormBuilderTestPlatform().files.HasFailed());
        FormBuilderTestPlatform().files.FailNth(FileOperation::Open, 0);
        EXPECT_EQ(ReadFileBytes(body), before);
        EXPECT_FALSE(FileExists(body + ".bak"));
        EXPECT_FALSE(FileExists(body + ".tmp"));
        EXPECT_EQ(Page()->GetFailedSaves(), failed + 1);
        EXPECT_TRUE(FormTree().IsChanged());
    }
    Choose(form);
    Leave();
    EXPECT_FALSE(FormTree().IsChanged());
    EXPECT_NE(ReadFileBytes(body), before);
    EXPECT_EQ(ReadFileBytes(body + ".bak"), before);
}

TEST_F(CPanelFormTest, SaveAsWritesTheTwoFilesAtTheChosenPathAndCancelWritesNothing)
{
    Start();
    IGPWidgetSeat* form = NewForm();
    Choose(form);
    Drop("box", {FormTree().GetBodyNode()}, "copied");
    Leave();
    Choose(form);
    CPanelForm& page = *Page();
    QuiEventRecord record{gui, 0, nullptr, nullptr, 0};
    EXPECT_TRUE(page.OnClick(CPanelForm::kIdSaveAs, &record, nullptr));
    ASSERT_NE(page.GetSaveDialog(), nullptr);
    page.OnCancel(nullptr, reinterpret_cast<void*>(CPanelForm::kSaveAsUser));
    EXPECT_FALSE(FileExists(m_folder / "copy.body"));

    RefPtr<CLQStringArray> paths = FormPaths();
    paths->Add((m_folder / "copy").c_str());
    page.OnFilesSelected(paths.Get(), nullptr, reinterpret_cast<void*>(CPanelForm::kSaveAsUser));
    EXPECT_EQ(ReadFileBytes(m_folder / "copy.body"), ReadFileBytes(FilePath(IdOf(form), kFormBodySuffix)));
    EXPECT_EQ(ReadFileBytes(m_folder / "copy.caption"),
              ReadFileBytes(FilePath(IdOf(form), kFormCaptionSuffix)));
    // Another user value, or no path, writes nothing.
    RefPtr<CLQStringArray> other = FormPaths();
    other->Add((m_folder / "other").c_str());
    page.OnFilesSelected(other.Get(), nullptr, nullptr);
    page.OnFilesSelected(FormPaths().Get(), nullptr, reinterpret_cast<void*>(CPanelForm::kSaveAsUser));
    EXPECT_FALSE(FileExists(m_folder / "other.body"));
}

TEST_F(CPanelFormTest, ALoadRebuildsTheTreeFromTheLoadedControlsAndDropsLandOnThem)
{
    Start();
    IGPWidgetSeat* a = NewForm();
    IGPWidgetSeat* b = NewForm();
    Choose(a);
    IGPWidgetSeat* body = FormTree().GetBodyNode();
    Drop("box", {body}, "box of a");
    Drop("picture", {nullptr, body, nullptr}, "named");
    Leave();
    Choose(b);
    Drop("box", {body}, "box of b");
    Drop("button", {nullptr, body, nullptr});
    Drop("button", {nullptr, body, nullptr});
    Drop("splitter", {nullptr, body, nullptr});
    Choose(a);
    IQuiControl* box = InSeat(BodySeat());
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->GetName(), "box of a");
    EXPECT_EQ(FormTree().GetNodeData(body)->name, "box of a");
    // The toolkit names a box's kind in its id: the root shows the box tool's icon.
    ASSERT_NE(FormTree().GetNodeData(body)->icon, nullptr);
    EXPECT_STREQ(FormTree().GetNodeData(body)->icon->GetName(), "tools/box.png");
    std::vector<IGPWidgetSeat*> children = FormTree().GetChildNodes(body);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(FormTree().GetNodeData(children[0])->name, "named");
    EXPECT_EQ(InSeat(NodeSeat(children[0])), BoxItem(box, 0));

    Drop("button", {nullptr, body, children[0]}, "after it");
    EXPECT_STREQ(BoxItem(box, 1)->GetName(), "after it");
    EXPECT_EQ(FormTree().GetChildNodes(body).size(), 2u);
}

// A loaded form's rows show their expanders where the dropped rows showed them: on each
// container's row, whether it holds children or not, and on no other row.
TEST_F(CPanelFormTest, ALoadedFormsRowsShowTheirExpandersAsTheDroppedRowsDid)
{
    Start();
    IGPWidgetSeat* a = NewForm();
    IGPWidgetSeat* b = NewForm();
    Choose(a);
    IGPWidgetSeat* body = FormTree().GetBodyNode();
    Drop("box", {body}, "outer");
    const char* kKinds[] = {"box", "table", "static", "wordbox", "slider"};
    for (const char* kind : kKinds)
        Drop(kind, {nullptr, nullptr, body});
    const auto expanders = [&] {
        std::vector<int> shown;
        for (IGPWidgetSeat* node : FormTree().GetChildNodes(body)) {
            IQuiControl* changer = gui->SeatFindControl(node, "changer", nullptr, false);
            shown.push_back(changer != nullptr ? FbGetVisibility(changer->GetSeat()) : -1);
        }
        return shown;
    };
    const std::vector<int> dropped = expanders();
    // Visibility 0 shows the expander, 1 hides it.
    EXPECT_EQ(dropped, (std::vector<int>{0, 0, 1, 1, 0}));
    Leave();
    Choose(b);
    Choose(a);
    EXPECT_EQ(expanders(), dropped);
}

TEST_F(CPanelFormTest, DropsOfForeignDataMakeNothingButMarkTheFormChanged)
{
    Start();
    Choose(NewForm());
    IGPWidgetSeat* body = FormTree().GetBodyNode();
    struct Case
    {
        const char* name;
        std::vector<std::string> texts;
    };
    const Case kCases[] = {
        {"no texts", {}},
        {"a caption only", {"caption"}},
        {"a foreign kind", {"caption", "no_such_kind"}},
        {"a kind of 10 kB", {"caption", std::string(10240, 'k')}},
    };
    for (const Case& row : kCases) {
        SCOPED_TRACE(row.name);
        FormTree().SetChanged(false);
        RefPtr<CLQBDDragData> drag = MakeRef<CLQBDDragData>(0u);
        for (const std::string& text : row.texts)
            drag->AddText(text.c_str(), BDTextKind::Multibyte);
        DropData(drag.Get(), {body}, false);
        DropData(nullptr, {body}, false);
        EXPECT_EQ(InSeat(BodySeat()), nullptr);
        EXPECT_TRUE(FormTree().GetChildNodes(body).empty());
        EXPECT_TRUE(FormTree().IsChanged());
    }
}

TEST_F(CPanelFormTest, TwoHundredControlsInOneBoxAreSavedAndLoadedBack)
{
    Start();
    IGPWidgetSeat* form = NewForm();
    IGPWidgetSeat* other = NewForm();
    Choose(form);
    IGPWidgetSeat* body = FormTree().GetBodyNode();
    Drop("box", {body});
    for (int index = 0; index < 200; ++index)
        Drop("button", {nullptr, body, nullptr}, ("b" + std::to_string(index)).c_str());
    EXPECT_EQ(FormTree().GetChildNodes(body).size(), 200u);
    Choose(other);
    Choose(form);
    std::vector<IGPWidgetSeat*> children = FormTree().GetChildNodes(body);
    ASSERT_EQ(children.size(), 200u);
    EXPECT_EQ(FormTree().GetNodeData(children.front())->name, "b199");
    EXPECT_EQ(FormTree().GetNodeData(children.back())->name, "b0");
}

// Files cut short, empty or of another form load what they can; leaving without a change
// writes nothing, so the files stay as they were.
TEST_F(CPanelFormTest, DamagedFormFilesLoadWithoutHarmAndAreNotRewritten)
{
    Start();
    IGPWidgetSeat* source = NewForm();
    Choose(source);
    IGPWidgetSeat* body = FormTree().GetBodyNode();
    Drop("box", {body});
    Drop("splitter", {nullptr, body, nullptr});
    Drop("button", {nullptr, body, nullptr});
    Drop("picture", {FormTree().GetCaptionNode()});
    Leave();
    const std::string whole = ReadFileBytes(FilePath(IdOf(source), kFormBodySuffix));
    ASSERT_GT(whole.size(), 64u);
    std::vector<std::string> damaged = {"", ReadFileBytes(FilePath(IdOf(source), kFormCaptionSuffix))};
    for (size_t length = 64; length < whole.size(); length += 64)
        damaged.push_back(whole.substr(0, length));
    for (size_t index = 0; index < damaged.size(); ++index) {
        SCOPED_TRACE("damaged body " + std::to_string(index));
        IGPWidgetSeat* form = NewForm();
        const std::string path = FilePath(IdOf(form), kFormBodySuffix);
        WriteFileBytes(path, damaged[index]);
        WriteFileBytes(FilePath(IdOf(form), kFormCaptionSuffix), damaged[index]);
        Choose(form);
        EXPECT_FALSE(FormTree().IsChanged());
        Leave();
        EXPECT_EQ(ReadFileBytes(path), damaged[index]);
        EXPECT_FALSE(FileExists(path + ".bak"));
    }
}

TEST_F(CPanelFormTest, ClosingTheMainWindowSavesTheChangedForm)
{
    Start();
    IGPWidgetSeat* form = NewForm();
    Choose(form);
    Drop("box", {FormTree().GetBodyNode()}, "kept at close");
    m_window->OnWillClose(nullptr, 0);
    EXPECT_FALSE(FormTree().IsChanged());
    EXPECT_NE(ReadFileBytes(FilePath(IdOf(form), kFormBodySuffix)).find("kept at close"), std::string::npos);
    EXPECT_TRUE(FileExists(FilePath(IdOf(form), kFormCaptionSuffix)));
}

TEST_F(CPanelFormTest, OpenFormFileNamesOnlyFormIdsAndRotatesWhenAskedTo)
{
    Start();
    IGPWidgetSeat* form = NewForm();
    Choose(form);
    CPanelForm& page = *Page();
    const std::string body = FilePath(IdOf(form), kFormBodySuffix);
    EXPECT_FALSE(page.OpenFormFile(kFormBodySuffix, "rb", nullptr, nullptr));
    WriteFileBytes(body, "first");
    RefPtr<ICOFile> opened = page.OpenFormFile(kFormBodySuffix, "rb", nullptr, nullptr);
    ASSERT_TRUE(opened);
    EXPECT_STREQ(opened->GetPath(), body.c_str());
    opened->Close(nullptr, COCloseAction::Keep);
    RefPtr<ICOFile> rotated = page.OpenFormFile(kFormBodySuffix, "wb", IdOf(form).c_str(), ".bak");
    ASSERT_TRUE(rotated);
    rotated->Close(nullptr, COCloseAction::Keep);
    EXPECT_EQ(ReadFileBytes(body + ".bak"), "first");
    for (const char* name : {"..", "C:x", "../../outside/of/data/x", "id------------------1/"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(page.OpenFormFile(kFormBodySuffix, "wb", name, ".bak"));
    }
    EXPECT_FALSE(FileExists(m_folder / "...body"));
}

struct SaveCut
{
    const char* change; // the change the process is killed before, as the save logs it
    bool newest;        // the load shows the form being saved (else the one before)
    bool recovered;     // the load finished the save and says so
};

// A save cut by a kill before each of its changes in turn: the next load shows the newest
// whole save, never an empty form, and finishes a save that got as far as placing its files
// without pushing the previous form down the backups twice.
TEST_F(CPanelFormTest, ASaveKilledBeforeAnyOfItsChangesLoadsTheNewestWholeForm)
{
    Start();
    IGPWidgetSeat* form = nullptr;
    IGPWidgetSeat* newer = TwoFormsTheSecondDesigned(&form);
    Choose(form);
    Drop("box", {FormTree().GetBodyNode()}, "older body");
    Drop("button", {FormTree().GetCaptionNode()}, "older caption");
    Leave();
    const std::string caption = FilePath(IdOf(form), kFormCaptionSuffix);
    const std::string body = FilePath(IdOf(form), kFormBodySuffix);
    const std::string olderCaption = ReadFileBytes(caption);
    const std::string olderBody = ReadFileBytes(body);
    ASSERT_FALSE(olderBody.empty());
    const SaveCut kCuts[] = {
        {"open .caption.part", false, false},
        {"rename .caption.part", false, false},
        {"open .body.part", false, false},
        {"rename .body.part", false, false},
        {"open .caption.rot", true, true},
        {"copy .caption", true, true},
        {"delete .caption", true, true},
        {"rename .caption.tmp", true, true},
        {"delete .caption.rot", true, true},
        {"open .body.rot", true, true},
        {"copy .body", true, true},
        {"delete .body", true, true},
        {"rename .body.tmp", true, true},
        {"delete .body.rot", true, false},
        {"(no cut)", true, false},
    };
    for (size_t index = 0; index < std::size(kCuts); ++index) {
        const SaveCut& cut = kCuts[index];
        SCOPED_TRACE(cut.change);
        for (const std::string& path : {caption, body}) {
            for (const char* leftover : {".tmp", ".part", ".rot", ".bak", ".bak1"})
                std::remove((path + leftover).c_str());
        }
        WriteFileBytes(caption, olderCaption);
        WriteFileBytes(body, olderBody);
        // The page shows the newer form, saved under the first one's paths by a process
        // killed before the change.
        Choose(newer);
        CutFileSystem files(&FormBuilderTestPlatform().files, m_folder.Path());
        files.cutAt = static_cast<int>(index) + 1;
        const FormFileWrite writes[] = {{CaptionSeat(), caption}, {BodySeat(), body}};
        const bool saved = WriteFormFiles(gui, &files, writes, 2);
        EXPECT_EQ(saved, std::string(cut.change) == "(no cut)");
        ASSERT_GE(files.log.size(), std::min<size_t>(index + 1, std::size(kCuts) - 1));
        if (index + 1 < std::size(kCuts))
            EXPECT_EQ(files.log[index], cut.change) << "the changes of a save, in order";
        else
            EXPECT_EQ(files.log.size(), std::size(kCuts) - 1);

        Choose(form);
        IQuiControl* shownBody = InSeat(BodySeat());
        IQuiControl* shownCaption = InSeat(CaptionSeat());
        ASSERT_NE(shownBody, nullptr) << "never an empty form";
        ASSERT_NE(shownCaption, nullptr);
        EXPECT_STREQ(shownBody->GetName(), cut.newest ? "newest body" : "older body");
        EXPECT_STREQ(shownCaption->GetName(), cut.newest ? "newest caption" : "older caption");
        EXPECT_EQ(Page()->IsRecovered(), cut.recovered);
        IQuiControl* status = Page()->GetBody()->FindControl(CPanelForm::kStatusName, nullptr, false);
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(FbGetText(status), cut.recovered ? "IDS_FORM_RECOVERED" : "");
        EXPECT_FALSE(FormTree().IsChanged());
        if (cut.newest) {
            EXPECT_FALSE(FileExists(body + ".tmp")) << "the save was finished";
            EXPECT_FALSE(FileExists(caption + ".tmp"));
            EXPECT_EQ(ReadFileBytes(body + ".bak"), olderBody);
            EXPECT_EQ(ReadFileBytes(caption + ".bak"), olderCaption);
            EXPECT_FALSE(FileExists(body + ".bak1")) << "the older form is kept once";
        } else {
            EXPECT_EQ(ReadFileBytes(body), olderBody);
        }
        const std::string shown = ReadFileBytes(body);
        Leave();
        EXPECT_EQ(ReadFileBytes(body), shown) << "leaving without a change writes nothing";
    }
}

// The seven slots of a form file: the file, ".bak", then ".bak1" to ".bak5"; an absent slot
// reads as "(none)".
using FormSlots = std::vector<std::string>;

std::string SlotName(const std::string& path, size_t slot)
{
    return slot == 0 ? path : path + ".bak" + (slot == 1 ? std::string() : std::to_string(slot - 1));
}

FormSlots ReadSlots(const std::string& path)
{
    FormSlots slots;
    for (size_t slot = 0; slot < 7; ++slot)
        slots.push_back(FileExists(SlotName(path, slot)) ? ReadFileBytes(SlotName(path, slot)) : "(none)");
    return slots;
}

void WriteSlots(const std::string& path, const FormSlots& slots)
{
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        std::remove(SlotName(path, slot).c_str());
        if (slots[slot] != "(none)")
            WriteFileBytes(SlotName(path, slot), slots[slot]);
    }
}

// What a whole save of the newest bytes leaves: each slot pushed one down, oldest first, a
// copy skipped where its source is absent, and the newest in the file.
FormSlots AfterWholeSave(FormSlots slots, const std::string& newest)
{
    for (size_t target = slots.size() - 1; target >= 1; --target) {
        if (slots[target - 1] != "(none)")
            slots[target] = slots[target - 1];
    }
    slots[0] = newest;
    return slots;
}

// A save over forms with their five older copies, killed before each of its changes in turn,
// each copy of the backup rotations included, then loaded: each file's seven slots hold what a
// whole save leaves once the placing began, what was there before it when the kill fell in the
// writing, and never one generation twice in place of another. The caption is saved unchanged
// over copies of itself, as an edit of the body leaves it, so equal neighbours are there from
// the start.
TEST_F(CPanelFormTest, ASaveCutAtAnyStepKeepsEveryBackupGeneration)
{
    Start();
    IGPWidgetSeat* form = nullptr;
    IGPWidgetSeat* newer = TwoFormsTheSecondDesigned(&form);
    Choose(form);
    Choose(newer);
    const std::string newestCaption = ReadFileBytes(FilePath(IdOf(newer), kFormCaptionSuffix));
    const std::string newestBody = ReadFileBytes(FilePath(IdOf(newer), kFormBodySuffix));
    ASSERT_FALSE(newestBody.empty());
    const std::string caption = FilePath(IdOf(form), kFormCaptionSuffix);
    const std::string body = FilePath(IdOf(form), kFormBodySuffix);
    const FormSlots olderCaption = {newestCaption, newestCaption, "caption 2", "caption 2",
                                    "(none)",      "caption 5",   "(none)"};
    const FormSlots olderBody = {"body 0", "body 1", "body 2", "body 3", "body 4", "body 5", "body 6"};
    const FormSlots wholeCaption = AfterWholeSave(olderCaption, newestCaption);
    const FormSlots wholeBody = AfterWholeSave(olderBody, newestBody);
    const FormFileWrite writes[] = {{CaptionSeat(), caption}, {BodySeat(), body}};

    auto reset = [&] {
        for (const std::string& path : {caption, body}) {
            for (const char* leftover : {".tmp", ".part", ".rot"})
                std::remove((path + leftover).c_str());
        }
        WriteSlots(caption, olderCaption);
        WriteSlots(body, olderBody);
    };

    // The changes of a whole save, counted: the writing of the two temporaries, then the
    // placing.
    reset();
    CutFileSystem whole(&FormBuilderTestPlatform().files, m_folder.Path());
    ASSERT_TRUE(WriteFormFiles(gui, &whole, writes, 2));
    EXPECT_EQ(ReadSlots(caption), wholeCaption);
    EXPECT_EQ(ReadSlots(body), wholeBody);
    const std::vector<std::string> changes = whole.log;
    const auto writing = [](const std::string& change) { return change.find(".part") != std::string::npos; };
    const size_t placingFrom =
        static_cast<size_t>(std::find_if_not(changes.begin(), changes.end(), writing) - changes.begin());
    ASSERT_EQ(placingFrom, 4u) << "two temporaries, each opened and renamed";
    ASSERT_GE(std::count_if(changes.begin(), changes.end(),
                            [](const std::string& change) { return change.rfind("copy", 0) == 0; }),
              11)
        << "every copy of the two rotations is a change of its own";

    for (size_t cut = 1; cut <= changes.size(); ++cut) {
        SCOPED_TRACE("killed before change " + std::to_string(cut) + ", " + changes[cut - 1]);
        reset();
        CutFileSystem files(&FormBuilderTestPlatform().files, m_folder.Path());
        files.cutAt = static_cast<int>(cut);
        EXPECT_FALSE(WriteFormFiles(gui, &files, writes, 2));
        // The next load finishes what the kill left.
        Choose(form);
        const bool placing = cut - 1 >= placingFrom;
        EXPECT_EQ(ReadSlots(caption), placing ? wholeCaption : olderCaption);
        EXPECT_EQ(ReadSlots(body), placing ? wholeBody : olderBody);
        EXPECT_FALSE(FileExists(body + ".tmp"));
        Choose(newer);
    }
}

// A ".tmp" older than its form file is left from before the last save: it is not read.
TEST_F(CPanelFormTest, OnlyAWholeSetOfTemporariesNotOlderThanTheFormIsTaken)
{
    Start();
    IGPWidgetSeat* form = NewForm();
    Choose(form);
    Drop("box", {FormTree().GetBodyNode()}, "saved");
    Leave();
    const std::string caption = FilePath(IdOf(form), kFormCaptionSuffix);
    const std::string body = FilePath(IdOf(form), kFormBodySuffix);
    ICOFileSystem& files = FormBuilderTestPlatform().files;
    const std::string paths[] = {caption, body};
    struct Case
    {
        const char* name;
        bool captionTemporary;
        bool bodyTemporary;
        bool chosen;
    };
    const Case kCases[] = {
        {"none", false, false, false},
        {"the caption's only: the writing was cut", true, false, false},
        {"the body's only: the caption was placed", false, true, true},
        {"both", true, true, true},
    };
    for (const Case& row : kCases) {
        SCOPED_TRACE(row.name);
        std::remove((caption + ".tmp").c_str());
        std::remove((body + ".tmp").c_str());
        if (row.captionTemporary)
            WriteFileBytes(caption + ".tmp", "c");
        if (row.bodyTemporary)
            WriteFileBytes(body + ".tmp", "b");
        bool fromTemporary = true;
        const std::vector<std::string> sources = ChooseFormSources(&files, paths, 2, &fromTemporary);
        EXPECT_EQ(fromTemporary, row.chosen);
        EXPECT_EQ(sources[0], caption + (row.chosen && row.captionTemporary ? ".tmp" : ""));
        EXPECT_EQ(sources[1], body + (row.chosen && row.bodyTemporary ? ".tmp" : ""));
    }
}

// "Save as" writes the form at the chosen path; "Open" finds it there by either of its files
// (or the name it was saved as) and shows it in the page in place of the shown form, which
// keeps it when the page is left.
TEST_F(CPanelFormTest, AFormSavedAsOpensAgainInPlaceOfTheShownOne)
{
    Start();
    IGPWidgetSeat* source = NewForm();
    IGPWidgetSeat* target = NewForm();
    Choose(source);
    Drop("box", {FormTree().GetBodyNode()}, "saved as");
    Drop("button", {FormTree().GetCaptionNode()}, "caption saved as");
    CPanelForm& page = *Page();
    QuiEventRecord record{gui, 0, nullptr, nullptr, 0};
    EXPECT_TRUE(page.OnClick(CPanelForm::kIdSaveAs, &record, nullptr));
    ASSERT_NE(page.GetSaveDialog(), nullptr);
    EXPECT_TRUE(page.GetSaveDialog()->GetPanel().IsSave());
    RefPtr<CLQStringArray> saved = FormPaths();
    saved->Add((m_folder / "copy").c_str());
    page.OnFilesSelected(saved.Get(), nullptr, reinterpret_cast<void*>(CPanelForm::kSaveAsUser));
    ASSERT_TRUE(FileExists(m_folder / "copy.body"));
    for (const char* chosen : {"copy.caption", "copy.body", "copy"}) {
        SCOPED_TRACE(chosen);
        // Through the source, so that the target is loaded again from its (removed) files.
        Choose(source);
        Choose(target);
        EXPECT_EQ(InSeat(BodySeat()), nullptr);
        EXPECT_TRUE(page.OnClick(CPanelForm::kIdOpen, &record, nullptr));
        ASSERT_NE(page.GetOpenDialog(), nullptr);
        EXPECT_FALSE(page.GetOpenDialog()->GetPanel().IsSave());
        RefPtr<CLQStringArray> opened = FormPaths();
        opened->Add((m_folder / chosen).c_str());
        page.OnFilesSelected(opened.Get(), nullptr, reinterpret_cast<void*>(CPanelForm::kOpenUser));
        ASSERT_NE(InSeat(BodySeat()), nullptr);
        EXPECT_STREQ(InSeat(BodySeat())->GetName(), "saved as");
        ASSERT_NE(InSeat(CaptionSeat()), nullptr);
        EXPECT_STREQ(InSeat(CaptionSeat())->GetName(), "caption saved as");
        EXPECT_EQ(FormTree().GetNodeData(FormTree().GetBodyNode())->name, "saved as");
        EXPECT_TRUE(FormTree().IsChanged());
        Leave();
        EXPECT_EQ(ReadFileBytes(FilePath(IdOf(target), kFormBodySuffix)),
                  ReadFileBytes(m_folder / "copy.body"));
        std::remove(FilePath(IdOf(target), kFormBodySuffix).c_str());
        std::remove(FilePath(IdOf(target), kFormCaptionSuffix).c_str());
        std::remove((FilePath(IdOf(target), kFormBodySuffix) + ".bak").c_str());
        std::remove((FilePath(IdOf(target), kFormCaptionSuffix) + ".bak").c_str());
    }
    // A path that holds no form, or another user value, opens nothing.
    Choose(source);
    Choose(target);
    RefPtr<CLQStringArray> missing = FormPaths();
    missing->Add((m_folder / "missing.body").c_str());
    page.OnFilesSelected(missing.Get(), nullptr, reinterpret_cast<void*>(CPanelForm::kOpenUser));
    page.OnFilesSelected(saved.Get(), nullptr, nullptr);
    EXPECT_EQ(InSeat(BodySeat()), nullptr);
    EXPECT_FALSE(FormTree().IsChanged());
}

} // namespace
