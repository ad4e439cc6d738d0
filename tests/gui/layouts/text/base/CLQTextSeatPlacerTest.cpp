#include "gui/layouts/text/base/CLQTextSeatPlacer.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "../TextDoubles.h"
#include "GP/IGPBrushDrawing.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/text/base/CLQWidgetTexter.h"
#include "gui/layouts/text/edit/CLQRichEdit.h"
#include "gui/layouts/text/rich/RichTextOperations.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/embedded/ObjectElements.h"
#include "gui/richtext/registry/FontElementRegistrations.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"
#include "gui/widgets/external/CLQExternalSeat.h"
#include "gui/widgets/external/CLQWidgetPlaceAgent.h"
#include "gui/widgets/external/CWidgetSeatTextNodeRoot.h"
#include "gui/widgets/support/TestArrange.h"
#include "gui/widgets/support/TestWidgets.h"

// Widgets standing in a rich edit over the real texter, measured by the spy surface: 7 x 13
// pixels a character, descent 0.

namespace text_seat_placer_test {

const FontElementRegistrations kSeatFontRows;

using RichEdit = CLQRichEdit<CLQWidgetTexter>;

constexpr uint32_t kKeyHome = 0x7f000024;
constexpr uint32_t kControl = 0x40;

// A widget of a fixed size that keeps the rectangles it was arranged and drawn in and the
// points of the presses it took.
class PlacedLeaf final : public CLQWidgetRect
{
public:
    PlacedLeaf(int32_t width, int32_t height) : CLQWidgetRect(1), m_size{width, height} {}

    IQXVObject* Clone(uint32_t) override { return nullptr; }
    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = m_size[0];
        *height = m_size[1];
        return true;
    }
    int32_t OnHorzArrange(const CGPRect* rect, ArrangeContext*, ArrangeContext*) override
    {
        m_arranged[0] = *rect;
        return 0;
    }
    int32_t OnVertArrange(const CGPRect* rect, ArrangeContext*, ArrangeContext*) override
    {
        m_arranged[1] = *rect;
        return 0;
    }
    bool OnDrawChildren(IGPSurface*, const CGPRect* rect, WidgetDrawContext*) override
    {
        m_drawn.push_back(*rect);
        return true;
    }
    bool OnMouse(const CGPPoint* point, IGPWidgetImpl**, CWidgetInputEvent*) override
    {
        m_presses.push_back(*point);
        return true;
    }

    int32_t m_size[2];
    CGPRect m_arranged[2];
    std::vector<CGPRect> m_drawn;
    std::vector<CGPPoint> m_presses;
};

// A brush drawing that carries a seat as its "placer", as a rich-text control's embedded
// control does; it measures as the seat's widget and draws nothing of its own.
class SeatDrawing final : public CLQRefCountImpl<SeatDrawing, CLQObjectImpl<IGPBrushDrawing>>
{
public:
    SeatDrawing(IGPWidgetSeatImpl* seat, int32_t width, int32_t height) : m_seat(seat), m_size{width, height}
    {
    }

    IQXVObject* GetAttachment(const char* name) override
    {
        return name != nullptr && std::strcmp(name, "placer") == 0 ? m_seat.Get() : nullptr;
    }
    uint8_t GetFlag() override { return 0; }
    void SetFlag(uint8_t) override {}
    void GetSize(IGPSurface*, int* width, int* height) override
    {
        *width = m_size[0];
        *height = m_size[1];
    }
    void DrawAt(IGPSurface*, int, int) override {}
    void DrawInRect(IGPSurface*, const CGPRect*) override {}

private:
    friend CLQRefCountImpl;
    ~SeatDrawing() = default;

    CLQRefCount m_count{1};
    RefPtr<IGPWidgetSeatImpl> m_seat;
    int32_t m_size[2];
};

class CLQTextSeatPlacerTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        edit = RefPtr<RichEdit>::Adopt(new RichEdit(nullptr));
        top->Adopt(edit.Get());
        edit->SetFirstProvider(&painter);
        frame.context.surface = &surface;
        draw.recorders = frame.context.recorders;
        draw.clip = CGPRect(0, 0, 1000, 1000);
    }
    void TearDown() override
    {
        edit->SetFirstProvider(nullptr);
        top->Drop(edit.Get());
        edit = nullptr;
        WidgetTest::TearDown();
    }
    // Both passes over the widget's 300 x 120, then a draw at the rectangle on the window,
    // as the window runs them; the draw's origin is the widget's corner.
    void ArrangeAndDraw(const CGPRect& onWindow)
    {
        const CGPRect rect(0, 0, 300, 120);
        (void)edit->OnHorzArrange(&rect, &frame.context, nullptr);
        (void)edit->OnVertArrange(&rect, &frame.context, nullptr);
        draw.origin = CGPPoint(onWindow.left, onWindow.top);
        (void)edit->OnDrawChildren(&surface, &onWindow, &draw);
    }
    // A left press at the point of the window, the edit's corner where it was drawn.
    bool Press(const CGPPoint& point)
    {
        CWidgetInputEvent event{kInputButton,
                                0,
                                1,
                                0,
                                nullptr,
                                frame.context.recorders.horizontal,
                                frame.context.recorders.vertical,
                                0,
                                0,
                                nullptr,
                                nullptr,
                                0};
        event.surface = &surface;
        event.origin = draw.origin;
        IGPWidgetImpl* capture = nullptr;
        return edit->OnMouse(&point, &capture, &event);
    }
    // The texts with a 30 pixels wide widget of the height between them.
    RefPtr<PlacedLeaf> WidgetBetween(const char* before, int32_t height, const char* after)
    {
        auto leaf = MakeRef<PlacedLeaf>(30, height);
        edit->GetTexter()->AppendText(before, 0);
        RichTextAddWidget(edit.Get(), leaf.Get(), 0, false);
        edit->GetTexter()->AppendText(after, 0);
        return leaf;
    }
    CSGPEntity* FirstOfKind(int32_t kind)
    {
        CExTexter* texter = edit->GetTexter();
        for (CSGPEntity* e = texter->GetTerminator()->GetNext(); !texter->IsTerminator(e); e = e->GetNext())
            if (e->GetKind() == kind)
                return e;
        return nullptr;
    }
    CExTextRowHeaderRichEx* FirstHeader()
    {
        CExTexter* texter = edit->GetTexter();
        for (CSGPEntity* e = texter->GetTerminator()->GetNext(); !texter->IsTerminator(e); e = e->GetNext())
            if (auto* header = dynamic_cast<CExTextRowHeaderRichEx*>(e); header != nullptr)
                return header;
        ADD_FAILURE() << "first kind " << texter->GetTerminator()->GetNext()->GetKind();
        return nullptr;
    }
    // A drawing carrying the leaf in a seat of the text, as its "placer".
    RefPtr<SeatDrawing> DrawingOf(PlacedLeaf* leaf)
    {
        RefPtr<IGPWidgetSeatImpl> seat = MakeTextSeat(edit.Get(), leaf, false);
        return RefPtr<SeatDrawing>::Adopt(new SeatDrawing(seat.Get(), leaf->m_size[0], leaf->m_size[1]));
    }
    // The object over the first paragraph's new shading or cover.
    void AttachToFill(IQXVObject* object, bool cover)
    {
        CExTextRowHeaderRichEx* header = FirstHeader();
        ASSERT_NE(header, nullptr);
        if (cover)
            header->NewCover();
        else
            header->NewShading();
        (cover ? header->GetCover() : header->GetShading())->SetAttached(object);
    }
    // The leaf's seat takes the whole room it is placed over.
    static void FillTheRoom(PlacedLeaf* leaf)
    {
        ASSERT_NE(leaf->GetSeat(false), nullptr);
        leaf->GetSeat(false)->SetHorzMode(7, 0);
        leaf->GetSeat(false)->SetVertMode(7, 0);
    }
    CGPRect SeatRectOf(PlacedLeaf* leaf)
    {
        CGPRect rect;
        leaf->GetSeat(false)->GetOwnRect(&rect);
        return rect;
    }

    BagPainter painter{"edit"};
    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<RichEdit> edit;
    SpySurface surface;
    TestArrangeFrame frame;
    WidgetDrawContext draw;
};

// Each widget stands where the text leaves room for it, in the widget's coordinates: after
// the words before it ("ab " is 7 + 7 + 8 wide), its bottom on the row's baseline (descent
// 0), the text's corner moved by the margins. It is arranged at its own size, drawn there on
// the window (the edit drawn with its corner at (100, 50)), and a press there reaches it.
TEST_F(CLQTextSeatPlacerTest, AWidgetStandsInTheRoomTheTextLeavesForIt)
{
    struct Case
    {
        const char* name;
        const char* before;
        const char* after;
        int8_t margins[2];
        int32_t height;
        CGPRect expected;
    };
    const Case cases[] = {
        {"in the middle of a line", "ab ", " cd\nef", {0, 0}, 20, CGPRect(22, 0, 52, 20)},
        {"on its own row", "ab\n", "\ncd", {0, 0}, 20, CGPRect(0, 13, 30, 33)},
        {"inside the margins", "ab ", " cd", {4, 5}, 20, CGPRect(26, 5, 56, 25)},
        {"lower than the text", "ab ", " cd", {0, 0}, 8, CGPRect(22, 5, 52, 13)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit->GetTexter()->ResetElements();
        edit->SetMargins(c.margins[0], c.margins[1], 0, 0);
        RefPtr<PlacedLeaf> leaf = WidgetBetween(c.before, c.height, c.after);
        ArrangeAndDraw(CGPRect(100, 50, 400, 170));

        EXPECT_EQ(SeatRectOf(leaf.Get()), c.expected);
        EXPECT_EQ(leaf->m_arranged[0], CGPRect(0, 0, 30, c.height)) << "its horizontal pass at its size";
        EXPECT_EQ(leaf->m_arranged[1], CGPRect(0, 0, 30, c.height)) << "its vertical pass at its size";
        CGPRect onWindow = c.expected;
        onWindow.Offset(100, 50);
        EXPECT_EQ(leaf->m_drawn, std::vector<CGPRect>{onWindow});

        const CGPPoint inside(onWindow.left + 5, onWindow.top + 4);
        EXPECT_TRUE(Press(inside));
        EXPECT_EQ(leaf->m_presses, std::vector<CGPPoint>{inside});
        EXPECT_FALSE(Press(CGPPoint(onWindow.right + 40, onWindow.top + 5))) << "beside it";
        EXPECT_EQ(leaf->m_presses.size(), 1u);
    }
}

// A seat of a fixed size takes that size in the text as in its arrangement, so the text
// leaves it the room it fills: "ab " (22), the widget (30 x 20 by its content), " cd".
TEST_F(CLQTextSeatPlacerTest, AFixedSizeSeatTakesItsSizeInTheText)
{
    struct Case
    {
        const char* name;
        bool vertical;
        CGPRect expected;
        int32_t after; // the x where " cd" starts
    };
    const Case cases[] = {
        {"fixed width 50", false, CGPRect(22, 0, 72, 20), 72},
        {"fixed height 40", true, CGPRect(22, 0, 52, 40), 52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit->GetTexter()->ResetElements();
        auto leaf = MakeRef<PlacedLeaf>(30, 20);
        edit->GetTexter()->AppendText("ab ", 0);
        RichTextAddWidget(edit.Get(), leaf.Get(), 0, false);
        auto after = MakeRef<PlacedLeaf>(4, 4);
        edit->GetTexter()->AppendText(" ", 0);
        RichTextAddWidget(edit.Get(), after.Get(), 0, false);
        IGPWidgetSeatImpl* seat = leaf->GetSeat(false);
        ASSERT_NE(seat, nullptr);
        if (c.vertical)
            seat->SetVertMode(1, 40);
        else
            seat->SetHorzMode(1, 50);
        ArrangeAndDraw(CGPRect(0, 0, 300, 120));
        EXPECT_EQ(SeatRectOf(leaf.Get()), c.expected);
        EXPECT_EQ(leaf->m_arranged[0].Width(), c.expected.Width()) << "arranged as measured";
        EXPECT_EQ(leaf->m_arranged[1].Height(), c.expected.Height());
        EXPECT_EQ(SeatRectOf(after.Get()).left, c.after + 8) << "the next widget after the space";
        int32_t extent[2] = {0, 0};
        edit->GetTexter()->GetExtent(&extent[0], &extent[1]);
        EXPECT_EQ(extent[1], c.expected.Height()) << "the row as high as the widget";
    }
}

// Typing before the widget moves it by the typed text, for drawing and for input alike.
TEST_F(CLQTextSeatPlacerTest, AnEditBeforeTheWidgetMovesIt)
{
    RefPtr<PlacedLeaf> leaf = WidgetBetween("ab ", 20, " cd");
    ArrangeAndDraw(CGPRect(0, 0, 300, 120));
    ASSERT_EQ(SeatRectOf(leaf.Get()), CGPRect(22, 0, 52, 20));

    CWidgetKeyEvent record{nullptr, 1, nullptr, nullptr};
    record.state.enabled = 1;
    (void)edit->OnKey(kKeyHome, kControl, 1, &record); // the caret at the start
    ASSERT_TRUE(edit->OnChar("xyz", &record));
    ArrangeAndDraw(CGPRect(0, 0, 300, 120));
    EXPECT_EQ(SeatRectOf(leaf.Get()), CGPRect(43, 0, 73, 20));
    EXPECT_EQ(leaf->m_drawn.back(), CGPRect(43, 0, 73, 20));
    EXPECT_FALSE(Press(CGPPoint(25, 5))) << "where it stood";
    EXPECT_TRUE(Press(CGPPoint(45, 5)));
}

// A parent measuring the text again without redrawing it (its size unchanged) leaves the
// widget where the last drawing put it, so a press still finds it there.
TEST_F(CLQTextSeatPlacerTest, AMeasureWithoutADrawLeavesTheWidgetWhereItStands)
{
    RefPtr<PlacedLeaf> leaf = WidgetBetween("ab ", 20, "");
    ArrangeAndDraw(CGPRect(0, 0, 300, 120));
    int32_t size[2] = {0, 0};
    ASSERT_TRUE(edit->GetContentSize(&frame.context, &size[0], &size[1]));
    EXPECT_EQ(size[0], 52);
    const CGPRect rect(0, 0, 300, 120);
    (void)edit->OnHorzArrange(&rect, &frame.context, nullptr);
    (void)edit->OnVertArrange(&rect, &frame.context, nullptr);
    EXPECT_EQ(SeatRectOf(leaf.Get()), CGPRect(22, 0, 52, 20));
    EXPECT_TRUE(Press(CGPPoint(30, 10)));
    EXPECT_FALSE(Press(CGPPoint(5, 5))) << "the text's corner";
}

// A block's seat is set over the rows the block covers, from the text's corner inside the
// margins, and drawn there: "x", then the block over "ab", "cd" and "eeee" (28 x 39 from
// the first row's top-left), its widget taking the whole room.
TEST_F(CLQTextSeatPlacerTest, ABlocksSeatCoversItsRows)
{
    auto leaf = MakeRef<PlacedLeaf>(5, 5);
    edit->SetMargins(3, 2, 0, 0);
    edit->GetTexter()->AppendText("x", 0);
    RichTextAddBlock(edit.Get(), leaf.Get());
    FillTheRoom(leaf.Get());
    edit->GetTexter()->AppendText("ab\ncd\neeee", 0);
    ASSERT_NE(edit->GetTexter()->AddUnblock(nullptr, nullptr, 0), nullptr);
    edit->GetTexter()->AppendText("f", 0);
    ArrangeAndDraw(CGPRect(0, 0, 300, 120));
    EXPECT_EQ(SeatRectOf(leaf.Get()), CGPRect(3, 2, 31, 41));
    EXPECT_EQ(leaf->m_drawn, std::vector<CGPRect>{CGPRect(3, 2, 31, 41)});
    EXPECT_TRUE(Press(CGPPoint(20, 30)));
}

// A paragraph's placer stands at the start of its first row, before the text, which moves
// on by its width; its seat is listed, drawn there and takes a press there. A second
// paragraph has none of its own.
TEST_F(CLQTextSeatPlacerTest, AParagraphsPlacerStandsAtItsStart)
{
    auto leaf = MakeRef<PlacedLeaf>(30, 20);
    auto word = MakeRef<PlacedLeaf>(10, 10);
    edit->SetMargins(3, 2, 0, 0);
    edit->GetTexter()->AppendText("ab ", 0);
    RichTextAddWidget(edit.Get(), word.Get(), 0, false);
    edit->GetTexter()->AppendText("\ncd", 0);
    ASSERT_NE(FirstHeader(), nullptr);
    RefPtr<SeatDrawing> drawing = DrawingOf(leaf.Get());
    FirstHeader()->SetPlacer(drawing.Get());
    ArrangeAndDraw(CGPRect(100, 50, 400, 170));

    EXPECT_EQ(SeatRectOf(leaf.Get()), CGPRect(3, 2, 33, 22));
    EXPECT_EQ(SeatRectOf(word.Get()), CGPRect(55, 12, 65, 22)) << "after the placer and \"ab \"";
    EXPECT_EQ(leaf->m_arranged[0], CGPRect(0, 0, 30, 20));
    EXPECT_EQ(leaf->m_drawn, std::vector<CGPRect>{CGPRect(103, 52, 133, 72)});
    EXPECT_TRUE(Press(CGPPoint(110, 60)));
    EXPECT_EQ(leaf->m_presses.size(), 1u);
}

// The object carried by a paragraph's shading or cover is placed over the fill's area, the
// first paragraph's row ("ab" of "ab\ncd"), from the text's corner, drawn there and found
// there by a press.
TEST_F(CLQTextSeatPlacerTest, TheObjectOfAShadingOrCoverCoversItsParagraph)
{
    struct Case
    {
        const char* name;
        bool cover;
    };
    const Case cases[] = {{"shading", false}, {"cover", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit->GetTexter()->ResetElements();
        auto leaf = MakeRef<PlacedLeaf>(5, 5);
        edit->SetMargins(3, 2, 0, 0);
        edit->GetTexter()->AppendText("ab\ncd", 0);
        ASSERT_NE(FirstHeader(), nullptr);
        RefPtr<SeatDrawing> drawing = DrawingOf(leaf.Get());
        FillTheRoom(leaf.Get());
        AttachToFill(drawing.Get(), c.cover);
        ArrangeAndDraw(CGPRect(0, 0, 300, 120));
        // The text does not wrap: its widest row ("ab", 14) and one more bound the area.
        const CGPRect area = SeatRectOf(leaf.Get());
        EXPECT_EQ(area, CGPRect(3, 2, 18, 15));
        EXPECT_EQ(leaf->m_drawn, std::vector<CGPRect>{area});
        EXPECT_TRUE(Press(CGPPoint(5, 5)));
    }
}

// A text lower than its widget is drawn where its vertical alignment puts it, and the seats
// placed by their areas go with it: the block over "ab", "cd" and "eeee" and the object
// over the first paragraph's shading ("xab"), of a text 39 high, in the 118 pixels inside
// the margins, at the top, centred and at the bottom.
TEST_F(CLQTextSeatPlacerTest, SeatsPlacedByAreaMoveWithTheTextsVerticalAlignment)
{
    struct Case
    {
        const char* name;
        uint8_t align;
        int32_t shift;
    };
    const Case cases[] = {{"top", 1, 0}, {"centred", 2, 39}, {"bottom", 3, 79}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit->GetTexter()->ResetElements();
        auto leaf = MakeRef<PlacedLeaf>(5, 5);
        edit->SetMargins(3, 2, 0, 0);
        // The edit stands in a list's seat, which carries the alignment.
        top->Drop(edit.Get());
        RefPtr<TestList> list = MakeRef<TestList>();
        IGPWidgetSeatImpl* holder = list->InsertChild(edit.Get(), false);
        ASSERT_NE(holder, nullptr);
        holder->SetAlign(false, c.align);
        edit->GetTexter()->AppendText("x", 0);
        RichTextAddBlock(edit.Get(), leaf.Get());
        FillTheRoom(leaf.Get());
        edit->GetTexter()->AppendText("ab\ncd\neeee", 0);
        ASSERT_NE(edit->GetTexter()->AddUnblock(nullptr, nullptr, 0), nullptr);
        edit->GetTexter()->AppendText("f", 0);
        auto shaded = MakeRef<PlacedLeaf>(5, 5);
        RefPtr<SeatDrawing> drawing = DrawingOf(shaded.Get());
        AttachToFill(drawing.Get(), false);
        ArrangeAndDraw(CGPRect(0, 0, 300, 120));
        const CGPRect expected(3, 2 + c.shift, 31, 41 + c.shift);
        EXPECT_EQ(SeatRectOf(shaded.Get()), CGPRect(3, 2 + c.shift, 8, 7 + c.shift)) << "at its size";
        EXPECT_EQ(shaded->m_drawn.back(), SeatRectOf(shaded.Get()));
        EXPECT_EQ(SeatRectOf(leaf.Get()), expected);
        ASSERT_FALSE(leaf->m_drawn.empty());
        EXPECT_EQ(leaf->m_drawn.back(), expected);
        EXPECT_TRUE(Press(CGPPoint(20, 30 + c.shift)));
        ArrangeAndDraw(CGPRect(0, 0, 300, 120));
        EXPECT_EQ(leaf->m_drawn.back(), expected) << "drawn again at the same place";
        list->RemoveAllChildren(false);
        top->Adopt(edit.Get());
    }
}

uintptr_t IdentifierOf(IGPWidgetSeatImpl* seat)
{
    return reinterpret_cast<uintptr_t>(static_cast<IQXVObject*>(seat));
}

// The layout names seats by identifiers: those of seats the text holds reach the agent, any
// other (a seat of another layout, a stray number) is never read as a seat.
TEST_F(CLQTextSeatPlacerTest, OnlyTheTextsOwnSeatsAreReadFromIdentifiers)
{
    auto leaf = MakeRef<PlacedLeaf>(30, 20);
    RichTextAddWidget(edit.Get(), leaf.Get(), 0, false);
    IGPWidgetSeatImpl* seat = leaf->GetSeat(false);
    ASSERT_NE(seat, nullptr);
    auto stranger = RefPtr<IGPWidgetSeatImpl>::Adopt(new IGPWidgetSeatImpl(nullptr, 1));
    auto strangerLeaf = MakeRef<PlacedLeaf>(5, 5);
    stranger->SetWidget(strangerLeaf.Get());
    CLQWidgetPlaceAgent agent;
    CLQTextSeatPlacer placer(edit->GetTexter(), &agent, &frame.context, CGPPoint(4, 5));
    const CGPRect room(10, 10, 20, 20);
    const CGPPoint available(100, 100);

    for (const uintptr_t unknown : {IdentifierOf(stranger.Get()), uintptr_t{0x1234}}) {
        placer.Notify(unknown);
        placer.SetRect(unknown, &room);
        EXPECT_EQ(placer.Resolve(unknown), 0u);
    }
    int32_t width = 0x7eadbeef;
    int32_t height = 0x7eadbeef;
    uint8_t descent = 0xee;
    placer.Measure(stranger.Get(), nullptr, &available, &width, &height, &descent);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(descent, 0);
    EXPECT_FALSE(placer.AcceptsNow(stranger.Get()));
    placer.Place(stranger.Get(), 0, 13, 52);
    EXPECT_EQ(agent.GetCount(), 0u);
    CGPRect kept;
    stranger->GetOwnRect(&kept);
    EXPECT_EQ(kept, CGPRect()) << "untouched";

    placer.Measure(seat, nullptr, &available, &width, &height, &descent);
    EXPECT_EQ(width, 30);
    EXPECT_EQ(height, 20);
    placer.Notify(IdentifierOf(seat));
    placer.Notify(IdentifierOf(seat));
    EXPECT_EQ(agent.GetCount(), 1u) << "listed once";
    placer.SetRect(IdentifierOf(seat), &room);
    EXPECT_EQ(SeatRectOf(leaf.Get()), CGPRect(14, 15, 24, 25)) << "from the text's corner";
    CGPRect back;
    placer.GetRect(IdentifierOf(seat), &back);
    EXPECT_EQ(back, room);
    EXPECT_EQ(placer.Resolve(IdentifierOf(seat)), IdentifierOf(seat)) << "not a ring root";
    uintptr_t cursor = 0;
    EXPECT_EQ(placer.NextPlaced(&cursor), IdentifierOf(seat));
    EXPECT_EQ(placer.NextPlaced(&cursor), 0u);
    placer.MoveAll(0, 3);
    EXPECT_EQ(SeatRectOf(leaf.Get()), CGPRect(14, 18, 24, 28));
    placer.OnLayoutStart();
    EXPECT_EQ(agent.GetCount(), 0u) << "a new layout lists the seats again";
}

// A ring root in the text stands at several places, one seat each: the root at the first,
// a new seat for each further place of the round. A new round forgets the last one's
// places, so their identifiers are not read any more.
TEST_F(CLQTextSeatPlacerTest, AResolvedRingRootGivesASeatPerPlaceForOneRound)
{
    auto leaf = MakeRef<PlacedLeaf>(30, 20);
    auto root = RefPtr<CWidgetSeatTextNodeRoot>::Adopt(new CWidgetSeatTextNodeRoot(edit.Get(), true));
    root->SetWidget(leaf.Get());
    edit->GetTexter()->AddWidget(root.Get(), false, 0);
    CLQWidgetPlaceAgent agent;
    CLQTextSeatPlacer placer(edit->GetTexter(), &agent, &frame.context, CGPPoint(0, 0));
    placer.OnLayoutStart();
    const uintptr_t first = placer.Resolve(IdentifierOf(root.Get()));
    const uintptr_t second = placer.Resolve(IdentifierOf(root.Get()));
    EXPECT_EQ(first, IdentifierOf(root.Get()));
    placer.Notify(first);
    ASSERT_NE(second, 0u);
    ASSERT_NE(second, first);
    const CGPRect room(10, 10, 20, 20);
    placer.SetRect(second, &room);
    CGPRect back;
    placer.GetRect(second, &back);
    EXPECT_EQ(back, room) << "the second place is a seat of the ring";

    placer.OnLayoutStart();
    placer.Notify(second);
    EXPECT_EQ(agent.GetCount(), 0u) << "last round's place is not read";
    EXPECT_EQ(placer.Resolve(IdentifierOf(root.Get())), IdentifierOf(root.Get())) << "the ring starts again";
}

// An external seat anchored in the text spans its row, from the top of its paragraph to the
// height laid out when the row ends ("ab" 13 high above "cdef"), whether it takes its place
// at once or waits for the line feed; its element is told it was placed.
TEST_F(CLQTextSeatPlacerTest, AnExternalSeatSpansTheRowItIsAnchoredIn)
{
    struct Case
    {
        const char* name;
        bool acceptsNow;
    };
    const Case cases[] = {{"taken at its row", true}, {"waiting for the line feed", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit->GetTexter()->ResetElements();
        auto holder = RefPtr<IGPWidgetSeatImpl>::Adopt(new IGPWidgetSeatImpl(nullptr, 1));
        auto external = RefPtr<CLQExternalSeat>::Adopt(new CLQExternalSeat(1, c.acceptsNow));
        holder->SetWidget(external.Get());
        edit->GetTexter()->AppendText("ab\ncd", 0);
        edit->GetTexter()->AddExternalSeat(holder.Get(), 0);
        edit->GetTexter()->AppendText("ef\ngh", 0);
        ArrangeAndDraw(CGPRect(0, 0, 300, 120));
        EXPECT_EQ(external->GetSpanStart(), 13);
        EXPECT_EQ(external->GetSpanLength(), 13);
        auto* element = dynamic_cast<CExTextExternalSeat*>(FirstOfKind(kExKindExternalSeat));
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->GetPlacement(), ExPlacement::Placed);
    }
}

} // namespace text_seat_placer_test
