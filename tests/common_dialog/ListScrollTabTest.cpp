#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPMostBrushStyle.h"
#include "GP/IGPPainterBackground.h"
#include "GP/IGPWidgetPlacer.h"
#include "QCD/CQcdList.h"
#include "QCD/CQcdScrollbar.h"
#include "QCD/CQcdTabPages.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiBorder.h"
#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiDragger.h"
#include "QUI/IQuiListBase.h"
#include "QUI/IQuiMouser.h"
#include "QUI/IQuiScrollArrow.h"
#include "QUI/IQuiScrollBar.h"
#include "QUI/IQuiSeparator.h"
#include "QUI/IQuiTabPages.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPEdge.h"
#include "common_dialog/lists/ColumnSizing.h"
#include "common_dialog/support/QcdTestKit.h"

// List columns, skinned scroll bars and tab items.

namespace {

using ListScrollTabTest = QcdFactoryTest;

struct ColumnWidthCase
{
    int width;
    const char* mode;
};

// -1 fills; any other width is fixed inside the range the user drags in.
const ColumnWidthCase kColumnWidthCases[] = {
    {-1, "7 0"}, {50, "1 50"}, {6, "1 6"}, {-5, "1 6"}, {1024, "1 1024"}, {1000000, "1 1024"},
};

TEST_F(ListScrollTabTest, ColumnWidths)
{
    for (const ColumnWidthCase& row : kColumnWidthCases) {
        RefPtr<IQuiControl> box = QcdAdopt(gui->CreateBox("", 0));
        RefPtr<IQuiControl> header = QcdAdopt(gui->CreateBox("h", 0));
        IGPWidgetSeat* column = dynamic_cast<IQuiBoxBase*>(box.Get())->AddItem(header.Get(), false);
        QcdSizeColumn(column, row.width, 3);
        EXPECT_EQ(QcdSeatMode(column, 0), row.mode) << row.width;
        auto* placer = dynamic_cast<IGPWidgetPlacer*>(column);
        EXPECT_EQ(placer->GetMinSize(0), 6) << row.width;
        EXPECT_EQ(placer->GetMaxSize(0), 1024) << row.width;
        EXPECT_EQ(placer->GetAlign(true), 3) << row.width;
    }
}

// A list without a free column takes no header: nothing is added anywhere.
TEST_F(ListScrollTabTest, ListWithoutFreeColumnTakesNoHeader)
{
    RefPtr<IQuiControl> control = QcdAdopt(gui->CreateList("", false, false));
    auto* list = dynamic_cast<IQuiListBase*>(control.Get());
    ASSERT_NE(list, nullptr);
    RefPtr<IQuiControl> header = QcdAdopt(gui->CreateBox("first", 0));
    EXPECT_EQ(CQcdList::AddColumn(gui, list, header.Get(), 80, 1, true, true, 0xff111111, 0xff222222),
              nullptr);
    EXPECT_TRUE(QcdBoxItems(header.Get()).empty());
    EXPECT_EQ(CQcdList::AddColumn(gui, list, "Name", -1, 1), nullptr);
}

TEST_F(ListScrollTabTest, ColumnHeaderDecoration)
{
    RefPtr<IQuiControl> header = QcdAdopt(CQcdList::CreateColumnHeader(gui, "Name", 1));
    auto* mouser = dynamic_cast<IQuiMouser*>(header.Get());
    ASSERT_NE(mouser, nullptr);
    auto* background = dynamic_cast<IQuiBackground*>(mouser->GetControl());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetOptions(), 0x03060306u);
}

struct ArrowCase
{
    char imageSet;
    char kind;
    const char* normal;
};

const ArrowCase kArrowCases[] = {
    {0, 0, "scroll/hla_normal.bmp"},       {0, 1, "scroll/vta_normal.bmp"},
    {0, 2, "scroll/hra_normal.bmp"},       {0, 3, "scroll/vba_normal.bmp"},
    {0, 7, "scroll/hra_normal.bmp"},       {3, 0, "scroll/3/hla_normal.bmp"},
    {3, 7, "scroll/3/hra_normal.bmp"},     {-1, 1, "scroll/-1/vta_normal.bmp"},
    {127, 3, "scroll/127/vba_normal.bmp"},
};

TEST_F(ListScrollTabTest, ScrollArrowImagesByKindAndSet)
{
    for (const ArrowCase& row : kArrowCases) {
        resource->loads.clear();
        RefPtr<IQuiControl> control = QcdAdopt(gui->CreateScrollArrow("", 0));
        auto* arrow = dynamic_cast<IQuiScrollArrow*>(control.Get());
        ASSERT_NE(arrow, nullptr);
        CQcdScrollbar::DecorateScrollArrow(gui, arrow, row.imageSet, row.kind);
        std::string over = row.normal;
        std::string pushed = row.normal;
        over.replace(over.find("normal"), 6, "over");
        pushed.replace(pushed.find("normal"), 6, "pushed");
        EXPECT_EQ(resource->loads, (std::vector<std::string>{row.normal, over, pushed})) << row.normal;
        EXPECT_NE(arrow->GetControl(), nullptr);
    }
    resource->loads.clear();
    CQcdScrollbar::DecorateScrollArrow(gui, nullptr, 0, 0);
    EXPECT_TRUE(resource->loads.empty());
}

TEST_F(ListScrollTabTest, ScrollBarsSkinTheirParts)
{
    RefPtr<IQuiControl> control = QcdAdopt(gui->CreateScrollBar("", 0));
    auto* bar = dynamic_cast<IQuiScrollBar*>(control.Get());
    ASSERT_NE(bar, nullptr);
    CQcdScrollbar::DecorateHorzScroll(gui, bar, 2);
    EXPECT_EQ(resource->LoadsStartingWith("scroll/2/h"),
              (std::vector<std::string>{"scroll/2/hbackground.bmp", "scroll/2/hblock.bmp",
                                        "scroll/2/hla_normal.bmp", "scroll/2/hla_over.bmp",
                                        "scroll/2/hla_pushed.bmp", "scroll/2/hra_normal.bmp",
                                        "scroll/2/hra_over.bmp", "scroll/2/hra_pushed.bmp"}));
    EXPECT_NE(bar->GetBackControl(), nullptr);
    resource->loads.clear();
    RefPtr<IQuiControl> vertical = QcdAdopt(gui->CreateScrollBar("", 1));
    CQcdScrollbar::DecorateVertScroll(gui, dynamic_cast<IQuiScrollBar*>(vertical.Get()), 0);
    EXPECT_EQ(resource->LoadsStartingWith("scroll/v").front(), "scroll/vbackground.bmp");
    EXPECT_EQ(resource->LoadsStartingWith("scroll/vta").size(), 3u);
    EXPECT_EQ(resource->LoadsStartingWith("scroll/vba_").size(), 3u);
}

TEST_F(ListScrollTabTest, TabItemInsetsAndDefaultBrushes)
{
    RefPtr<IQuiControl> item = QcdAdopt(CQcdTabPages::CreateTabItem(gui, "Page", nullptr, nullptr, nullptr));
    ASSERT_NE(dynamic_cast<IQuiMouser*>(item.Get()), nullptr);
    auto* background = dynamic_cast<IQuiBackground*>(dynamic_cast<IQuiMouser*>(item.Get())->GetControl());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetOptions(), 0x01030205u);
    // Until the painter library is linked the tab's own brush carries the standard set.
    auto* painter = dynamic_cast<IGPPainterBackground*>(background->GetPainter());
    auto* style = dynamic_cast<IGPMostBrushStyle*>(painter->GetBrushStyle());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->GetBrush(0, 0, 0)->GetColor(), 0xfffce1cbu);
    EXPECT_EQ(style->GetBrush(0, 1, 1)->GetColor2(), 0xff1595eeu);

    const CGPEdge insets(1, 2, 3, 4);
    resource->pictures = {"tab.png"};
    RefPtr<IQuiControl> framed = QcdAdopt(CQcdTabPages::CreateTabItem(gui, "", nullptr, "tab.png", &insets));
    auto* second = dynamic_cast<IQuiBackground*>(dynamic_cast<IQuiMouser*>(framed.Get())->GetControl());
    EXPECT_EQ(second->GetOptions(), 0x04030201u);
    EXPECT_EQ(resource->loads, std::vector<std::string>{"tab.png"});
    EXPECT_EQ(QcdBoxItems(second->GetControl()).size(), 1u);
}

TEST_F(ListScrollTabTest, DecoratedTabPagesKeepTheirTabs)
{
    RefPtr<IQuiControl> control = QcdAdopt(gui->CreateTabPages("", false));
    auto* pages = dynamic_cast<IQuiTabPages*>(control.Get());
    ASSERT_NE(pages, nullptr);
    CQcdTabPages::DecorateTabPages(gui, pages);
    for (const char* text : {"One", "Two", "Three"}) {
        RefPtr<IQuiControl> tab = QcdAdopt(CQcdTabPages::CreateTabItem(gui, text, nullptr, nullptr, nullptr));
        RefPtr<IQuiControl> page = QcdAdopt(gui->CreateBox("", 0));
        EXPECT_NE(pages->AddPage(tab.Get(), page.Get(), false), nullptr);
    }
    EXPECT_NE(pages->GetTabSeat(2), nullptr);
    // The tab list stands inside the decoration: the strip's box holds the outer border.
    IQuiControl* strip = gui->GetSeatControl(pages->GetTabsSeat());
    auto* outer = dynamic_cast<IQuiBorder*>(QcdBoxItem(strip, 0));
    ASSERT_NE(outer, nullptr);
    EXPECT_NE(dynamic_cast<IQuiBackground*>(outer->GetControl()), nullptr);
    EXPECT_EQ(QcdSeatMode(pages->GetPagesSeat(), 1), "7 0");
}

} // namespace
