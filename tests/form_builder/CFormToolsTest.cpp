#include "form_builder/palette/CFormTools.h"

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
#include "QUI/IQuiTaskPanel.h"
#include "common/object/MakeRef.h"
#include "form_builder/palette/ToolTable.h"
#include "form_builder/support/FormBuilderTestKit.h"
#include "gui/painting/drag/CLQBDDragData.h"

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
        {"splitter", true, 1}, {"table", true, 2},      {"list", true, 3}, {"static", false, 0},
        {"blank", false, 0},   {"sitter_in", false, 0}, {"box", true, 0},  {"", true, 0},
        {nullptr, true, 0},    {"SPLITTER", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind != nullptr ? c.kind : "(null)");
        int32_t code = -7;
        EXPECT_EQ(m_tools->GetKindCode(c.kind, &code), c.holdsChildren);
        EXPECT_EQ(code, c.code);
    }
}

TEST_F(CFormToolsTest, ToolInfoGivesCaptionAndIconOrThoseOfTheFirstTool)
{
    const struct
    {
        const char* kind;
        const char* caption;
        const char* icon;
    } cases[] = {
        {"gantt", "IDS_TOOL_GANTT", "tools/gantt.ico"},
        {"nosuch", "IDS_TOOL_NULL", "tools/null.ico"},
        {"blank", "IDS_TOOL_BLANK", "tools/blank.bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const char* caption = nullptr;
        IGPBitmap* icon = nullptr;
        int32_t code = -7;
        m_tools->GetToolInfo(c.kind, &code, &caption, &icon);
        EXPECT_STREQ(caption, c.caption);
        ASSERT_NE(icon, nullptr);
        EXPECT_STREQ(icon->GetName(), c.icon);
    }
    // The edge white of the three bitmaps so marked is made transparent.
    IGPBitmap* blank = nullptr;
    m_tools->GetToolInfo("blank", nullptr, nullptr, &blank);
    EXPECT_EQ(static_cast<QcdTestBitmap*>(blank)->keys, (std::vector<std::string>{"2 ffffffff"}));
    IGPBitmap* gantt = nullptr;
    m_tools->GetToolInfo("gantt", nullptr, nullptr, &gantt);
    EXPECT_TRUE(static_cast<QcdTestBitmap*>(gantt)->keys.empty());
}

// A form opened before the palette was ever shown still names and pictures its controls, and
// the palette made later shows the icons already read, marked transparent once.
TEST_F(CFormToolsTest, ToolInfoComesBeforeThePaletteAndServesIt)
{
    CFormTools unbuilt;
    unbuilt.SetGui(gui);
    const char* caption = nullptr;
    IGPBitmap* icon = nullptr;
    int32_t code = -7;
    unbuilt.GetToolInfo("blank", &code, &caption, &icon);
    EXPECT_STREQ(caption, "IDS_TOOL_BLANK");
    ASSERT_NE(icon, nullptr);
    EXPECT_STREQ(icon->GetName(), "tools/blank.bmp");
    EXPECT_EQ(unbuilt.GetPalette(), nullptr);
    ASSERT_NE(unbuilt.BuildPalette(gui, &m_treeHandler), nullptr);
    IGPBitmap* again = nullptr;
    unbuilt.GetToolInfo("blank", nullptr, nullptr, &again);
    EXPECT_EQ(again, icon);
    EXPECT_EQ(static_cast<QcdTestBitmap*>(icon)->keys, (std::vector<std::string>{"2 ffffffff"}));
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

TEST_F(CFormToolsTest, AClickChoosesTheToolInItsGroup)
{
    const struct
    {
        int32_t id;
        int32_t chosen;
    } cases[] = {{20050, 20050}, {20009, 20009}, {20010, 20010},
                 {20103, 20103}, {20104, 20103}, {19999, 20103}};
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
    m_tools->BeginDrag(20050, data.Get(), &effects);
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
    EXPECT_STREQ(icon->GetName(), "tools/button.ico");

    IGPBitmap* image = nullptr;
    bool owned = false;
    EXPECT_FALSE(m_tools->GetDragImage(nullptr, &image, &owned));
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(owned);
    EXPECT_STREQ(image->GetName(), "logo.png");
    RefPtr<IGPBitmap>::Adopt(image);

    // Ids outside the palette fill nothing.
    RefPtr<CLQBDDragData> none = MakeRef<CLQBDDragData>(0u);
    m_tools->BeginDrag(7, none.Get(), &effects);
    EXPECT_TRUE(none->IsEmpty());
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

// "blank" is a tool whose kind the registry does not name, so it makes nothing.
TEST_F(CFormToolsTest, EveryToolKindMakesItsControl)
{
    const std::set<std::string> pending = {"blank"};
    for (const ToolDefinition& tool : kToolDefinitions) {
        SCOPED_TRACE(tool.captionKey);
        RefPtr<IQuiControl> made =
            RefPtr<IQuiControl>::Adopt(gui->CreateControlByKind(tool.kind, "", nullptr));
        const std::string kind = tool.kind;
        const bool expected = !kind.empty() && kind != "layout" && pending.count(kind) == 0;
        EXPECT_EQ(made.Get() != nullptr, expected) << kind;
    }
}

TEST(ToolTableTest, KindsAreNamedOnceAndGroupsCoverTheTools)
{
    std::set<std::string> kinds;
    int empty = 0;
    for (const ToolDefinition& tool : kToolDefinitions) {
        if (tool.kind[0] == '\0')
            ++empty;
        else
            EXPECT_TRUE(kinds.insert(tool.kind).second) << tool.kind;
    }
    EXPECT_EQ(empty, 6);
    int total = 0;
    for (const ToolGroupDefinition& group : kToolGroups)
        total += group.toolCount;
    EXPECT_EQ(total, kToolCount);
    std::set<std::string> coded;
    for (const KindCodeDefinition& entry : kKindCodes)
        EXPECT_TRUE(coded.insert(entry.kind).second) << entry.kind;
}

} // namespace
