#include "gui/layouts/listing/CLKLayoutList.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPSurface.h"
#include "WindowTestSupport.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/MakeRef.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/layouts/group/CLKLayoutGroup.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"
#include "platform_win32/win32/windows/CQXVWindowManager.h"

// A list layout hosted by a real platform window: a header row of two headers over a body
// table of three rows, the headers following their columns' fixed widths, the cells filling
// their column and row, and a nested row under the first row, indented in the first column.
// The pixels are read back from the window and saved as a picture beside the test results.

namespace {

// A leaf of a given size that fills its rectangle with its colour (0xAABBGGRR).
class ListSwatch final : public CLQWidgetRect
{
public:
    ListSwatch(uint32_t colour, int32_t width, int32_t height)
        : CLQWidgetRect(1), m_brush(colour), m_size{width, height}
    {
    }

    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = m_size[0];
        *height = m_size[1];
        return true;
    }
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext*) override
    {
        surface->FillRect(rect->left, rect->top, rect->right, rect->bottom, &m_brush);
        return true;
    }

private:
    ~ListSwatch() override = default;

    CGPBrush m_brush;
    int32_t m_size[2];
};

// A swatch in the cell, the cell filling its column and row.
void FillCell(CLKSubTable* table, int32_t row, int32_t column, uint32_t colour)
{
    table->SetCellWidget(row, column, MakeRef<ListSwatch>(colour, 10, 15).Get());
    CTableCell* cell = table->GetCell(row, column, false);
    cell->SetHorzMode(7, 0);
    cell->SetVertMode(7, 0);
}

TEST(CLKLayoutListWindowTest, AListOfHeadersOverRowsIsDrawnInARealWindow)
{
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);
    ASSERT_NE(GetPlatform(), nullptr);
    RefPtr<CLKLayoutList> list = MakeRef<CLKLayoutList>(false, false, 1u);
    list->AddColumn(MakeRef<ListSwatch>(0xFF404040, 10, 12).Get())->SetHorzMode(1, 80);
    list->AddColumn(MakeRef<ListSwatch>(0xFF808080, 10, 12).Get())->SetHorzMode(1, 120);
    CLKLayoutTable* body = list->GetBody();
    const uint32_t colours[3][2] = {
        {0xFF0000FF, 0xFF00FFFF}, // red, yellow
        {0xFF00FF00, 0xFFFFFF00}, // green, cyan
        {0xFFFF0000, 0xFFFF00FF}, // blue, magenta
    };
    for (int32_t row = 0; row < 3; ++row) {
        body->AddRow();
        for (int32_t column = 0; column < 2; ++column)
            FillCell(body, row, column, colours[row][column]);
    }
    CTableRow* first = body->GetRow(0);
    CTableRow* nested = body->AddChildRow(first);
    FillCell(nested->GetTable(), 0, 0, 0xFFFFFFFF); // white, after the indent of 13
    first->SetFoldOpen(true);
    RefPtr<CLKLayoutRooter> root =
        RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(list.Get(), nullptr, nullptr));

    RecordingOwner owner;
    owner.onPaint = [&](IGPWindow* window, uintptr_t, const CGPRect& area) {
        IGPSurface* surface = window->GetSurface();
        root->Arrange(surface, &area);
        root->Draw(surface, &area);
    };
    CQXVWindowImpl* window = MakeWindow(&owner, kSurfaceGdi);
    tagQuiCreateParam record;
    record.kind = tagQuiCreateParam::kPopup;
    record.left = 60;
    record.top = 60;
    record.width = 240;
    record.height = 90;
    window->Create(&record, nullptr);
    root->SetGPWindow(window);
    ::ShowWindow(window->GetHwnd(), SW_SHOWNOACTIVATE);
    ::UpdateWindow(window->GetHwnd());
    PumpFor(150);

    RECT client{};
    ::GetClientRect(window->GetHwnd(), &client);
    const int32_t width = client.right - client.left;
    const int32_t height = client.bottom - client.top;
    ASSERT_EQ(width, 240);
    const std::vector<uint32_t> pixels = CaptureClient(window->GetHwnd(), width, height);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * static_cast<size_t>(height));
    EXPECT_TRUE(SavePngToTestResults("CLKLayoutListWindowTest", pixels.data(), width, height));
    // Headers: 12 high, over columns 0-80 and 80-200; rows of 15 below them, the first with
    // its nested row of 15 under it.
    EXPECT_EQ(CapturedColourAt(pixels, width, 40, 5), RGB(0x40, 0x40, 0x40)) << "the first header";
    EXPECT_EQ(CapturedColourAt(pixels, width, 150, 5), RGB(0x80, 0x80, 0x80)) << "the second header";
    EXPECT_EQ(CapturedColourAt(pixels, width, 40, 18), RGB(255, 0, 0)) << "row 0, column 0";
    EXPECT_EQ(CapturedColourAt(pixels, width, 150, 18), RGB(255, 255, 0)) << "row 0, column 1";
    EXPECT_EQ(CapturedColourAt(pixels, width, 40, 33), RGB(255, 255, 255)) << "the nested row";
    EXPECT_NE(CapturedColourAt(pixels, width, 5, 33), RGB(255, 255, 255)) << "its indent";
    EXPECT_EQ(CapturedColourAt(pixels, width, 14, 33), RGB(255, 255, 255)) << "from x 13 on";
    EXPECT_EQ(CapturedColourAt(pixels, width, 40, 48), RGB(0, 255, 0)) << "row 1, column 0";
    EXPECT_EQ(CapturedColourAt(pixels, width, 150, 63), RGB(255, 0, 255)) << "row 2, column 1";

    root->Close();
    ::DestroyWindow(window->GetHwnd());
    CQXVWindowManager::Get()->ReleaseWindow(window);
    root = nullptr;
    list = nullptr;
    FreeWidgetRegistry();
}

} // namespace
