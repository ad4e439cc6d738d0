#include "form_builder/palette/CFormTools.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "BD/IBDDragData.h"
#include "GP/IGPBitmap.h"
#include "GP/IGPWidgetPlacer.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiChoosers.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiControlIterator.h"
#include "QUI/IQuiFlip.h"
#include "QUI/IQuiMenu.h"
#include "QUI/IQuiOpenshut.h"
#include "QUI/IQuiScrollBar.h"
#include "QUI/IQuiTaskPanel.h"
#include "common/object/MakeRef.h"
#include "form_builder/palette/ToolTable.h"
#include "form_builder/support/FormBuilderTestKit.h"
#include "gui/layouts/scrolling/CLMMoveScrollArrow.h"
#include "gui/layouts/scrolling/CLMMoveScrollBar.h"
#include "gui/layouts/scrolling/CLMMoveScroller.h"
#include "gui/painting/drag/CLQBDDragData.h"
#include "gui/toolkit/controls/ControlLinks.h"

namespace {

// The folder tree's place as the task panel's handler.
class PaletteTreeHandler final : public IQuiControlEvent
{
};

class CFormToolsTest : public FormBuilderTest
{
protected:
    void SetUp() override
    {
        FormBuilderTest::SetUp();
        m_tools = std::make_unique<CFormTools>();
        ASSERT_NE(m_tools->BuildPalette(gui, &m_treeHandler), nullptr);
    }
    void TearDown() override
    {
        m_tools.reset();
        FormBuilderTest::TearDown();
    }

    IQuiMenu* Menu(int group) { return dynamic_cast<IQuiMenu*>(m_tools->GetMenu(group)); }

    // The id of the chosen tool across all menus; -1 when none is chosen.
    int32_t ChosenId()
    {
        IGPWidgetSeat* seat = Menu(0)->GetSelectionChooser()->GetCurrent();
        auto* row = dynamic_cast<IGPWidgetPlacer*>(seat);
        return row != nullptr ? static_cast<int32_t>(row->GetWidgetId()) : -1;
    }

    PaletteTreeHandler m_treeHandler;
    std::unique_ptr<CFormTools> m_tools;
};

TEST_F(CFormToolsTest, KindCodesTellCodeAndWhetherChildrenFit)
{
    const struct
    {
        const char* kind;
        bool holdsChildren;
        int32_t code;
    } cases[] = {
        {"splitter", true, 1},  {"table", true, 2},      {"list", true, 3}, {"static", false, 0},
        {"anchoret", false, 0}, {"sitter_in", false, 0}, {"box", true, 0},  {"", true, 0},
        {nullptr, true, 0},     {"SPLITTER", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind != nullptr ? c.kind : "(null)");
        int32_t code = -7;
        EXPECT_EQ(m_tools->GetKindCode(c.kind, &code), c.holdsChildren);
        EXPECT_EQ(code, c.code);
    }
}

// The first tool's index is also what the index map answers for a name it does not hold:
// such a name gets the caption and icon of any other control, never the first tool's.
TEST_F(CFormToolsTest, ToolInfoGivesCaptionAndIconOrThoseOfAnyOtherControl)
{
    const struct
    {
        const char* kind;
        const char* caption;
        const char* icon;
    } cases[] = {
        {"gantt", "IDS_TOOL_GANTT", "tools/gantt.png"},
        {"anchoret", "IDS_TOOL_ANCHORET", "tools/anchoret.png"},
        {"ANCHORET", "IDS_TOOL_ANCHORET", "tools/anchoret.png"},
        {"addin", "IDS_TOOL_SPECIAL_ADDIN", "tools/addin.png"},
        {"nosuch", "IDS_PROPCLASS_WIDGET", "tools/control.png"},
        {"", "IDS_PROPCLASS_WIDGET", "tools/control.png"},
        {nullptr, "IDS_PROPCLASS_WIDGET", "tools/control.png"},
        {"layout", "IDS_PROPCLASS_WIDGET", "tools/control.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind != nullptr ? c.kind : "(null)");
        const char* caption = nullptr;
        IGPBitmap* icon = nullptr;
        int32_t code = -7;
        m_tools->GetToolInfo(c.kind, &code, &caption, &icon);
        EXPECT_STREQ(caption, c.caption);
        ASSERT_NE(icon, nullptr);
        EXPECT_STREQ(icon->GetName(), c.icon);
    }
}

// A form opened before the palette was ever shown still names and pictures its controls, and
// the palette made later shows the icons already read.
TEST_F(CFormToolsTest, ToolInfoComesBeforeThePaletteAndServesIt)
{
    CFormTools unbuilt;
    unbuilt.SetGui(gui);
    const char* caption = nullptr;
    IGPBitmap* icon = nullptr;
    int32_t code = -7;
    unbuilt.GetToolInfo("shape", &code, &caption, &icon);
    EXPECT_STREQ(caption, "IDS_TOOL_SHAPE");
    ASSERT_NE(icon, nullptr);
    EXPECT_STREQ(icon->GetName(), "tools/shape.png");
    EXPECT_EQ(unbuilt.GetPalette(), nullptr);
    ASSERT_NE(unbuilt.BuildPalette(gui, &m_treeHandler), nullptr);
    IGPBitmap* again = nullptr;
    unbuilt.GetToolInfo("shape", nullptr, nullptr, &again);
    EXPECT_EQ(again, icon);
}

TEST_F(CFormToolsTest, ThePaletteOpensTheFirstGroupWithItsFirstToolChosen)
{
    auto* panel = dynamic_cast<IQuiTaskPanel*>(m_tools->GetTaskPanel());
    ASSERT_NE(panel, nullptr);
    int total = 0;
    for (int group = 0; group < kToolGroupCount; ++group) {
        SCOPED_TRACE(group);
        ASSERT_NE(Menu(group), nullptr);
        EXPECT_EQ(Menu(group)->GetItemCount(), kToolGroups[group].toolCount);
        total += Menu(group)->GetItemCount();
        IQuiControl* holder = Menu(group) != nullptr ? m_tools->GetMenu(group)->GetParent() : nullptr;
        auto* section = dynamic_cast<IQuiOpenshut*>(holder != nullptr ? holder->GetParent() : nullptr);
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->IsOpen(), group == 0);
    }
    EXPECT_EQ(total, kToolCount);
    EXPECT_EQ(ChosenId(), 20000);
}

// The first flip below the control, depth first; null when there is none.
IQuiFlip* FirstFlipBelow(IQuiControl* control)
{
    IQuiControlIterator* children = control != nullptr ? control->CreateChildIterator(0) : nullptr;
    if (children == nullptr)
        return nullptr;
    IQuiFlip* found = nullptr;
    for (children->Begin(); found == nullptr && !children->IsAtEnd(); children->Next()) {
        IQuiControl* child = children->GetCurrent();
        found = dynamic_cast<IQuiFlip*>(child);
        if (found == nullptr)
            found = FirstFlipBelow(child);
    }
    children->Destroy();
    return found;
}

int32_t CurrentPage(IQuiFlip* flip)
{
    int32_t count = 0;
    int32_t current = -1;
    if (flip != nullptr)
        flip->QueryPages(&count, &current);
    return current;
}

// A group's header is the look of its section's head button, which stays in the head seat to
// take the press (the Wine test presses it), and the header's sign shows the minus (page 0)
// while the group is open, the plus (page 1) while it is shut.
TEST_F(CFormToolsTest, AGroupHeaderIsTheHeadButtonAndItsSignFollowsTheOpenState)
{
    auto* panel = dynamic_cast<IQuiTaskPanel*>(m_tools->GetTaskPanel());
    ASSERT_NE(panel, nullptr);
    for (int group = 0; group < kToolGroupCount; ++group) {
        SCOPED_TRACE(group);
        IQuiControl* holder = m_tools->GetMenu(group)->GetParent();
        auto* section = dynamic_cast<IQuiOpenshut*>(holder != nullptr ? holder->GetParent() : nullptr);
        ASSERT_NE(section, nullptr);
        IQuiControl* head = section->GetHeadControl();
        ASSERT_NE(head, nullptr) << "the header took the head button's place";
        EXPECT_EQ(gui->GetSeatControl(section->GetHeadSeat()), head);
        IQuiFlip* sign = FirstFlipBelow(head);
        ASSERT_NE(sign, nullptr);
        const bool openAtStart = group == 0;
        EXPECT_EQ(CurrentPage(sign), openAtStart ? 0 : 1);
        for (bool open : {!openAtStart, openAtStart}) {
            section->SetOpen(open);
            EXPECT_EQ(section->IsOpen(), open);
            EXPECT_EQ(CurrentPage(sign), open ? 0 : 1);
        }
    }
}

// The kit's window root with its clock, which runs the sections' opening.
class PaletteKit final : public DesignerWindowKit
{
public:
    using ControlKitTest::Tick;
};

// The palette seated in the kit at the rectangle with every group opened, past any opening
// the sections play; false when it could not be seated.
bool SeatWithEveryGroupOpen(CFormTools& tools, PaletteKit& kit, const CGPRect& pane)
{
    kit.SetUp();
    if (kit.Seat(tools.GetPalette(), pane) == nullptr)
        return false;
    for (int group = 0; group < kToolGroupCount; ++group) {
        IQuiControl* holder = tools.GetMenu(group)->GetParent();
        if (auto* section = dynamic_cast<IQuiOpenshut*>(holder != nullptr ? holder->GetParent() : nullptr))
            section->SetOpen(true);
    }
    kit.Redraw();
    for (uint64_t now = 1000; now <= 20000; now += 100) {
        kit.Tick(now);
        kit.Redraw();
    }
    return true;
}

// The open groups run past a short pane: the bar beside them is bound to their scroller, so
// its forward arrow moves them up, down to the last group.
TEST_F(CFormToolsTest, TheBarScrollsGroupsTallerThanThePane)
{
    const CGPRect kPane{0, 0, 243, 300};
    PaletteKit kit;
    ASSERT_TRUE(SeatWithEveryGroupOpen(*m_tools, kit, kPane));
    IQuiControl* bar = nullptr;
    IQuiControlIterator* children = m_tools->GetPalette()->CreateChildIterator(0);
    ASSERT_NE(children, nullptr);
    for (children->Begin(); !children->IsAtEnd(); children->Next()) {
        if (dynamic_cast<IQuiScrollBar*>(children->GetCurrent()) != nullptr)
            bar = children->GetCurrent();
    }
    children->Destroy();
    auto* bars = dynamic_cast<CLMMoveScrollBar*>(WidgetFromControl(bar));
    ASSERT_NE(bars, nullptr);
    ASSERT_NE(bars->GetArrow(2), nullptr);
    auto* scroller = dynamic_cast<CLMMoveScroller*>(WidgetFromControl(m_tools->GetTaskPanel()->GetParent()));
    ASSERT_NE(scroller, nullptr);

    // With every group open the groups run past the pane's foot by far.
    ASSERT_GT(scroller->GetRange(1), 1000);
    EXPECT_FLOAT_EQ(scroller->GetPosition(1), 0.0f);
    bars->GetArrow(2)->StepOnce();
    EXPECT_GT(scroller->GetPosition(1), 0.0f) << "the bar's arrow moves the groups";
    for (int step = 0; step < 1000 && scroller->GetPosition(1) < scroller->GetRange(1); ++step)
        bars->GetArrow(2)->StepOnce();
    EXPECT_FLOAT_EQ(scroller->GetPosition(1), static_cast<float>(scroller->GetRange(1)))
        << "down to the last";
    kit.Close();
}

// Every group open and laid out: each menu's first column, the icons', is 22 pixels wide,
// from the menu's left margin of 13, whatever its icons measure.
TEST_F(CFormToolsTest, EachMenusIconColumnIsLaidOut22PixelsWide)
{
    PaletteKit kit;
    ASSERT_TRUE(SeatWithEveryGroupOpen(*m_tools, kit, CGPRect{0, 0, 243, 3000}));
    for (int group = 0; group < kToolGroupCount; ++group) {
        SCOPED_TRACE("group " + std::to_string(group + 1));
        auto* column = dynamic_cast<IGPWidgetPlacer*>(Menu(group)->GetIconColumn());
        ASSERT_NE(column, nullptr);
        CGPRect rect{-1, -1, -1, -1};
        column->GetRectInWindow(nullptr, &rect);
        EXPECT_EQ(rect.Width(), 22);
        CGPRect menu{-1, -1, -1, -1};
        WidgetFromControl(m_tools->GetMenu(group))->GetRectInWindow(nullptr, &menu);
        EXPECT_EQ(rect.left, menu.left + 13);
    }
    kit.Close();
}

TEST_F(CFormToolsTest, AClickChoosesTheToolInItsGroup)
{
    const struct
    {
        int32_t id;
        int32_t chosen;
    } cases[] = {{20047, 20047}, {20007, 20007}, {20008, 20008},
                 {20095, 20095}, {20096, 20095}, {19999, 20095}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_FALSE(m_tools->OnClick(c.id, nullptr, nullptr));
        EXPECT_EQ(ChosenId(), c.chosen);
    }
}

TEST_F(CFormToolsTest, ADraggedToolCarriesItsCaptionKindAndIcon)
{
    RefPtr<CLQBDDragData> data = MakeRef<CLQBDDragData>(0u);
    uint16_t effects = 0;
    m_tools->BeginDrag(20047, data.Get(), &effects);
    EXPECT_EQ(effects, 3);
    ASSERT_EQ(data->GetTextCount(BDTextKind::Multibyte), 2);
    BDPosition position{};
    EXPECT_STREQ(data->GetText(BDTextKind::Multibyte, &position), "IDS_TOOL_BUTTON");
    EXPECT_STREQ(data->GetText(BDTextKind::Multibyte, &position), "button");
    EXPECT_EQ(data->GetTextCount(BDTextKind::Unicode), 0);
    ASSERT_EQ(data->GetBitmapCount(), 1);
    BDPosition bitmapPosition{};
    auto* icon = dynamic_cast<IGPBitmap*>(data->GetBitmap(&bitmapPosition));
    ASSERT_NE(icon, nullptr);
    EXPECT_STREQ(icon->GetName(), "tools/button.png");

    IGPBitmap* image = nullptr;
    bool owned = false;
    EXPECT_FALSE(m_tools->GetDragImage(nullptr, &image, &owned));
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(owned);
    EXPECT_STREQ(image->GetName(), "logo.png");
    RefPtr<IGPBitmap>::Adopt(image);

    // Ids outside the palette fill nothing, the slot past the last tool's among them.
    for (uint32_t id : {7u, 20096u, 20107u}) {
        SCOPED_TRACE(id);
        RefPtr<CLQBDDragData> none = MakeRef<CLQBDDragData>(0u);
        m_tools->BeginDrag(id, none.Get(), &effects);
        EXPECT_TRUE(none->IsEmpty());
    }
}

TEST_F(CFormToolsTest, FeedbackOverATargetShowsTheAddCursor)
{
    uintptr_t cursor = 2;
    m_tools->DragFeedback(0, 2, &cursor);
    EXPECT_EQ(cursor, 2u);
    m_tools->DragFeedback(0, 1, &cursor);
    auto* shown = reinterpret_cast<IGPBitmap*>(cursor);
    ASSERT_NE(shown, nullptr);
    EXPECT_STREQ(shown->GetName(), "pointer_add.ico");
    // The cursor held before is released when another takes its place.
    m_tools->DragFeedback(0, 1, &cursor);
    EXPECT_EQ(reinterpret_cast<IGPBitmap*>(cursor), shown);
    RefPtr<IGPBitmap>::Adopt(shown);
}

// A tool dragged out and dropped makes a control by its kind: every tool's kind makes one,
// which answers that kind as its own.
TEST_F(CFormToolsTest, EveryToolKindMakesItsControl)
{
    for (const ToolDefinition& tool : kToolDefinitions) {
        SCOPED_TRACE(tool.captionKey);
        RefPtr<IQuiControl> made =
            RefPtr<IQuiControl>::Adopt(gui->CreateControlByKind(tool.kind, "", nullptr));
        ASSERT_NE(made.Get(), nullptr) << tool.kind;
        char buffer[64] = {};
        EXPECT_STREQ(made->GetObjectId(buffer, sizeof buffer, 0), tool.kind);
    }
}

TEST(ToolTableTest, KindsAreNamedOnceAndGroupsCoverTheTools)
{
    std::set<std::string> kinds;
    for (const ToolDefinition& tool : kToolDefinitions) {
        EXPECT_NE(tool.kind[0], '\0') << tool.captionKey;
        EXPECT_TRUE(kinds.insert(tool.kind).second) << tool.kind;
    }
    int total = 0;
    for (const ToolGroupDefinition& group : kToolGroups)
        total += group.toolCount;
    EXPECT_EQ(total, kToolCount);
    std::set<std::string> coded;
    for (const KindCodeDefinition& entry : kKindCodes)
        EXPECT_TRUE(coded.insert(entry.kind).second) << entry.kind;
}

// The pictures beside the program, as the build copies the designer's resources there.
std::filesystem::path BitmapFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Resource" / "Bitmaps";
}

std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

uint32_t BigEndian(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t index = at; index < at + 4 && index < bytes.size(); ++index)
        value = value << 8 | static_cast<uint8_t>(bytes[index]);
    return value;
}

// Each tool's icon file, by the name the palette reads it with, is a 16 x 16 PNG of its own:
// no two tools share a picture, and none shows what stands for any other control. The
// pictures are written the same way each, so the same picture gives the same bytes.
TEST(ToolIconFilesTest, EachToolHasAPictureOfItsOwn)
{
    std::map<std::string, std::string> owners;
    const std::string other = FileBytes(BitmapFolder() / kOtherControl.icon);
    ASSERT_FALSE(other.empty()) << BitmapFolder() / kOtherControl.icon;
    owners[other] = kOtherControl.captionKey;
    const std::string signature = "\x89PNG\r\n\x1a\n";
    for (const ToolDefinition& tool : kToolDefinitions) {
        SCOPED_TRACE(tool.icon);
        const std::string bytes = FileBytes(BitmapFolder() / tool.icon);
        ASSERT_GT(bytes.size(), 24u) << "the file is missing or cut";
        EXPECT_EQ(bytes.substr(0, 8), signature);
        EXPECT_EQ(bytes.substr(12, 4), "IHDR");
        EXPECT_EQ(BigEndian(bytes, 16), 16u);
        EXPECT_EQ(BigEndian(bytes, 20), 16u);
        const auto [seen, added] = owners.emplace(bytes, tool.captionKey);
        EXPECT_TRUE(added) << tool.captionKey << " shows the picture of " << seen->second;
    }
}

} // namespace
