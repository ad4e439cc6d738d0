/*
 * Checks what the list, scroll bar and tab helpers do to plain toolkit controls. The tests make a
 * control, or let a helper make it, and read the result back as seat modes, packed insets, brush
 * colours or the file names a recording resource was asked for. Tab painters come from a library
 * reached through a settable source, so a second fixture connects that source before its tests and
 * disconnects it afterwards. While it is connected, tab items share one painter unless they are
 * given their own; without it they fall back on a brush set of their own background.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPMostBrushStyle.h"
#include "GP/IGPPainterBackground.h"
#include "GP/IGPPainterTabPages.h"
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
#include "QXV/IQXVPainter.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPEdge.h"
#include "common/graphics/CGPRect.h"
#include "common_dialog/entry/QcdLibrary.h"
#include "common_dialog/lists/ColumnSizing.h"
#include "common_dialog/support/QcdTestKit.h"
#include "gui/painting/lookup/CLQMadePainter.h"
#include "painter/entry/PainterLibrary.h"

// List columns, skinned scroll bars and tab items.

namespace {

using ListScrollTabTest = QcdFactoryTest;

// The width asked for and the seat mode it should leave, written as the mode number followed by
// its value.
struct ColumnWidthCase
{
    int width;
    const char* mode;
};

// -1 fills; any other width is fixed inside the range the user drags in.
const ColumnWidthCase kColumnWidthCases[] = {
    {-1, "7 0"}, {50, "1 50"}, {6, "1 6"}, {-5, "1 6"}, {1024, "1 1024"}, {1000000, "1 1024"},
};

// The -1 must be recognised before the width is held to the range, or it would end as 6 the way -5
// does. Other widths are held between 6 and 1024, so 1000000 becomes 1024.
TEST_F(ListScrollTabTest, ColumnWidths)
{
    for (const ColumnWidthCase& row : kColumnWidthCases) {
        RefPtr<IQuiControl> box = QcdAdopt(gui->CreateBox("", 0));
        RefPtr<IQuiControl> header = QcdAdopt(gui->CreateBox("h", 0));
        // The seat belongs to the box, which therefore has to stay alive while the seat is
        // examined.
        IGPWidgetSeat* column = dynamic_cast<IQuiBoxBase*>(box.Get())->AddItem(header.Get(), false);
        QcdSizeColumn(column, row.width, 3);
        EXPECT_EQ(QcdSeatMode(column, 0), row.mode) << row.width;
        auto* placer = dynamic_cast<IGPWidgetPlacer*>(column);
        // The drag limits and the alignment are set for the filling column as well, not just for
        // fixed ones.
        EXPECT_EQ(placer->GetMinSize(0), 6) << row.width;
        EXPECT_EQ(placer->GetMaxSize(0), 1024) << row.width;
        EXPECT_EQ(placer->GetAlign(true), 3) << row.width;
    }
}

// A list starts without columns: each AddColumn appends one headed by its header, the grip
// at position 1 of the header (the first call found no column and added nothing).
TEST_F(ListScrollTabTest, EachAddColumnAppendsAHeadedColumn)
{
    RefPtr<IQuiControl> control = QcdAdopt(gui->CreateList("", false, false));
    auto* list = dynamic_cast<IQuiListBase*>(control.Get());
    ASSERT_NE(list, nullptr);
    RefPtr<IQuiControl> header = QcdAdopt(gui->CreateBox("first", 0));
    // This form takes a ready header control; the one further down takes a text and makes the
    // header itself.
    IGPWidgetSeat* first =
        CQcdList::AddColumn(gui, list, header.Get(), 80, 1, true, true, 0xff111111, 0xff222222);
    ASSERT_NE(first, nullptr);
    // The seat handed back is the list's own column seat, so a caller can go on adjusting the
    // column through it.
    EXPECT_EQ(first, list->GetColumnSeat(0));
    EXPECT_EQ(list->GetColumnControl(0), header.Get());
    EXPECT_EQ(QcdSeatMode(first, 0), "1 80");
    EXPECT_EQ(QcdBoxItems(header.Get()).size(), 1u) << "the dragger";
    IGPWidgetSeat* second = CQcdList::AddColumn(gui, list, "Name", -1, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second, list->GetColumnSeat(1));
    EXPECT_EQ(QcdSeatMode(second, 0), "7 0");
    // Two calls leave exactly two columns, so neither call adds a spare one.
    EXPECT_EQ(list->GetColumnSeat(2), nullptr);
}

// The header is built in layers, a mouser around a background, and each layer is reached through
// the GetControl of the one outside it.
TEST_F(ListScrollTabTest, ColumnHeaderDecoration)
{
    RefPtr<IQuiControl> header = QcdAdopt(CQcdList::CreateColumnHeader(gui, "Name", 1));
    auto* mouser = dynamic_cast<IQuiMouser*>(header.Get());
    ASSERT_NE(mouser, nullptr);
    auto* background = dynamic_cast<IQuiBackground*>(mouser->GetControl());
    ASSERT_NE(background, nullptr);
    // Four insets packed one to a byte, the first in the lowest: 6, 3, 6, 3.
    EXPECT_EQ(background->GetOptions(), 0x03060306u);
    // The header takes presses, which the toolkit's mouser leaves alone when made.
    EXPECT_FALSE(mouser->GetIgnoreButtons());
}

// A picture set, an arrow kind and the path expected for the arrow's normal state; the paths of
// the other two states are derived from it.
struct ArrowCase
{
    // Set 0 has no folder of its own. Any other value here appears in the path as a decimal
    // number, so 3 gives "scroll/3/" and -1 gives "scroll/-1/", which relies on char being signed.
    char imageSet;
    char kind;
    const char* normal;
};

// Kinds 0 to 3 each have their own picture stem, hla, vta, hra and vba. The unknown kind 7 gets
// the same picture as kind 2, with or without a folder.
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
        // The resource keeps adding to its record, so it is emptied for each row to compare that
        // row's requests alone.
        resource->loads.clear();
        RefPtr<IQuiControl> control = QcdAdopt(gui->CreateScrollArrow("", 0));
        auto* arrow = dynamic_cast<IQuiScrollArrow*>(control.Get());
        ASSERT_NE(arrow, nullptr);
        CQcdScrollbar::DecorateScrollArrow(gui, arrow, row.imageSet, row.kind);
        std::string over = row.normal;
        std::string pushed = row.normal;
        // The state is the only part of the name that differs: "scroll/hla_normal.bmp" gives
        // "scroll/hla_over.bmp" and "scroll/hla_pushed.bmp".
        over.replace(over.find("normal"), 6, "over");
        pushed.replace(pushed.find("normal"), 6, "pushed");
        // The whole record is compared, so the order normal, over, pushed counts and an extra
        // request would fail the row.
        EXPECT_EQ(resource->loads, (std::vector<std::string>{row.normal, over, pushed})) << row.normal;
        EXPECT_NE(arrow->GetControl(), nullptr);
    }
    resource->loads.clear();
    // A null arrow must be turned away before a picture is requested.
    CQcdScrollbar::DecorateScrollArrow(gui, nullptr, 0, 0);
    EXPECT_TRUE(resource->loads.empty());
}

TEST_F(ListScrollTabTest, ScrollBarsSkinTheirParts)
{
    RefPtr<IQuiControl> control = QcdAdopt(gui->CreateScrollBar("", 0));
    auto* bar = dynamic_cast<IQuiScrollBar*>(control.Get());
    ASSERT_NE(bar, nullptr);
    CQcdScrollbar::DecorateHorzScroll(gui, bar, 2);
    // One call skins the whole bar: its background, its block and three states for each of the two
    // end arrows, eight pictures from the folder of set 2.
    EXPECT_EQ(resource->LoadsStartingWith("scroll/2/h"),
              (std::vector<std::string>{"scroll/2/hbackground.bmp", "scroll/2/hblock.bmp",
                                        "scroll/2/hla_normal.bmp", "scroll/2/hla_over.bmp",
                                        "scroll/2/hla_pushed.bmp", "scroll/2/hra_normal.bmp",
                                        "scroll/2/hra_over.bmp", "scroll/2/hra_pushed.bmp"}));
    EXPECT_NE(bar->GetBackControl(), nullptr);
    resource->loads.clear();
    RefPtr<IQuiControl> vertical = QcdAdopt(gui->CreateScrollBar("", 1));
    // Set 0 again, so the names follow "scroll/" directly, and the stems begin with v in place of
    // h.
    CQcdScrollbar::DecorateVertScroll(gui, dynamic_cast<IQuiScrollBar*>(vertical.Get()), 0);
    EXPECT_EQ(resource->LoadsStartingWith("scroll/v").front(), "scroll/vbackground.bmp");
    EXPECT_EQ(resource->LoadsStartingWith("scroll/vta").size(), 3u);
    EXPECT_EQ(resource->LoadsStartingWith("scroll/vba_").size(), 3u);
}

// Covers both ways to make an item: with defaults for everything, then with a picture and insets
// from the caller.
TEST_F(ListScrollTabTest, TabItemInsetsAndDefaultBrushes)
{
    RefPtr<IQuiControl> item = QcdAdopt(CQcdTabPages::CreateTabItem(gui, "Page", nullptr, nullptr, nullptr));
    ASSERT_NE(dynamic_cast<IQuiMouser*>(item.Get()), nullptr);
    auto* background = dynamic_cast<IQuiBackground*>(dynamic_cast<IQuiMouser*>(item.Get())->GetControl());
    ASSERT_NE(background, nullptr);
    // Unpacked from the lowest byte, the default insets are 5, 2, 3, 1.
    EXPECT_EQ(background->GetOptions(), 0x01030205u);
    // Without the painter library the tab's own brush carries the standard set.
    auto* painter = dynamic_cast<IGPPainterBackground*>(background->GetPainter());
    auto* style = dynamic_cast<IGPMostBrushStyle*>(painter->GetBrushStyle());
    ASSERT_NE(style, nullptr);
    // Two brushes stand as samples for the set. The same two colours are expected of the library's
    // painters further down, so both routes must carry equal brushes.
    EXPECT_EQ(style->GetBrush(0, 0, 0)->GetColor(), 0xfffce1cbu);
    EXPECT_EQ(style->GetBrush(0, 1, 1)->GetColor2(), 0xff1595eeu);

    const CGPEdge insets(1, 2, 3, 4);
    resource->pictures = {"tab.png"};
    RefPtr<IQuiControl> framed = QcdAdopt(CQcdTabPages::CreateTabItem(gui, "", nullptr, "tab.png", &insets));
    auto* second = dynamic_cast<IQuiBackground*>(dynamic_cast<IQuiMouser*>(framed.Get())->GetControl());
    // The caller's edge of 1, 2, 3, 4 replaces the default insets, with the first value in the
    // lowest byte.
    EXPECT_EQ(second->GetOptions(), 0x04030201u);
    // The record was not emptied in between, so this also shows that the item without a picture
    // requested none.
    EXPECT_EQ(resource->loads, std::vector<std::string>{"tab.png"});
    // An empty text adds no item of its own, which leaves the picture alone in the box.
    EXPECT_EQ(QcdBoxItems(second->GetControl()).size(), 1u);
}

TEST_F(ListScrollTabTest, DecoratedTabPagesKeepTheirTabs)
{
    RefPtr<IQuiControl> control = QcdAdopt(gui->CreateTabPages("", false));
    auto* pages = dynamic_cast<IQuiTabPages*>(control.Get());
    ASSERT_NE(pages, nullptr);
    CQcdTabPages::DecorateTabPages(gui, pages);
    for (const char* text : {"One", "Two", "Three"}) {
        // The tab and its page are released at the end of each turn, so from then on they live
        // only through the references the pages hold.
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
    // On axis 1, the height, the pages' seat has the same filling mode as a column of width -1.
    EXPECT_EQ(QcdSeatMode(pages->GetPagesSeat(), 1), "7 0");
}

// A painter the caller owns, deleted as the painter library's made painters are.
std::unique_ptr<CLQMadePainter> QcdOwnTabPainter(IGPPainter* painter)
{
    // A null painter gives an empty pointer here, which is how the tests recognise a kind that
    // cannot be made.
    return std::unique_ptr<CLQMadePainter>(dynamic_cast<CLQMadePainter*>(painter));
}

// The tab-page painters with the painter library reachable, as the DLL's entry makes it.
class QcdTabPainterTest : public QcdFactoryTest
{
protected:
    void SetUp() override
    {
        QcdFactoryTest::SetUp();
        // Set after the base fixture is ready and before the test body, since painters are looked
        // up when tab items are made.
        SetQcdPainterSource(GetPainterLibraryFactory);
    }
    void TearDown() override
    {
        // The source is cleared before the library is released, so that a later look-up cannot
        // reach a library that is gone. The base fixture goes last, the reverse of the set-up.
        SetQcdPainterSource(nullptr);
        ReleasePainterLibrary();
        QcdFactoryTest::TearDown();
    }
};

// One request for a painter and what should come back; the direction of the line is checked only
// when a painter is made.
struct QcdTabPainterCase
{
    int kind;
    char variant;
    bool made;
    // Variants 0 and 2 stand the tabs beside the pages: the separator line is vertical.
    bool vertical;
};

// Kinds 1 to 4 are known; 0, 5 and -1 lie just outside or below them and must give no painter.
// Kind 4 appears with variants 1 and 3, which both lay the line horizontally.
const QcdTabPainterCase kQcdTabPainterCases[] = {
    {1, 0, true, true},  {2, 2, true, true},   {3, 1, true, false},  {4, 1, true, false},
    {4, 3, true, false}, {0, 1, false, false}, {5, 1, false, false}, {-1, 1, false, false},
};

TEST_F(QcdTabPainterTest, PainterOfKindAndVariantOverTheStandardSet)
{
    for (const QcdTabPainterCase& entry : kQcdTabPainterCases) {
        // The variant is a char, but to_string promotes it to int, so the trace shows its number,
        // as in "1/0".
        SCOPED_TRACE(std::to_string(entry.kind) + "/" + std::to_string(entry.variant));
        IGPPainter* painter = CQcdTabPages::CreateTabPagePainter(gui, entry.kind, entry.variant);
        std::unique_ptr<CLQMadePainter> owned = QcdOwnTabPainter(painter);
        ASSERT_EQ(owned != nullptr, entry.made);
        if (!entry.made)
            continue;
        auto* tabs = dynamic_cast<IGPPainterTabPages*>(painter);
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->GetLineColor(), 0xffd28756u);
        auto* style = dynamic_cast<IGPMostBrushStyle*>(tabs->GetBrushStyle());
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->GetBrush(0, 0, 0)->GetColor(), 0xfffce1cbu);
        EXPECT_EQ(style->GetBrush(0, 1, 1)->GetColor2(), 0xff1595eeu);
        CGPRect rect(0, 0, 40, 20);
        // Starts as the opposite of the expected answer, so the check passes only if ShrinkForLine
        // writes the flag.
        bool vertical = !entry.vertical;
        tabs->ShrinkForLine(0, &rect, &vertical, 0, 0);
        EXPECT_EQ(vertical, entry.vertical);
    }
}

TEST_F(QcdTabPainterTest, TabItemsPaintWithTheirPainter)
{
    // Without a painter every item shares the library's chat-tab painter.
    RefPtr<IQuiControl> first = QcdAdopt(CQcdTabPages::CreateTabItem(gui, "One", nullptr, nullptr, nullptr));
    RefPtr<IQuiControl> second = QcdAdopt(CQcdTabPages::CreateTabItem(gui, "Two", nullptr, nullptr, nullptr));
    auto* firstBackground =
        dynamic_cast<IQuiBackground*>(dynamic_cast<IQuiMouser*>(first.Get())->GetControl());
    auto* secondBackground =
        dynamic_cast<IQuiBackground*>(dynamic_cast<IQuiMouser*>(second.Get())->GetControl());
    ASSERT_NE(firstBackground, nullptr);
    ASSERT_NE(secondBackground, nullptr);
    IGPPainter* shared = firstBackground->GetPainter();
    auto* tabs = dynamic_cast<IGPPainterTabPages*>(shared);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->GetLineColor(), 0xffd28756u);
    // The pointers themselves are compared: an equal but separate painter would not do.
    EXPECT_EQ(secondBackground->GetPainter(), shared);
    EXPECT_EQ(firstBackground->GetOptions(), 0x01030205u);

    // A painter of the caller's is the one asked, and the caller keeps it.
    IGPPainter* own = CQcdTabPages::CreateTabPagePainter(gui, 2, 3);
    std::unique_ptr<CLQMadePainter> owned = QcdOwnTabPainter(own);
    ASSERT_NE(owned, nullptr);
    RefPtr<IQuiControl> third = QcdAdopt(CQcdTabPages::CreateTabItem(gui, "Three", own, nullptr, nullptr));
    auto* thirdBackground =
        dynamic_cast<IQuiBackground*>(dynamic_cast<IQuiMouser*>(third.Get())->GetControl());
    ASSERT_NE(thirdBackground, nullptr);
    EXPECT_EQ(thirdBackground->GetPainter(), own);
    // The item goes while the painter is still alive and must not delete it, because the owning
    // pointer above does so at the end of the test.
    third = nullptr;
}

// The shared painter must not be tied to the life of the item that first used it, or the next item
// would draw with a deleted one.
TEST_F(QcdTabPainterTest, SharedPainterOutlivesItsItems)
{
    RefPtr<IQuiControl> item = QcdAdopt(CQcdTabPages::CreateTabItem(gui, "One", nullptr, nullptr, nullptr));
    IGPPainter* shared = QcdSharedTabPainter(gui);
    ASSERT_NE(shared, nullptr);
    item = nullptr;
    // An item made after the first is gone still draws with the same, living painter.
    RefPtr<IQuiControl> again = QcdAdopt(CQcdTabPages::CreateTabItem(gui, "Two", nullptr, nullptr, nullptr));
    auto* background = dynamic_cast<IQuiBackground*>(dynamic_cast<IQuiMouser*>(again.Get())->GetControl());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetPainter(), shared);
    // Reads from the painter itself, which goes further than comparing its address.
    EXPECT_EQ(dynamic_cast<IGPPainterTabPages*>(shared)->GetLineColor(), 0xffd28756u);
}

// Without the painter library no painter is made, and tab items fall back on their own brush
// even after the shared painter was made.
TEST_F(QcdTabPainterTest, NoPainterWithoutTheLibrary)
{
    // The shared painter is made first, so that the null expected after the source is removed
    // shows that the source is checked even when a painter already exists.
    ASSERT_NE(QcdSharedTabPainter(gui), nullptr);
    SetQcdPainterSource(nullptr);
    EXPECT_EQ(CQcdTabPages::CreateTabPagePainter(gui, 4, 1), nullptr);
    EXPECT_EQ(QcdSharedTabPainter(gui), nullptr);
    RefPtr<IQuiControl> item = QcdAdopt(CQcdTabPages::CreateTabItem(gui, "One", nullptr, nullptr, nullptr));
    auto* background = dynamic_cast<IQuiBackground*>(dynamic_cast<IQuiMouser*>(item.Get())->GetControl());
    ASSERT_NE(background, nullptr);
    // The background still has a painter, but not one of the tab-page kind; its brush set is the
    // fallback examined next.
    EXPECT_EQ(dynamic_cast<IGPPainterTabPages*>(background->GetPainter()), nullptr);
    auto* style = dynamic_cast<IGPMostBrushStyle*>(
        dynamic_cast<IGPPainterBackground*>(background->GetPainter())->GetBrushStyle());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->GetBrush(0, 0, 0)->GetColor(), 0xfffce1cbu);
}

} // namespace
