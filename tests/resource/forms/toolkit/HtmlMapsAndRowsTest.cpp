// Image maps and table rows of HTML pages over the real toolkit: the autonomy control's map
// manager and the table's row proxy are the toolkit's own.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BD/IBDPropBag.h"
#include "GP/IGPMap.h"
#include "GP/IGPMapArea.h"
#include "GP/IGPMapManager.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiAutonomy.h"
#include "QUI/IQuiControlY.h"
#include "QUI/IQuiFrame.h"
#include "QUI/IQuiHyperLink.h"
#include "QUI/IQuiPicture.h"
#include "QUI/IQuiTable.h"
#include "QUI/IQuiWindow.h"
#include "QUI/IQuiWordbox.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPRectList.h"
#include "common/object/RefPtr.h"
#include "common/support/TestMemoryStream.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "resource/forms/html/CLQQuiFormParserHtml.h"
#include "resource/forms/html/CQFPHtmlDom.h"
#include "resource/forms/html/CQFPHtmlSemantic.h"
#include "resource/forms/toolkit/ToolkitFormTest.h"

namespace html_maps_and_rows {

class HtmlMapsAndRowsTest : public ToolkitFormTest
{
protected:
    void TearDown() override
    {
        window = nullptr;
        ToolkitFormTest::TearDown();
    }

    // Reads the page into a fresh window of the toolkit and answers its document model.
    CQFPHtmlDom* Read(const std::string& page)
    {
        window = RefPtr<IQuiWindow>::Adopt(gui->CreateWindowObject(nullptr));
        if (!window)
            return nullptr;
        RefPtr<TestMemoryStream> stream =
            TestMemoryStream::Create("<html><body>" + page, "rb", "forms/page.htm");
        EXPECT_TRUE(factory->LoadStream(stream.Get(), window.Get(), 0));
        return dynamic_cast<CQFPHtmlDom*>(window->GetAttachment(CLQQuiFormParserHtml::kHtmlDomAttachment));
    }

    // The page's maps, kept by its autonomy control.
    static IGPMapManager* Maps(CQFPHtmlDom* dom)
    {
        auto* frame = dynamic_cast<IQuiFrame*>(dom->GetFrame());
        auto* autonomy = frame != nullptr ? dynamic_cast<IQuiAutonomy*>(frame->GetBodyControl()) : nullptr;
        return autonomy != nullptr ? autonomy->GetMapManager() : nullptr;
    }

    // The document nodes of the element under the node, in document order, depth first.
    static void Collect(CQFPHtmlDomNode* node, int32_t element, std::vector<CQFPHtmlDomNode*>& found)
    {
        std::vector<CQFPHtmlDomNode*> children; // newest first in the ring
        CQFPHtmlDomNode* newest = node->GetNewestChildNode();
        for (CLQBDTreeNode* child = newest; child != nullptr;) {
            children.insert(children.begin(), static_cast<CQFPHtmlDomNode*>(child));
            child = child->m_next;
            if (child == newest)
                break;
        }
        for (CQFPHtmlDomNode* child : children) {
            if (child->GetElement() == element)
                found.push_back(child);
            Collect(child, element, found);
        }
    }
    static std::vector<CQFPHtmlDomNode*> Nodes(CQFPHtmlDom* dom, int32_t element)
    {
        std::vector<CQFPHtmlDomNode*> found;
        Collect(dom->GetBody(), element, found);
        return found;
    }
    // Reads the page and answers its one element of the number; null when the page has none
    // or several.
    CQFPHtmlDomNode* ReadOne(const std::string& page, int32_t element)
    {
        CQFPHtmlDom* dom = Read(page);
        if (dom == nullptr)
            return nullptr;
        std::vector<CQFPHtmlDomNode*> found = Nodes(dom, element);
        return found.size() == 1 ? found[0] : nullptr;
    }
    CQFPHtmlDom* Dom() const
    {
        return dynamic_cast<CQFPHtmlDom*>(window->GetAttachment(CLQQuiFormParserHtml::kHtmlDomAttachment));
    }

    // The control's seat rectangle in the frame's: each seat keeps its own in its owner's.
    static CGPRect RectInFrame(IQuiControl* control, IGPWidgetImpl* frame)
    {
        CGPRect rect;
        IGPWidgetImpl* widget = control != nullptr ? WidgetFromControl(control) : nullptr;
        IGPWidgetSeatImpl* seat = widget != nullptr ? widget->GetEnclosingSeat() : nullptr;
        if (seat == nullptr)
            return rect;
        seat->GetOwnRect(&rect);
        for (auto* owner = dynamic_cast<IGPWidgetImpl*>(seat->GetOwner()); owner != nullptr && owner != frame;
             owner = dynamic_cast<IGPWidgetImpl*>(seat->GetOwner())) {
            seat = owner->GetEnclosingSeat();
            if (seat == nullptr)
                break;
            CGPRect outer;
            seat->GetOwnRect(&outer);
            rect = CGPRect(rect.left + outer.left, rect.top + outer.top, rect.right + outer.left,
                           rect.bottom + outer.top);
        }
        return rect;
    }

    RefPtr<IQuiWindow> window;
};

// What a picture's named map answers at a point of a 100 x 100 picture.
struct MapCase
{
    const char* page;
    int32_t x, y;
    const char* href; // the area's "href"; null: no area is hit
};

// A picture with a "usemap" becomes a hyper link holding it, with a named map that asks the
// page's map of that name at hit time; areas join a map only from inside its map element and
// only with four coordinates.
TEST_F(HtmlMapsAndRowsTest, APicturesNamedMapAnswersTheAreasOfItsMapElement)
{
    const MapCase cases[] = {
        {"<map id=\"m\"><area coords=\"0,0,10,10\" href=\"first\"><area coords=\"5 5 20 20\" "
         "href=\"second\"></map>"
         "<img src=\"\" usemap=\"#m\">",
         3, 3, "first"},
        {"<map id=\"m\"><area coords=\"0,0,10,10\" href=\"first\"><area coords=\"5 5 20 20\" "
         "href=\"second\"></map>"
         "<img src=\"\" usemap=\"#m\">",
         15, 15, "second"},
        {"<map id=\"m\"><area coords=\"0,0,10,10\" href=\"first\"></map><img src=\"\" usemap=\"#m\">", 10, 10,
         nullptr},
        {"<map id=\"m\"><area coords=\"0,0,10,10\" href=\"bare\"></map><img src=\"\" usemap=\"m\">", 1, 1,
         "bare"},
        {"<img src=\"\" usemap=\"#late\"><map id=\"late\"><area coords=\"0,0,10,10\" href=\"later\"></map>",
         1, 1, "later"},
        {"<map id=\"m\"><div><area coords=\"0,0,10,10\" href=\"in div\"></div></map><img src=\"\" "
         "usemap=\"#m\">",
         1, 1, "in div"},
        {"<map id=\"m\"><area coords=\"0,0,10,10\" href=\"x\"></map><img src=\"\" usemap=\"#other\">", 1, 1,
         nullptr},
        {"<area coords=\"0,0,10,10\" href=\"outside\"><map id=\"m\"></map><img src=\"\" usemap=\"#m\">", 1, 1,
         nullptr},
        {"<map id=\"m\"><b><area coords=\"0,0,10,10\" href=\"in b\"></b></map><img src=\"\" usemap=\"#m\">",
         1, 1, nullptr},
        {"<map id=\"m\"><area coords=\"0,0,10\" href=\"circle\"></map><img src=\"\" usemap=\"#m\">", 1, 1,
         nullptr},
        {"<map id=\"m\"><area coords=\"0,0,10,10,20\" href=\"five\"></map><img src=\"\" usemap=\"#m\">", 1, 1,
         nullptr},
        {"<map id=\"m\"><area coords=\"0,0,ten,10\" href=\"word\"></map><img src=\"\" usemap=\"#m\">", 1, 1,
         nullptr},
        {"<map id=\"m\"><area href=\"none\"></map><img src=\"\" usemap=\"#m\">", 1, 1, nullptr},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.page);
        CQFPHtmlDomNode* image = ReadOne(c.page, HtmlElement::kImg);
        ASSERT_NE(image, nullptr);
        auto* link = dynamic_cast<IQuiHyperLink*>(image->GetOuter());
        ASSERT_NE(link, nullptr) << "a hyper link takes the picture's place";
        EXPECT_NE(dynamic_cast<IQuiPicture*>(link->GetControl()), nullptr) << "the link holds the picture";
        IBDPropBag* kept = image->GetOuter()->GetUserBag(false);
        ASSERT_NE(kept, nullptr);
        auto* map = dynamic_cast<IGPMap*>(kept->GetObject("usemap"));
        ASSERT_NE(map, nullptr);
        IGPMapArea* area = map->HitTest(CGPPoint(c.x, c.y), 100, 100);
        if (c.href == nullptr) {
            EXPECT_EQ(area, nullptr);
            continue;
        }
        ASSERT_NE(area, nullptr);
        EXPECT_STREQ(area->GetAttributes()->GetString("href"), c.href);
        EXPECT_EQ(map->AddArea(0, 0, CGPRect(0, 0, 1, 1)), nullptr) << "areas join the named map only";
    }
}

// An area outside a map stores no map at all, and a map element's area keeps every attribute
// and its rectangle with the coordinates held to 32 bits.
TEST_F(HtmlMapsAndRowsTest, AnAreaKeepsItsAttributesAndItsClampedRectangle)
{
    CQFPHtmlDom* dom =
        Read("<area id=\"a\" coords=\"0,0,10,10\"><map id=\"m\"><area alt=\"wide\" shape=\"rect\" "
             "coords=\" -99999999999, -5 ,99999999999,+5 \"></map>");
    ASSERT_NE(dom, nullptr);
    IGPMapManager* maps = Maps(dom);
    ASSERT_NE(maps, nullptr);
    EXPECT_EQ(maps->GetMap("", false), nullptr) << "the area outside a map made none";
    EXPECT_EQ(maps->GetMap("a", false), nullptr);
    IGPMap* map = maps->GetMap("M", false);
    ASSERT_NE(map, nullptr) << "the map element's id names its map (any letter case)";
    IGPMapArea* area = map->HitTest(CGPPoint(INT32_MIN, 0), 1, 1);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(map->HitTest(CGPPoint(INT32_MAX - 1, 4), 1, 1), area);
    EXPECT_EQ(map->HitTest(CGPPoint(0, 5), 1, 1), nullptr) << "the bottom edge lies outside";
    const CGPRect& bounds = area->GetRegion()->GetStoredBounds();
    EXPECT_EQ(bounds, CGPRect(INT32_MIN, -5, INT32_MAX, 5));
    EXPECT_EQ(area->GetUnit(), 0u) << "pixels";
    IBDPropBag* attributes = area->GetAttributes();
    EXPECT_STREQ(attributes->GetString("alt"), "wide");
    EXPECT_STREQ(attributes->GetString("shape"), "rect");
    EXPECT_STREQ(attributes->GetString("coords"), " -99999999999, -5 ,99999999999,+5 ");
    std::vector<CQFPHtmlDomNode*> areas = Nodes(dom, HtmlElement::kArea);
    ASSERT_EQ(areas.size(), 2u) << "both areas keep their document nodes";
    EXPECT_EQ(areas[1]->GetOuter(), nullptr) << "an area makes no control";
}

// The cells a page gives its table: (row, column, text), then the number of rows.
struct RowCase
{
    const char* page;
    struct Cell
    {
        int32_t row, column;
        const char* text;
    } cells[4];
    int32_t rows;
};

// The cells of a row go to that row from the first column on: every row asks its table for
// a new proxy, whose counter starts at 0.
TEST_F(HtmlMapsAndRowsTest, TableRowsPlaceTheirCellsFromTheFirstColumn)
{
    const RowCase cases[] = {
        {"<table><tr><td>a<td>b<tr><td>c</table>", {{0, 0, "a"}, {0, 1, "b"}, {1, 0, "c"}}, 2},
        {"<table><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></table>",
         {{0, 0, "a"}, {0, 1, "b"}, {1, 0, "c"}, {1, 1, "d"}},
         2},
        {"<table><tr><td><b>a<tr><td>c<td>d</table>", {{0, 0, "a"}, {1, 0, "c"}, {1, 1, "d"}}, 2},
        {"<table><tr><td>a<tr><tr><td>c</table>", {{0, 0, "a"}, {2, 0, "c"}}, 3},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.page);
        CQFPHtmlDomNode* tableNode = ReadOne(c.page, HtmlElement::kTable);
        ASSERT_NE(tableNode, nullptr);
        CQFPHtmlDom* dom = Dom();
        auto* table = dynamic_cast<IQuiTable*>(tableNode->GetOuter());
        ASSERT_NE(table, nullptr);
        EXPECT_NE(table->GetItemSeat(c.rows - 1), nullptr);
        EXPECT_EQ(table->GetItemSeat(c.rows), nullptr) << "one table row per tr";
        for (CQFPHtmlDomNode* row : Nodes(dom, HtmlElement::kTr))
            EXPECT_EQ(row->GetParentNode(), tableNode) << "every row stands under its table";
        std::vector<CQFPHtmlDomNode*> cells = Nodes(dom, HtmlElement::kTd);
        for (const RowCase::Cell& cell : c.cells) {
            if (cell.text == nullptr)
                break;
            SCOPED_TRACE(cell.text);
            IQuiControl* control = table->GetControl(cell.row, cell.column);
            ASSERT_NE(control, nullptr) << cell.row << "," << cell.column;
            std::string text;
            for (CQFPHtmlDomNode* node : cells) {
                if (node->GetOuter() != control)
                    continue;
                std::vector<CQFPHtmlDomNode*> words;
                Collect(node, HtmlElement::kText, words);
                for (CQFPHtmlDomNode* word : words) {
                    if (auto* box = dynamic_cast<IQuiWordbox*>(word->GetOuter()))
                        text += box->GetText();
                }
            }
            EXPECT_EQ(text, cell.text);
        }
    }
}

// Only a table makes row proxies: a row outside one makes no control and its cells go where
// its container puts them; a row of an inner table fills that table.
TEST_F(HtmlMapsAndRowsTest, ARowBelongsToTheInnermostOpenTable)
{
    CQFPHtmlDom* dom = Read("<tr><td>loose</td></tr>");
    ASSERT_NE(dom, nullptr);
    std::vector<CQFPHtmlDomNode*> rows = Nodes(dom, HtmlElement::kTr);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->GetOuter(), nullptr);
    EXPECT_EQ(rows[0]->GetContent(), dom->GetBody()->GetContent()) << "its cells go to the body";

    dom = Read("<table><tr><td>x<table><tr><td>in</td></tr></table></td><td>y</table>");
    ASSERT_NE(dom, nullptr);
    std::vector<CQFPHtmlDomNode*> tables = Nodes(dom, HtmlElement::kTable);
    ASSERT_EQ(tables.size(), 2u);
    auto* outer = dynamic_cast<IQuiTable*>(tables[0]->GetOuter());
    auto* inner = dynamic_cast<IQuiTable*>(tables[1]->GetOuter());
    ASSERT_TRUE(outer != nullptr && inner != nullptr);
    std::vector<CQFPHtmlDomNode*> cells = Nodes(dom, HtmlElement::kTd); // x, in, y
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(outer->GetControl(0, 0), cells[0]->GetOuter());
    EXPECT_EQ(inner->GetControl(0, 0), cells[1]->GetOuter());
    EXPECT_EQ(outer->GetControl(0, 1), cells[2]->GetOuter());
    EXPECT_EQ(outer->GetItemSeat(1), nullptr);
}

// The link around a mapped picture keeps its map where saving does not reach: the page saves
// and reads back alike.
TEST_F(HtmlMapsAndRowsTest, APageWithAnImageMapSavesAndReadsBackAlike)
{
    CQFPHtmlDom* dom = Read("<map id=\"m\"><area coords=\"0,0,10,10\" href=\"x\"></map><img src=\"\" "
                            "usemap=\"#m\"></body></html>");
    ASSERT_NE(dom, nullptr);
    const std::string bytes = SaveAndCheckReadBack(dom->GetBody()->GetContent());
    EXPECT_LT(bytes.find("hyper_link"), bytes.find("picture")) << "the link holds the picture";
}

// The pages of a list and an input; the input, built without fonts, measures and stands in
// for a block of text.
struct ListFlowCase
{
    const char* page;
    bool inputAfterList; // the input follows the list, else it comes before it
};

// A list begins and ends a line of the body's real rich box: an input before or after a
// closed list stands on a line of its own, above or below the list.
TEST_F(HtmlMapsAndRowsTest, AClosedListStandsOnLinesOfItsOwn)
{
    const ListFlowCase cases[] = {
        {"<ul><li><input type=\"text\"></li></ul><input type=\"text\">", true},
        {"<ol><li><input type=\"text\"></li></ol>\n<input type=\"text\">", true},
        {"<input type=\"text\"><ul><li><input type=\"text\"></li></ul>", false},
    };
    const CGPRect view(0, 0, 320, 240);
    for (const ListFlowCase& c : cases) {
        SCOPED_TRACE(c.page);
        CQFPHtmlDom* dom = Read(c.page);
        ASSERT_NE(dom, nullptr);
        IGPWidgetImpl* frame = WidgetFromControl(dom->GetFrame());
        ASSERT_NE(frame, nullptr);
        ArrangeWidget(frame, &view, 0, nullptr);
        std::vector<CQFPHtmlDomNode*> inputs = Nodes(dom, HtmlElement::kInput);
        ASSERT_EQ(inputs.size(), 2u);
        const CGPRect first = RectInFrame(inputs[0]->GetOuter(), frame);
        const CGPRect second = RectInFrame(inputs[1]->GetOuter(), frame);
        for (const CGPRect& rect : {first, second}) {
            EXPECT_TRUE(rect.Width() > 0 && rect.Height() > 0 && rect.left >= view.left &&
                        rect.top >= view.top && rect.right <= view.right && rect.bottom <= view.bottom)
                << "(" << rect.left << "," << rect.top << ")-(" << rect.right << "," << rect.bottom
                << ") lies inside the view";
        }
        EXPECT_GE(second.top, first.bottom) << "the later input stands below the earlier";
        EXPECT_EQ(inputs[c.inputAfterList ? 1 : 0]->GetParentNode(), dom->GetBody());
    }
}

// An end tag that does not close the innermost open element is ignored: after an unclosed
// item the list stays open, and what follows it goes into that item, beside its words.
TEST_F(HtmlMapsAndRowsTest, AfterAnUnclosedItemTheListEndTagIsIgnored)
{
    CQFPHtmlDom* dom = Read("<ul><li>first<li>second</ul><img src=\"\"><p>after</p>");
    ASSERT_NE(dom, nullptr);
    std::vector<CQFPHtmlDomNode*> items = Nodes(dom, HtmlElement::kLi);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->GetParentNode(), items[1]->GetParentNode()) << "the second item closed the first";
    std::vector<CQFPHtmlDomNode*> images = Nodes(dom, HtmlElement::kImg);
    std::vector<CQFPHtmlDomNode*> paragraphs = Nodes(dom, HtmlElement::kP);
    ASSERT_EQ(images.size(), 1u);
    ASSERT_EQ(paragraphs.size(), 1u);
    EXPECT_EQ(images[0]->GetParentNode(), items[1]);
    EXPECT_EQ(paragraphs[0]->GetParentNode(), items[1]);

    dom = Read("<ul><li>first</li><li>second</li></ul><img src=\"\">");
    ASSERT_NE(dom, nullptr);
    images = Nodes(dom, HtmlElement::kImg);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->GetParentNode(), dom->GetBody()) << "closed items let the list end";
}

} // namespace html_maps_and_rows
