#include <windows.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "form_builder/win32/DesignerSteps.h"
#include "form_builder/win32/FormBuilderTestHost.h"
#include "platform_win32/win32/support/HostProcess.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ScreenCapture.h"

// Named: the window tests of the folder are compiled as one unit.
namespace reopen_window_test {

using namespace designer_steps;

// Client coordinates of the 1280 x 1024 window the display gives: no export leads from a
// window handle to its controls, so the driver presses where the pages put things and finds
// rows by colour.
// Where the pointer rests for a picture: the band's empty middle, away from every row, tool
// and control of the form.
constexpr POINT kRestingPoint{900, 1003};
// The control tree: rows 26 high, the first under the body root from y 143, each level 12
// further right; a row is as wide as its icon, title and name, so a press goes to its icon.
constexpr int kTreeLeft = 248;
constexpr int kTreeRight = 430;
constexpr int kFirstChildRowTop = 143;
constexpr int kTreeRowHeight = 26;
constexpr int kFirstLevelIconX = 286;
constexpr int kLevelIndent = 12;
// Below the rows: a drop there goes into the body root's control, after its children.
constexpr POINT kBelowRows{300, 600};
// The palette: group headers 26 high from the first header's middle down; tool rows 22 high
// below an open group's header.
constexpr int kFirstHeaderMiddle = 76;
constexpr int kHeaderHeight = 26;
constexpr int kToolRowHeight = 22;
constexpr int kHeaderX = 60;
constexpr int kToolX = 40;
constexpr int kBaseGroup = 0;
constexpr int kBaseTools = 8;
constexpr int kWordboxTool = 1;
constexpr int kStaticTool = 2;
constexpr int kPictureTool = 3;
constexpr int kLayoutGroup = 2;
constexpr int kBoxTool = 0;
constexpr int kTableTool = 1;
constexpr int kCompositeGroup = 4;
constexpr int kSliderTool = 12;
// The property grid: the width's and the height's arrows, which open their lists of the 17
// modes, and the name's field, right of its text.
constexpr POINT kHeightArrow{kGridValuesRight - 6, 168};
// The by-name fields below the name's, right of their texts.
constexpr POINT kPropertyField{kGridValuesRight - 12, 280};
constexpr POINT kValueField{kGridValuesRight - 12, 303};
// The by-name value's text, from its first column on.
constexpr RECT kByNameValue{kGridValuesLeft, 294, kGridValuesRight, 314};
// The grid's value column over the width, height, id and name rows, from the values' first
// column on: the name field keeps the focus after Return in the first run, and its caret
// blinks in the column left of the text.
constexpr RECT kGridValues{kGridValuesLeft, 134, kGridValuesRight, 246};
// Positions in the lists, in mode order from "Fixed".
constexpr int kFillItem = 6;
constexpr int kSizeItem = 7;
constexpr int kNotExceedSizeItem = 9;
// Waits on the second process only stop a hang: the designer starts and closes within a
// few seconds on a loaded two-core machine under Wine, and 120 s is more than 20 times that.
constexpr DWORD kProcessHangLimitMs = 120000;

// The window's client area as it shows now, read from this process whichever process draws
// it: the designer of the second process takes no task of this one.
std::vector<uint32_t> ClientPixels(HWND window, int* width, int* height)
{
    WaitForIdle(window);
    RECT client{};
    ::GetClientRect(window, &client);
    *width = client.right;
    *height = client.bottom;
    return CaptureClient(window, client.right, client.bottom);
}

// Chooses the form: the one row in the plain row fill below the pane's band (the folder is
// chosen at start). False when none shows.
bool ClickFormRow(HWND window)
{
    MoveClientPoint(window, kRestingPoint.x, kRestingPoint.y);
    int width = 0;
    int height = 0;
    const std::vector<uint32_t> pixels = ClientPixels(window, &width, &height);
    int x = 0;
    int y = 0;
    if (!FindColourPoint(pixels, width, 0, kBelowPaneBand, kLeftTreeRight, kLeftTreeBottom, kRowFillColour,
                         &x, &y))
        return false;
    ClickClientPoint(window, x + 4, y + 4);
    return true;
}

// The same state reached in both runs: the control tree shown beside the surface, the grid
// hidden, the body root chosen by a click and the pointer at rest away from every row.
std::vector<uint32_t> SettleAndCapture(HWND window, int* width, int* height)
{
    ClickClientPoint(window, kBodyRoot.x, kBodyRoot.y);
    MoveClientPoint(window, kRestingPoint.x, kRestingPoint.y);
    return ClientPixels(window, width, height);
}

// The rows under the body root, in order, as the design leaves them, with their depth
// below it: the inner box and its two statics, the table and its static and picture, the
// word box and the slider.
constexpr int kRowDepths[] = {1, 2, 2, 1, 2, 2, 1, 1};
constexpr int kDesignedRows = static_cast<int>(std::size(kRowDepths));

int HeaderMiddle(int group)
{
    return kFirstHeaderMiddle + group * kHeaderHeight;
}

// The middle of a tool's row in an open group whose groups above are shut.
int ToolMiddle(int group, int tool)
{
    return HeaderMiddle(group) + kHeaderHeight / 2 + kToolRowHeight / 2 + tool * kToolRowHeight;
}

// The icon of the row under the body root at the position, at the depth below it (1 for the
// body's own children).
POINT TreeRow(int row, int depth)
{
    return POINT{kFirstLevelIconX + (depth - 1) * kLevelIndent,
                 kFirstChildRowTop + row * kTreeRowHeight + kTreeRowHeight / 2};
}

// A property set by name through the grid's two by-name fields.
struct ByName
{
    const char* property;
    const char* value;
};

// What the grid sets on a node: the modes chosen (-1 leaves one), the name typed after the
// one the field shows, committed by Return, and properties by name.
struct GridSettings
{
    POINT row;
    int widthItem;
    int heightItem;
    const char* typedName;
    std::vector<ByName> byName;
};

bool ApplyGridSettings(HWND window, const GridSettings& settings)
{
    ClickClientPoint(window, settings.row.x, settings.row.y);
    bool chosen = true;
    if (settings.widthItem >= 0)
        chosen = ChooseMode(window, kWidthArrow, settings.widthItem) && chosen;
    if (settings.heightItem >= 0)
        chosen = ChooseMode(window, kHeightArrow, settings.heightItem) && chosen;
    ClickClientPoint(window, kNameValue.x, kNameValue.y);
    TypeText(window, settings.typedName);
    PressReturn(window);
    for (const ByName& entry : settings.byName) {
        ReplaceFieldText(window, kPropertyField, entry.property);
        ReplaceFieldText(window, kValueField, entry.value);
    }
    return chosen;
}

std::vector<uint32_t> Crop(const std::vector<uint32_t>& pixels, int width, const RECT& area)
{
    std::vector<uint32_t> part;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            part.push_back(pixels[static_cast<size_t>(y) * width + x] & 0xffffff);
    return part;
}

// The grid's values for the body root and each row under it, chosen by a click on the row
// in turn, then the values of the properties the design set by name, read with the grid
// shown; the grid is hidden again after. The last picture is saved
// under the name.
// A property read back by name: the row under the body root (-1 the body root itself).
struct ByNameReading
{
    int row;
    const char* property;
};
constexpr ByNameReading kByNameReadings[] = {
    {-1, "direction"}, {0, "direction"}, {6, "text"}, {7, "scale"}, {7, "scale_pos"},
};

std::vector<std::vector<uint32_t>> GridValuesOfEachRow(HWND window, const char* name)
{
    std::vector<std::vector<uint32_t>> values;
    ClickClientPoint(window, kPropertyCheck.x, kPropertyCheck.y);
    std::vector<POINT> rows = {kBodyRoot};
    for (int row = 0; row < kDesignedRows; ++row)
        rows.push_back(TreeRow(row, kRowDepths[row]));
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    for (const POINT& row : rows) {
        ClickClientPoint(window, row.x, row.y);
        MoveClientPoint(window, kRestingPoint.x, kRestingPoint.y);
        pixels = ClientPixels(window, &width, &height);
        if (pixels.empty())
            return {};
        values.push_back(Crop(pixels, width, kGridValues));
    }
    // The properties the design set by name, each asked for by its name in the grid.
    for (const ByNameReading& reading : kByNameReadings) {
        const POINT row = reading.row < 0 ? kBodyRoot : TreeRow(reading.row, kRowDepths[reading.row]);
        ClickClientPoint(window, row.x, row.y);
        ReplaceFieldText(window, kPropertyField, reading.property);
        MoveClientPoint(window, kRestingPoint.x, kRestingPoint.y);
        pixels = ClientPixels(window, &width, &height);
        if (pixels.empty())
            return {};
        values.push_back(Crop(pixels, width, kByNameValue));
    }
    SavePngToTestResults(name, pixels.data(), width, height);
    ClickClientPoint(window, kPropertyCheck.x, kPropertyCheck.y);
    return values;
}

// A user's design on the form, with the palette, the control tree and the grid only: a box
// on the body root set vertical and, in it, a horizontal box of two statics, a table with a
// static and a picture in its cells, a word box with its text and a slider with its range;
// modes, names and properties set through the grid.
bool DesignTheForm(HWND window)
{
    if (!ClickFormRow(window))
        return false;
    ClickClientPoint(window, kToolboxCheck.x, kToolboxCheck.y);
    // Only the first group is open at start: the layouts' header stands below its tools.
    const int layoutsHeader = ToolMiddle(kBaseGroup, kBaseTools) - kToolRowHeight / 2 + kHeaderHeight / 2 +
                              (kLayoutGroup - 1) * kHeaderHeight;
    const auto layoutTool = [&](int tool) {
        return POINT{kToolX, layoutsHeader + kHeaderHeight / 2 + kToolRowHeight / 2 + tool * kToolRowHeight};
    };
    const auto baseTool = [](int tool) { return POINT{kToolX, ToolMiddle(kBaseGroup, tool)}; };
    ClickClientPoint(window, kHeaderX, layoutsHeader);
    DragClientPoint(window, layoutTool(kBoxTool), kBodyRoot);
    // Rows under the body root: 0 the inner box, 1 the table, 2 the word box, 3 the slider.
    // Each drop below the rows goes into the body root's box, after its children.
    DragClientPoint(window, layoutTool(kBoxTool), kBelowRows);
    DragClientPoint(window, layoutTool(kTableTool), kBelowRows);
    DragClientPoint(window, baseTool(kWordboxTool), kBelowRows);
    // The first two groups shut: the composites' header then stands among the shut.
    ClickClientPoint(window, kHeaderX, layoutsHeader);
    ClickClientPoint(window, kHeaderX, HeaderMiddle(kBaseGroup));
    ClickClientPoint(window, kHeaderX, HeaderMiddle(kCompositeGroup));
    DragClientPoint(window, POINT{kToolX, ToolMiddle(kCompositeGroup, kSliderTool)}, kBelowRows);
    // A drop on a row goes into that row's control and shows under it: the table's cells
    // first, then the inner box's two statics, so each row pressed is still where it was.
    ClickClientPoint(window, kHeaderX, HeaderMiddle(kCompositeGroup));
    ClickClientPoint(window, kHeaderX, HeaderMiddle(kBaseGroup));
    DragClientPoint(window, baseTool(kStaticTool), TreeRow(1, 1));
    DragClientPoint(window, baseTool(kPictureTool), TreeRow(1, 1));
    DragClientPoint(window, baseTool(kStaticTool), TreeRow(0, 1));
    DragClientPoint(window, baseTool(kStaticTool), TreeRow(0, 1));
    int width = 0;
    int height = 0;
    CaptureDesigner(window, "form_builder_reopen_dropped", &width, &height);
    // The folder tree back in the left pane, the grid beside the surface.
    ClickClientPoint(window, kToolboxCheck.x, kToolboxCheck.y);
    ClickClientPoint(window, kPropertyCheck.x, kPropertyCheck.y);
    const GridSettings settings[] = {
        {kBodyRoot, kFillItem, kFillItem, "Main", {{"direction", "vert"}}},
        {TreeRow(0, 1), kFillItem, -1, "Row", {{"direction", "horz"}}},
        {TreeRow(3, 1), kFillItem, -1, "Grid", {}},
        {TreeRow(6, 1), kFillItem, kSizeItem, "Words", {{"text", "Words wrap inside their box"}}},
        {TreeRow(7, 1), kFillItem, -1, "Level", {{"scale", "200"}, {"scale_pos", "50"}}},
    };
    bool chosen = true;
    for (const GridSettings& setting : settings)
        chosen = ApplyGridSettings(window, setting) && chosen;
    CaptureDesigner(window, "form_builder_reopen_grid", &width, &height);
    ClickClientPoint(window, kPropertyCheck.x, kPropertyCheck.y);
    return chosen;
}

// The host program started on the root as tools/run starts it, the designer in it.
HostProcess StartHostOn(const std::wstring& root)
{
    // The root goes without a closing separator, which would quote the quote after it.
    std::wstring folder = root;
    while (!folder.empty() && folder.back() == L'\\')
        folder.pop_back();
    return StartHost(L"--root \"" + folder + L"\" QXVFormBuilder");
}

// The first pixel, row by row, where two pictures of one size differ, and how many do.
struct PictureDifference
{
    int count = 0;
    POINT first{-1, -1};
    uint32_t before = 0;
    uint32_t after = 0;
};

PictureDifference Compare(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after, int width,
                          const RECT& area)
{
    PictureDifference difference;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const size_t index = static_cast<size_t>(y) * width + x;
            if (((before[index] ^ after[index]) & 0xffffff) == 0)
                continue;
            if (difference.count++ == 0) {
                difference.first = POINT{x, y};
                difference.before = before[index] & 0xffffff;
                difference.after = after[index] & 0xffffff;
            }
        }
    }
    return difference;
}

std::string Describe(const PictureDifference& difference)
{
    char text[160];
    std::snprintf(text, sizeof text, "%d pixels differ, the first at (%ld, %ld): %06x before, %06x after",
                  difference.count, difference.first.x, difference.first.y, difference.before,
                  difference.after);
    return text;
}

// A form designed with real input (tools dropped from the palette onto the control tree's
// rows, modes chosen, names typed and properties set by name in the grid), left in a state a user can reach
// again, is saved as the designer closes. The host program started again on the same root, as a second
// process, opens the form with real input and shows, in the same state, every pixel as before: the surface
// and the control tree's rows alike.
TEST(ReopenWindowTest, AFormDesignedAndClosedComesBackPixelForPixelInASecondProcess)
{
    ASSERT_TRUE(Host().IsReady());
    FreshRootWithAForm('o');
    int width = 0;
    int height = 0;
    std::vector<uint32_t> before;
    std::vector<std::vector<uint32_t>> gridBefore;
    bool designed = false;
    const int status = Host().RunDesigner([&](HWND window) {
        designed = DesignTheForm(window);
        before = SettleAndCapture(window, &width, &height);
        if (!before.empty())
            SavePngToTestResults("form_builder_before_close", before.data(), width, height);
        gridBefore = GridValuesOfEachRow(window, "form_builder_before_close_grid");
    });
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(designed) << "the grid's lists opened on their arrows";
    ASSERT_FALSE(before.empty());

    HostProcess second = StartHostOn(Host().Root());
    ASSERT_TRUE(second.started);
    HWND window = WaitForProcessWindow(second, kProcessHangLimitMs);
    std::vector<uint32_t> reopened;
    std::vector<std::vector<uint32_t>> gridReopened;
    int reopenedWidth = 0;
    int reopenedHeight = 0;
    bool formChosen = false;
    if (window != nullptr) {
        WaitForIdle(window);
        formChosen = ClickFormRow(window);
        reopened = SettleAndCapture(window, &reopenedWidth, &reopenedHeight);
        if (!reopened.empty())
            SavePngToTestResults("form_builder_reopened", reopened.data(), reopenedWidth, reopenedHeight);
        gridReopened = GridValuesOfEachRow(window, "form_builder_reopened_grid");
        ::PostMessageW(window, WM_CLOSE, 0, 0);
    }
    bool ended = false;
    const DWORD exitCode = FinishHost(&second, kProcessHangLimitMs, &ended);
    ASSERT_NE(window, nullptr) << "the second process showed its window";
    EXPECT_TRUE(ended);
    EXPECT_EQ(exitCode, 0u);
    ASSERT_TRUE(formChosen);
    ASSERT_EQ(reopenedWidth, width);
    ASSERT_EQ(reopenedHeight, height);
    ASSERT_EQ(reopened.size(), before.size());
    const PictureDifference tree = Compare(before, reopened, width, RECT{kTreeLeft, 0, kTreeRight, height});
    EXPECT_EQ(tree.count, 0) << "the control tree's rows: " << Describe(tree);
    const PictureDifference whole = Compare(before, reopened, width, RECT{0, 0, width, height});
    EXPECT_EQ(whole.count, 0) << "the client area: " << Describe(whole);
    // Each control's modes, id and name as the grid shows them, then each property set by
    // name, which shows a value.
    const size_t modeRows = static_cast<size_t>(kDesignedRows + 1);
    ASSERT_EQ(gridBefore.size(), modeRows + std::size(kByNameReadings));
    ASSERT_EQ(gridReopened.size(), gridBefore.size());
    for (size_t row = 0; row < gridBefore.size(); ++row) {
        SCOPED_TRACE(row < modeRows ? "row " + std::to_string(row) + " (0 the body root)"
                                    : std::string("by name: ") + kByNameReadings[row - modeRows].property);
        EXPECT_EQ(gridReopened[row], gridBefore[row]);
        if (row >= modeRows) {
            const RECT whole{0, 0, kByNameValue.right - kByNameValue.left,
                             kByNameValue.bottom - kByNameValue.top};
            EXPECT_GT(CountDark(gridBefore[row], whole.right, whole), 0) << "the value shows";
        }
    }
}

} // namespace reopen_window_test
