#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/GPCellStyle.h"
#include "GP/IGPSurface.h"
#include "WindowTestSupport.h"
#include "common/graphics/CGPBrush.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common/text/CLQString.h"
#include "gui/layouts/text/richtable/CExTableWithCursor.h"
#include "gui/layouts/text/richtable/CLQRichTable.h"
#include "gui/layouts/text/richtable/CLQRichTableMouser.h"
#include "gui/painting/painters/CLQExTablePainterDefault.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/richtext/grid/CExTableCell.h"
#include "gui/richtext/grid/CExTableCellTexter.h"
#include "gui/richtext/grid/groups/CExTableOpenshut.h"
#include "gui/richtext/grid/input/CExTableEditState.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "gui/widgets/root/CRootInputEvent.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"
#include "platform_win32/win32/windows/CQXVWindowManager.h"

// The rich table on the real grid in a platform window on the GDI back end, with its mouser:
// presses, drags, typed text and keys posted to the native window reach the grid through the
// window's loop, the window root and the mouser. The window is read back and saved.

namespace {

using RichTable = CLQRichTable<CExTableWithCursor>;
using RichTableMouser = CLQRichTableMouser<CExTableWithCursor>;

constexpr int32_t kGridWindowWidth = 330;
constexpr int32_t kGridWindowHeight = 230;
// Headers 30 x 20, columns 60 wide, rows 20 high: row r spans 20 + 20r .. 40 + 20r and
// column c 30 + 60c .. 90 + 60c.
constexpr int32_t kHeaderWidth = 30;
constexpr int32_t kHeaderHeight = 20;
constexpr int32_t kColumnWidth = 60;
constexpr int32_t kRowHeight = 20;

int32_t RowTop(int32_t row)
{
    return kHeaderHeight + kRowHeight * row;
}

int32_t ColumnLeft(int32_t column)
{
    return kHeaderWidth + kColumnWidth * column;
}

void PostGridPress(HWND window, POINT down, const std::vector<POINT>& moves, POINT up)
{
    ::PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
    for (const POINT& move : moves)
        ::PostMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(move.x, move.y));
    ::PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
}

// Dark pixels (text ink) in [left, right) x [top, bottom).
int GridInk(const std::vector<uint32_t>& pixels, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    int dark = 0;
    for (int32_t y = top; y < bottom; ++y) {
        for (int32_t x = left; x < right; ++x) {
            const COLORREF colour = CapturedColourAt(pixels, kGridWindowWidth, x, y);
            dark += GetRValue(colour) < 96 && GetGValue(colour) < 96 && GetBValue(colour) < 96 ? 1 : 0;
        }
    }
    return dark;
}

// The default painter's grid lines are a light grey near 0xDC in every channel.
bool IsGridLineAt(const std::vector<uint32_t>& pixels, int32_t x, int32_t y)
{
    const COLORREF colour = CapturedColourAt(pixels, kGridWindowWidth, x, y);
    const auto isGrey = [](int value) { return std::abs(value - 0xDC) < 12; };
    return isGrey(GetRValue(colour)) && isGrey(GetGValue(colour)) && isGrey(GetBValue(colour));
}

std::string GridCellText(CExTableWithCursor& grid, int32_t row, int32_t column)
{
    CExTableCell* cell = grid.GetCell(row, column, false);
    CExTableCellTexter* texter = cell != nullptr ? cell->GetTexter() : nullptr;
    CLQString text;
    return texter != nullptr ? texter->GetTextOf(text) : "<none>";
}

// Green pixels of the default painter's resize feedback (0xFF088B08) in the rows [top, bottom).
int ResizeBarPixels(const std::vector<uint32_t>& pixels, int32_t top, int32_t bottom)
{
    int count = 0;
    for (int32_t y = top; y < bottom; ++y) {
        for (int32_t x = kHeaderWidth; x < kGridWindowWidth; ++x) {
            const COLORREF colour = CapturedColourAt(pixels, kGridWindowWidth, x, y);
            count += GetGValue(colour) > 100 && GetRValue(colour) < 60 && GetBValue(colour) < 60 ? 1 : 0;
        }
    }
    return count;
}

// The table's mouser, reading the window back after each drag step.
class ReadingTableMouser final : public RichTableMouser
{
public:
    ReadingTableMouser(RichTable* table, HWND* window) : RichTableMouser(table, 1), m_window(window) {}
    void OnDragMove(IGPWindow* window, const CGPPoint& start, const CGPPoint& point, const CGPPoint& previous,
                    CMouserTrackInfo* record) override
    {
        RichTableMouser::OnDragMove(window, start, point, previous, record);
        duringDrag = CaptureClient(*m_window, kGridWindowWidth, kGridWindowHeight);
    }
    std::vector<uint32_t> duringDrag;

private:
    ~ReadingTableMouser() override = default;
    HWND* m_window;
};

TEST(RichTableWindowTest, AGridInAWindowTakesClicksTypingAndBorderDrags)
{
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);
    CLQExTablePainterDefault painter(nullptr);
    // An opaque grid: the table's own redraws (outside the window's paint) draw no paper.
    painter.SetBackColor(0xFFFFFFFF);
    LoggingProvider provider;
    provider.answer = &painter;
    RefPtr<RichTable> table = RefPtr<RichTable>::Adopt(new RichTable(1));
    table->SetFirstProvider(&provider);
    CExTableWithCursor& grid = table->GetGrid();
    grid.SetRowHeaderWidth(kHeaderWidth);
    grid.SetColumnHeaderHeight(kHeaderHeight);
    grid.SetDefaultColumnWidth(kColumnWidth);
    grid.SetDefaultRowHeight(kRowHeight);
    grid.SetEditable(true);
    grid.SetCellText(0, 0, "Item");
    grid.SetCellText(0, 1, "Qty");
    grid.SetCellText(1, 0, "Tea");
    ASSERT_NE(grid.MergeCells(0, 2, 1, 3, false), nullptr);
    grid.SetCellText(0, 2, "Merged");
    grid.SetCellText(4, 0, "Group");
    grid.SetCellText(5, 0, "Inner");
    grid.SetCellText(6, 0, "Inner");
    // A thick red border around A3:B3, through the painter's forwarder to the grid's part.
    CExTableRanges styled;
    ASSERT_NE(styled.AddRange(2, 0, 2, 1, false), nullptr);
    GPCellBorderDesc border{};
    border.color = 0xFF0000FF;
    border.thickness = 3;
    border.widthLessOne = 1;
    border.lines[GPCellBorderDesc::kLeft] = border.lines[GPCellBorderDesc::kTop] = 1;
    border.lines[GPCellBorderDesc::kRight] = border.lines[GPCellBorderDesc::kBottom] = 1;
    // Rows 5 and 6 fold under row 4; the end mark takes index 7.
    CExTableOpenshut* group = table->CreateRowGroup(4, 7, nullptr, 0);
    ASSERT_NE(group, nullptr);
    group->SetOpen(false);
    HWND handle = nullptr;
    RefPtr<ReadingTableMouser> mouser =
        RefPtr<ReadingTableMouser>::Adopt(new ReadingTableMouser(table.Get(), &handle));
    RefPtr<CLKLayoutRooter> root =
        RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(mouser.Get(), nullptr, nullptr));

    CGPBrush paper(0xFFFFFFFF);
    RecordingOwner owner;
    owner.onPaint = [&](IGPWindow* window, uintptr_t, const CGPRect& area) {
        IGPSurface* surface = window->GetSurface();
        surface->FillRect(area.left, area.top, area.right, area.bottom, &paper);
        root->Arrange(surface, &area);
        root->Draw(surface, &area);
    };
    owner.onMouseDown = [&](IGPWindow* window, const CGPPoint& point, int pressed) {
        CRootInputEvent record(kInputButton, static_cast<uint8_t>(pressed), 0, 0, 0);
        return root->OnInput(window, &point, &record);
    };
    owner.onKey = [&](IGPWindow* window, uint32_t code, uint32_t modifiers, int state) {
        return root->OnKey(window, code, modifiers, static_cast<uint32_t>(state));
    };
    owner.onText = [&](IGPWindow* window, const char* text) { return root->OnKey2(window, text); };
    CQXVWindowImpl* window = MakeWindow(&owner, kSurfaceGdi);
    tagQuiCreateParam create;
    create.kind = tagQuiCreateParam::kPopup;
    create.left = 60;
    create.top = 60;
    create.width = kGridWindowWidth;
    create.height = kGridWindowHeight;
    window->Create(&create, nullptr);
    root->SetGPWindow(window);
    (void)root->SetActive(true);
    handle = window->GetHwnd();
    ::ShowWindow(handle, SW_SHOWNOACTIVATE);
    ::UpdateWindow(handle);
    PumpFor(150);
    // The painter was made at the first draw; the border goes through it to the grid.
    ASSERT_EQ(painter.GetTable(), grid.GetColorPart());
    painter.SetRangeBorder(&styled, &border, false);
    table->OnFocusChanged(true);

    const auto capture = [&] {
        ::InvalidateRect(handle, nullptr, TRUE);
        ::UpdateWindow(handle);
        PumpFor(50);
        return CaptureClient(handle, kGridWindowWidth, kGridWindowHeight);
    };

    // A click on B2, then "42", Ctrl+Z and "7".
    const POINT b2{ColumnLeft(1) + 30, RowTop(1) + 10};
    PostGridPress(handle, b2, {}, b2);
    PumpFor(200);
    ASSERT_EQ(GetEditState()->GetItem(), grid.GetCell(1, 1, false)) << "B2 is current";
    ASSERT_TRUE(grid.IsEditing());
    const std::vector<uint32_t> empty = capture();
    // Typed a key at a time, as a hand types: each is a step of its own to undo.
    PostTyped(handle, "4");
    PumpFor(100);
    PostTyped(handle, "2");
    PumpFor(200);
    EXPECT_EQ(GridCellText(grid, 1, 1), "42");
    HoldKey(VK_CONTROL, true);
    PostKeyPress(handle, 'Z');
    PumpFor(200);
    HoldKey(VK_CONTROL, false);
    EXPECT_EQ(GridCellText(grid, 1, 1), "4") << "one Ctrl+Z press undoes once";
    PostTyped(handle, "7");
    PumpFor(200);
    EXPECT_EQ(GridCellText(grid, 1, 1), "47");
    const std::vector<uint32_t> typed = capture();
    ASSERT_EQ(typed.size(), static_cast<size_t>(kGridWindowWidth) * kGridWindowHeight);
    EXPECT_TRUE(
        SavePngToTestResults("RichTableWindowTest_Typed", typed.data(), kGridWindowWidth, kGridWindowHeight));
    // Inside B2's edit frame.
    const int inkBefore = GridInk(empty, ColumnLeft(1) + 3, RowTop(1) + 3, ColumnLeft(2) - 3, RowTop(2) - 3);
    const int inkAfter = GridInk(typed, ColumnLeft(1) + 3, RowTop(1) + 3, ColumnLeft(2) - 3, RowTop(2) - 3);
    EXPECT_GT(inkAfter - inkBefore, 12)
        << "\"47\" drawn in B2 (" << inkBefore << " before, " << inkAfter << " after)";
    EXPECT_EQ(GridInk(typed, ColumnLeft(1), RowTop(3), ColumnLeft(2), RowTop(4)), 0) << "nothing in B4";

    // A click on the closed group's button (row 4, at the cell area's left) opens it.
    EXPECT_TRUE(grid.GetRows()->IsHidden(5));
    EXPECT_EQ(GridInk(typed, ColumnLeft(0), RowTop(5), ColumnLeft(1), RowTop(7)), 0)
        << "no rows below the head";
    const POINT button{ColumnLeft(0) + 7, RowTop(4) + 10};
    PostGridPress(handle, button, {}, button);
    PumpFor(200);
    EXPECT_TRUE(group->IsOpen());
    const std::vector<uint32_t> opened = capture();
    EXPECT_FALSE(grid.GetRows()->IsHidden(5));
    EXPECT_GT(GridInk(opened, ColumnLeft(0), RowTop(5), ColumnLeft(1), RowTop(6)), 10) << "row 5 appears";
    EXPECT_GT(GridInk(opened, ColumnLeft(0), RowTop(6), ColumnLeft(1), RowTop(7)), 10) << "row 6 appears";

    // Row 2's border dragged 15 px down in the row band: its bottom line moves from y 80 to 95.
    const int32_t lineX = ColumnLeft(2) + 30;
    EXPECT_TRUE(IsGridLineAt(opened, lineX, RowTop(3)));
    PostGridPress(handle, {15, RowTop(3) - 2}, {{15, RowTop(3) + 5}, {15, RowTop(3) + 13}},
                  {15, RowTop(3) + 13});
    PumpFor(200);
    EXPECT_EQ(grid.GetRowHeight(2), kRowHeight + 15);
    // At the last step the bar stood at the pointer, drawn as a piece over the window.
    ASSERT_EQ(mouser->duringDrag.size(), opened.size());
    EXPECT_TRUE(SavePngToTestResults("RichTableWindowTest_DragFeedback", mouser->duringDrag.data(),
                                     kGridWindowWidth, kGridWindowHeight));
    EXPECT_GT(ResizeBarPixels(mouser->duringDrag, RowTop(3) + 11, RowTop(3) + 15), 100) << "the bar at y 93";
    EXPECT_EQ(ResizeBarPixels(opened, 0, kGridWindowHeight), 0);
    const std::vector<uint32_t> dragged = capture();
    ASSERT_EQ(dragged.size(), typed.size());
    EXPECT_TRUE(SavePngToTestResults("RichTableWindowTest_Dragged", dragged.data(), kGridWindowWidth,
                                     kGridWindowHeight));
    EXPECT_FALSE(IsGridLineAt(dragged, lineX, RowTop(3))) << "the old bottom is inside the taller row";
    EXPECT_TRUE(IsGridLineAt(dragged, lineX, RowTop(3) + 15)) << "the bottom line read back 15 px lower";
    EXPECT_EQ(ResizeBarPixels(dragged, 0, kGridWindowHeight), 0) << "the bar went with the drop";

    GetEditState()->SetCurrent(nullptr, nullptr, false);
    root->Close();
    ::DestroyWindow(handle);
    CQXVWindowManager::Get()->ReleaseWindow(window);
    table->SetFirstProvider(nullptr);
    root = nullptr;
    mouser = nullptr;
    table = nullptr;
    FreeWidgetRegistry();
}

} // namespace
