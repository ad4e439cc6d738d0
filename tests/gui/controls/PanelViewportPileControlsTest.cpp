/*
 * Tests the panel, viewport and picture pile controls through both their typed interfaces and
 * calls by method name. A call by name answers a status digit, and the tests then read the control
 * or its widget to see whether anything really changed. Seats travel through such calls as plain
 * numbers, which is why so many cases pass wrong ones. The pile tests drive a simulated clock with
 * Tick, and fake frames, pictures and a resource manager supply delays and images.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDValueList.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiPanel.h"
#include "QUI/IQuiPicturePile.h"
#include "QUI/IQuiScroller.h"
#include "QUI/IQuiViewport.h"
#include "common/graphics/CGPRect.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/layouts/composites/CLQImagePile.h"
#include "gui/layouts/elements/CLQImage.h"
#include "gui/layouts/scrolling/CLKLayoutViewport.h"
#include "gui/layouts/scrolling/CLMMoveScroller.h"
#include "gui/painting/support/FakeImages.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/NullResource.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/core/CLQWidget.h"
#include "gui/widgets/layouters/CLQPanelLayouterDefault.h"
#include "gui/widgets/lists/CWidgetSeatPanelNode.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

// The status digit of a call by name.
std::string StatusOf(IQuiControl* control, const char* name, const std::vector<RefPtr<IBDValue>>& values)
{
    // The answer begins with its status digit, so one character is cut off the front. In these
    // tests "0" means the call was accepted, "1" that the number of values is wrong and "2" that a
    // value was refused.
    return KitCall(control, name, KitArguments(values).Get()).substr(0, 1);
}

// Each row joins a kind name, its creator and a check that the control answers the interface of
// that kind.
const KitKindRow kPlacementKinds[] = {
    {"panel", "CreatePanel", KitAnswers<IQuiPanel>},
    {"viewport", "CreateViewport", KitAnswers<IQuiViewport>},
    {"picture_pile", "CreatePicturePile", KitAnswers<IQuiPicturePile>},
};

// A frame of a picture, shown for its delay in milliseconds.
class DelayedFrame final : public FakeBitmap
{
public:
    DelayedFrame(int delay, int side) : FakeBitmap("IGPBitmap"), m_delay(delay)
    {
        // Frames are square, so a single side is enough.
        width = side;
        height = side;
    }
    int GetDelay() override { return m_delay; }

private:
    int m_delay;
};

// A picture of the frames given (borrowed); a count of its own when set.
class FramedPicture final : public FakeBitmap
{
public:
    // Starts without frames; a test adds bare pointers to the list and has to keep the frames
    // alive elsewhere.
    FramedPicture() : FakeBitmap("IGPBitmap") {}
    // Zero counts as a set value here, which lets a test present a picture without frames; a
    // negative value falls back to the frames really listed.
    int GetImageCount() override { return m_count >= 0 ? m_count : FakeBitmap::GetImageCount(); }

    int m_count = -1;
};

// A resource manager that holds one vector drawing, under the name "drawing", and no
// bitmap; it records the names it was asked.
class DrawingResource final : public NullResource
{
public:
    IGPBitmap* LoadBitmap(const char* name, bool, IGPBitmapHook*) override
    {
        // Recorded before the refusal, so the log shows that a bitmap was tried first.
        asked.push_back(std::string("bitmap ") + name);
        return nullptr;
    }
    // Makes a new drawing on each successful call and keeps no pointer to it, so it belongs to the
    // caller. The name is compared exactly and must not be null.
    IGPVector* LoadVector(const char* name) override
    {
        asked.push_back(std::string("vector ") + name);
        if (std::strcmp(name, "drawing") != 0)
            return nullptr;
        auto* drawing = new FakeVector("IGPVector");
        drawing->width = 12;
        drawing->height = 8;
        return drawing;
    }

    // Bitmap and vector requests share one list, which preserves their order relative to each
    // other.
    std::vector<std::string> asked;
};

// Gives the pile's widget, or null when the control stands on another kind of widget.
CLQImagePile* WidgetOfPile(const RefPtr<IQuiControl>& control)
{
    return dynamic_cast<CLQImagePile*>(WidgetFromControl(control.Get()));
}

// Adds a picture with its frames to the kit and makes sure no resource manager stays set on the
// toolkit object after a test.
class PlacementControlsTest : public ControlKitTest
{
protected:
    void TearDown() override
    {
        // A test that stops early may leave its own resource manager set. It is taken away before
        // the kit's teardown, and the toolkit object is checked first in case there is none.
        if (IQXVGui* gui = GetToolkitObject())
            gui->SetResource(nullptr);
        ControlKitTest::TearDown();
    }

    // Three frames shown for 100, 200 and 300 ms.
    void MakeFrames()
    {
        for (int delay : {100, 200, 300}) {
            // The fixture's vector holds the owning reference, while the picture gets a bare
            // pointer to the same frame.
            frames.push_back(RefPtr<DelayedFrame>::Adopt(new DelayedFrame(delay, 10)));
            picture->frames.push_back(frames.back().Get());
        }
    }

    RefPtr<FramedPicture> picture = RefPtr<FramedPicture>::Adopt(new FramedPicture());
    std::vector<RefPtr<DelayedFrame>> frames;
};

TEST_F(PlacementControlsTest, EveryPlacementKindIsMadeWithANullList)
{
    // The creators ignore their arguments.
    ExpectKindsMadeWithANullList(kPlacementKinds, {KitInt(7), KitText("x")});
}

// --- panel -----------------------------------------------------------------------------

TEST_F(PlacementControlsTest, APanelSeatAnsweredByNameIsReachedAgainByName)
{
    RefPtr<IQuiControl> control = MakeKitControl("panel", "p");
    IQuiPanel* panel = KitAs<IQuiPanel>(control);
    RefPtr<IQuiControl> face = MakeKitFace(0xFF0000FF);
    // Starts at 0, which is no valid seat, so the check below shows that the call really wrote
    // one.
    uint64_t seat = 0;
    ASSERT_EQ(KitSeatCall(control.Get(), "AddControl", KitArguments({KitObject(face.Get())}).Get(), &seat),
              0);
    ASSERT_NE(seat, 0u);
    // The number returned by the call is the seat's address, so it turns back into a pointer by
    // way of uintptr_t.
    auto* placed = reinterpret_cast<IGPWidgetSeat*>(static_cast<uintptr_t>(seat));
    EXPECT_EQ(SeatControlOf(placed), face.Get());

    // The values are amount, kind and seat. The rule read back below has kind 2 and value 40, so
    // swapping the first two would be noticed.
    EXPECT_EQ(StatusOf(control.Get(), "AddControlStretch", {KitInt(40), KitInt(2), KitUInt64(seat)}), "0");
    auto* node = dynamic_cast<CWidgetSeatPanelNode*>(SeatImplOf(placed));
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->GetRuleCount(), 1);
    // Both start at values the rule does not have, so a getter that returns true without writing
    // fails the comparison.
    uint8_t kind = 0xFF;
    uint16_t value = 0xFFFF;
    ASSERT_TRUE(node->GetAnchor(0, &kind, &value));
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(value, 40);

    // The text holds left, top, right and bottom, in the order SetControlRectLTRB takes them.
    EXPECT_EQ(StatusOf(control.Get(), "SetControlRect", {KitText("10,20,110,70"), KitUInt64(seat)}), "0");
    CGPRect rect{-1, -1, -1, -1};
    ASSERT_TRUE(panel->GetControlRect(placed, &rect));
    EXPECT_EQ(KitRectText(rect), "10,20,110,70");

    // Both limits of a signed 32-bit number are accepted, and so is a leading plus sign, which
    // reads back as plain 0.
    EXPECT_EQ(
        StatusOf(control.Get(), "SetControlRect", {KitText("-2147483648,+0,2147483647,5"), KitUInt64(seat)}),
        "0");
    ASSERT_TRUE(panel->GetControlRect(placed, &rect));
    EXPECT_EQ(KitRectText(rect), "-2147483648,0,2147483647,5");

    // The typed call and the call by name write the same rectangle, so either can replace what the
    // other has set.
    panel->SetControlRectLTRB(placed, 1, 2, 3, 4);
    ASSERT_TRUE(panel->GetControlRect(placed, &rect));
    EXPECT_EQ(KitRectText(rect), "1,2,3,4");
    // Null arguments are tolerated: the setters return without an answer, the getters answer false
    // and AddControl gives no seat.
    panel->SetControlRect(placed, nullptr);
    panel->SetControlRect(nullptr, &rect);
    EXPECT_FALSE(panel->GetControlRect(nullptr, &rect));
    EXPECT_FALSE(panel->GetControlRect(placed, nullptr));
    EXPECT_EQ(panel->AddControl(nullptr, false), nullptr);
}

// One refused call: the method, its values and the status digit expected for them.
struct BadSeatCase
{
    const char* name;
    const char* method;
    std::vector<RefPtr<IBDValue>> values;
    const char* status;
};

// A form file's number never becomes a seat pointer: only the panel's own child seats are
// accepted, and rectangles must be four numbers.
TEST_F(PlacementControlsTest, NumbersThatAreNoChildSeatAndBadRectanglesChangeNothing)
{
    RefPtr<IQuiControl> control = MakeKitControl("panel", "p");
    // A second panel supplies a seat that is real and alive but belongs elsewhere, so merely
    // pointing at a valid seat is not enough.
    RefPtr<IQuiControl> other = MakeKitControl("panel", "q");
    RefPtr<IQuiControl> face = MakeKitFace(0xFF0000FF);
    RefPtr<IQuiControl> stranger = MakeKitFace(0xFF00FF00);
    uint64_t seat = 0;
    ASSERT_EQ(KitSeatCall(control.Get(), "AddControl", KitArguments({KitObject(face.Get())}).Get(), &seat),
              0);
    uint64_t foreign = 0;
    ASSERT_EQ(
        KitSeatCall(other.Get(), "AddControl", KitArguments({KitObject(stranger.Get())}).Get(), &foreign), 0);
    const std::string longText(10 * 1024, '1');
    // Status "1" marks rows with too few or too many values, "2" rows whose count is right but
    // whose content is refused. A rectangle needs exactly four whole fields, each within 32 bits:
    // 2147483648 is one above the largest and -2147483649 one below the smallest number.
    const BadSeatCase cases[] = {
        {"seat 0", "AddControlStretch", {KitInt(1), KitInt(1), KitUInt64(0)}, "2"},
        {"seat 1", "AddControlStretch", {KitInt(1), KitInt(1), KitUInt64(1)}, "2"},
        {"seat 2^64-1", "AddControlStretch", {KitInt(1), KitInt(1), KitUInt64(UINT64_MAX)}, "2"},
        {"a seat one past", "AddControlStretch", {KitInt(1), KitInt(1), KitUInt64(seat + 1)}, "2"},
        {"another panel's seat", "AddControlStretch", {KitInt(1), KitInt(1), KitUInt64(foreign)}, "2"},
        {"a text seat", "AddControlStretch", {KitInt(1), KitInt(1), KitText("1")}, "2"},
        {"two values", "AddControlStretch", {KitInt(1), KitUInt64(seat)}, "1"},
        {"two numbers", "SetControlRect", {KitText("10,20"), KitUInt64(seat)}, "2"},
        {"letters", "SetControlRect", {KitText("a,b,c,d"), KitUInt64(seat)}, "2"},
        {"five numbers", "SetControlRect", {KitText("1,2,3,4,5"), KitUInt64(seat)}, "2"},
        {"10 kB", "SetControlRect", {KitText(longText.c_str()), KitUInt64(seat)}, "2"},
        {"10 kB behind a rectangle",
         "SetControlRect",
         {KitText(("1,2,3,4" + longText).c_str()), KitUInt64(seat)},
         "2"},
        {"an empty field", "SetControlRect", {KitText("1,,3,4"), KitUInt64(seat)}, "2"},
        {"a trailing comma", "SetControlRect", {KitText("1,2,3,4,"), KitUInt64(seat)}, "2"},
        {"past 32 bits", "SetControlRect", {KitText("1,2,3,2147483648"), KitUInt64(seat)}, "2"},
        {"below 32 bits", "SetControlRect", {KitText("-2147483649,2,3,4"), KitUInt64(seat)}, "2"},
        {"rectangle, seat 2^64-1", "SetControlRect", {KitText("1,2,3,4"), KitUInt64(UINT64_MAX)}, "2"},
        {"rectangle, another panel's seat", "SetControlRect", {KitText("1,2,3,4"), KitUInt64(foreign)}, "2"},
        {"a number for the text", "SetControlRect", {KitInt(5), KitUInt64(seat)}, "2"},
        {"one value", "SetControlRect", {KitText("1,2,3,4")}, "1"},
        {"AddControl with a text", "AddControl", {KitText("x")}, "2"},
        {"AddControl with two", "AddControl", {KitObject(face.Get()), KitObject(face.Get())}, "1"},
    };
    auto* placed = reinterpret_cast<IGPWidgetSeat*>(static_cast<uintptr_t>(seat));
    auto* node = dynamic_cast<CWidgetSeatPanelNode*>(SeatImplOf(placed));
    // The rectangle is read once before the bad calls, so the test does not depend on what a new
    // seat starts with.
    CGPRect before{-1, -1, -1, -1};
    (void)KitAs<IQuiPanel>(control)->GetControlRect(placed, &before);
    for (const BadSeatCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StatusOf(control.Get(), c.method, c.values), c.status);
        // Still no stretch rule after a refused AddControlStretch; together with the rectangle
        // below this shows that nothing was half applied.
        EXPECT_EQ(node->GetRuleCount(), 0);
        CGPRect rect{-1, -1, -1, -1};
        ASSERT_TRUE(KitAs<IQuiPanel>(control)->GetControlRect(placed, &rect));
        EXPECT_EQ(KitRectText(rect), KitRectText(before));
    }
    // The refused AddControl calls made no further seat, so the one from the setup remains.
    EXPECT_EQ(WidgetFromControl(control.Get())->GetSeatCount(), 1);
}

TEST_F(PlacementControlsTest, ClearingAPanelDropsEveryChildSeat)
{
    RefPtr<IQuiControl> control = MakeKitControl("panel", "p");
    IQuiPanel* panel = KitAs<IQuiPanel>(control);
    // Holding the faces here keeps them alive when the panel lets go of their seats, and lets the
    // test ask a face for its seat.
    std::vector<RefPtr<IQuiControl>> faces;
    for (int i = 0; i < 3; ++i) {
        faces.push_back(MakeKitFace(0xFF000000 | i));
        ASSERT_NE(panel->AddControl(faces.back().Get(), false), nullptr);
    }
    IGPWidgetSeat* last = faces.back()->GetSeat();
    // Removing one of three leaves two. The seat pointer must not be used after this call.
    panel->RemoveControl(last);
    EXPECT_EQ(WidgetFromControl(control.Get())->GetSeatCount(), 2);
    // A null seat is ignored, so the two remaining seats are left for ClearItems to drop.
    panel->RemoveControl(nullptr);
    control->ClearItems();
    EXPECT_EQ(WidgetFromControl(control.Get())->GetSeatCount(), 0);
}

// The layouter in use set again changes nothing: the panel's own stays its own, to delete
// with it, and places the children; a caller's layouter, which outlives the panel, is
// borrowed, and set again stays so.
TEST_F(PlacementControlsTest, TheLayouterInUseSetAgainChangesNothing)
{
    // Declared before the panel, so it is destroyed after it; the panel may still point to it
    // until its own end.
    CLQPanelLayouterDefault callers;
    RefPtr<IQuiControl> control = MakeKitControl("panel", "p");
    IQuiPanel* panel = KitAs<IQuiPanel>(control);
    // The panel interface does not tell who owns the layouter, so the test looks at the widget
    // beneath.
    auto* layout = dynamic_cast<CLQWidget*>(WidgetFromControl(control.Get()));
    ASSERT_NE(layout, nullptr);
    RefPtr<IQuiControl> red = MakeKitFace(0xFF0000FF);
    panel->SetControlRectLTRB(panel->AddControl(red.Get(), false), 10, 20, 110, 70);
    IGPLayouterPanel* own = panel->GetLayouter();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(layout->OwnsLayouter());
    // Replacing a layouter means deleting an owned one. Here old and new are the same object, and
    // deleting it would leave the panel with a dead pointer.
    panel->SetLayouter(own);
    ASSERT_EQ(panel->GetLayouter(), own);
    ASSERT_TRUE(layout->OwnsLayouter()) << "a layouter deleted by setting it again";
    Seat(control.Get(), CGPRect{0, 0, 300, 200});
    Redraw();
    CGPRect rect;
    // Placing a child uses the layouter, so a correct rectangle shows that it still works and not
    // just that the pointer is unchanged.
    WidgetFromControl(red.Get())->GetRectInWindow(nullptr, &rect);
    EXPECT_EQ(KitRectText(rect), KitRectText(CGPRect{10, 20, 110, 70}));

    // Now a different layouter is set, and ownership ends with the panel's own one.
    panel->SetLayouter(&callers);
    EXPECT_EQ(panel->GetLayouter(), &callers);
    EXPECT_FALSE(layout->OwnsLayouter());
    // Setting the borrowed one again must not turn it into an owned one, or the panel would delete
    // a stack object.
    panel->SetLayouter(&callers);
    EXPECT_EQ(panel->GetLayouter(), &callers);
    EXPECT_FALSE(layout->OwnsLayouter());
}

TEST_F(PlacementControlsTest, APanelPlacesItsChildrenAtTheirRectangles)
{
    RefPtr<IQuiControl> control = MakeKitControl("panel", "p");
    IQuiPanel* panel = KitAs<IQuiPanel>(control);
    RefPtr<IQuiControl> red = MakeKitFace(0xFF0000FF);
    RefPtr<IQuiControl> blue = MakeKitFace(0xFFFF0000);
    panel->SetControlRectLTRB(panel->AddControl(red.Get(), false), 10, 20, 110, 70);
    panel->SetControlRectLTRB(panel->AddControl(blue.Get(), false), 150, 100, 200, 180);
    // The panel sits at the window's origin, so the rectangles in the window equal those set
    // relative to the panel. At another origin the expected values would have to be shifted.
    Seat(control.Get(), CGPRect{0, 0, 300, 200});
    Redraw();
    for (const auto& [face, expected] : {std::pair{red.Get(), CGPRect{10, 20, 110, 70}},
                                         std::pair{blue.Get(), CGPRect{150, 100, 200, 180}}}) {
        CGPRect rect;
        WidgetFromControl(face)->GetRectInWindow(nullptr, &rect);
        EXPECT_EQ(KitRectText(rect), KitRectText(expected));
    }
}

// --- viewport --------------------------------------------------------------------------

TEST_F(PlacementControlsTest, TheViewportsScrollerGetsOneControlAndTheContentIsItsChild)
{
    RefPtr<IQuiControl> control = MakeKitControl("viewport", "v");
    IQuiViewport* viewport = KitAs<IQuiViewport>(control);
    IQuiControl* scroller = viewport->GetScrollerControl();
    ASSERT_NE(scroller, nullptr);
    // Asking twice gives the same control, so a caller may keep the pointer and no second control
    // is made for one scroller.
    EXPECT_EQ(viewport->GetScrollerControl(), scroller);
    EXPECT_EQ(KitKindOf(scroller), "scroller");
    EXPECT_STREQ(scroller->GetName(), "");
    // Fetched from the layout widget directly, to check that the control answered above belongs to
    // this scroller and to no other.
    CLMMoveScroller* widget =
        dynamic_cast<CLKLayoutViewport*>(WidgetFromControl(control.Get()))->GetScrollerWidget();
    EXPECT_EQ(WidgetFromControl(scroller), widget);
    // The cast goes through IGPWidgetImpl to compare with that base's IQXVObject pointer.
    EXPECT_EQ(viewport->GetScroller(), static_cast<IQXVObject*>(static_cast<IGPWidgetImpl*>(widget)));

    EXPECT_EQ(viewport->GetContent(), nullptr);
    RefPtr<IQuiControl> content = MakeKitStripes(1000, 800);
    viewport->SetContent(content.Get());
    EXPECT_EQ(viewport->GetContent(), content.Get());
    // Content set on the viewport lands in the scroller, so both controls answer the same child.
    EXPECT_EQ(KitAs<IQuiScroller>(scroller)->GetControl(), content.Get());
    Seat(control.Get(), CGPRect{0, 0, 300, 200});
    Redraw();
    Redraw();
    // The range is content minus visible size: 1000 - 300 = 700 across and 800 - 200 = 600 down.
    // The viewport has to be seated and drawn before these are known.
    EXPECT_EQ(widget->GetRange(0), 700);
    EXPECT_EQ(widget->GetRange(1), 600);
    // Null is a valid argument here and takes the content away.
    viewport->SetContent(nullptr);
    EXPECT_EQ(viewport->GetContent(), nullptr);
}

// --- picture pile ----------------------------------------------------------------------

TEST_F(PlacementControlsTest, APilePlaysTheFramesInTurnWithTheirDelays)
{
    MakeFrames();
    RefPtr<IQuiControl> control = MakeKitControl("picture_pile", "pile");
    IQuiPicturePile* pile = KitAs<IQuiPicturePile>(control);
    // Adding one picture of three frames makes three pages, in frame order.
    pile->AddImages(picture.Get(), 0);
    int32_t count = 0;
    // Either result may be null when the caller needs just the other one.
    pile->QueryPages(&count, nullptr);
    ASSERT_EQ(count, 3);
    for (int32_t index = 0; index < 3; ++index) {
        auto* page = dynamic_cast<CLQImage*>(WidgetOfPile(control)->GetWidgetAt(index));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetImage(), frames[static_cast<size_t>(index)].Get());
    }
    Seat(control.Get(), CGPRect{0, 0, 50, 50});
    Redraw();

    uint64_t now = 1000;
    // The clock gets its starting value before Play, so the times recorded below count from 1000.
    Tick(now);
    pile->Play();
    struct Change
    {
        uint64_t at;
        int32_t page;
    };
    std::vector<Change> changes;
    int32_t current = -1;
    pile->QueryPages(nullptr, &current);
    // The page shown at the start is the first entry, which also gives the loop something to
    // compare with.
    changes.push_back({now, current});
    // 130 steps of 10 ms cover 1300 ms. One round takes 100 + 200 + 300 = 600 ms, so this is over
    // two rounds and enough for the five pages checked.
    for (int step = 0; step < 130; ++step) {
        Tick(now += 10);
        pile->QueryPages(nullptr, &current);
        if (current != changes.back().page)
            changes.push_back({now, current});
    }
    std::vector<int32_t> pages;
    for (const Change& change : changes)
        pages.push_back(change.page);
    // The delay loop reads up to changes[4], so fewer entries must end the test here.
    ASSERT_GE(pages.size(), 5u);
    EXPECT_EQ(std::vector<int32_t>(pages.begin(), pages.begin() + 5), (std::vector<int32_t>{0, 1, 2, 0, 1}));
    // Each page stays for its frame's delay (the first tick arms the timer).
    const uint64_t delays[] = {100, 200, 300, 100};
    // Starts at 1 because the first page's time includes arming the timer. Index 1 measures page 1
    // from its appearance to that of page 2, expected to be 200 ms.
    for (size_t index = 1; index < 4; ++index) {
        SCOPED_TRACE(index);
        const uint64_t shown = changes[index + 1].at - changes[index].at;
        EXPECT_GE(shown, delays[index]);
        // Time moves in steps of 10 ms, so a flip is seen somewhat late; two steps are allowed.
        EXPECT_LE(shown, delays[index] + 20);
    }

    pile->Stop();
    pile->QueryPages(nullptr, &current);
    const int32_t kept = current;
    // Another 1000 ms, more than a full round, would turn pages if the timer were still running.
    for (int step = 0; step < 100; ++step)
        Tick(now += 10);
    pile->QueryPages(nullptr, &current);
    EXPECT_EQ(current, kept) << "stopped: the current page stays";
    // A second Stop on a stopped pile does no harm, and the timer stays off.
    pile->Stop();
    EXPECT_EQ(WidgetFromControl(control.Get())->IsTimerRunning(1), false);
}

TEST_F(PlacementControlsTest, AnEmptyPileStartsNoTimer)
{
    RefPtr<IQuiControl> control = MakeKitControl("picture_pile", "pile");
    IQuiPicturePile* pile = KitAs<IQuiPicturePile>(control);
    Seat(control.Get(), CGPRect{0, 0, 50, 50});
    Redraw();
    Tick(1000);
    // Play on a pile without pages has nothing to turn, so it must not leave a timer running.
    pile->Play();
    Tick(1100);
    EXPECT_FALSE(WidgetFromControl(control.Get())->IsTimerRunning(1));
    pile->AddImages(nullptr, 0);
    // Makes the picture report no frames, which the negative default would not do by itself.
    picture->m_count = 0;
    pile->AddImages(picture.Get(), 0);
    // Starts at -1, so the 0 below must have been written by the call.
    int32_t count = -1;
    pile->QueryPages(&count, nullptr);
    EXPECT_EQ(count, 0) << "null and frameless pictures add nothing";
    EXPECT_NE(pile->GetPainterManager(), nullptr);
}

TEST_F(PlacementControlsTest, FramesWithoutDelayAreShownForTheTimersLeast)
{
    // Two frames, since with a single one no page change could be seen.
    for (int delay : {0, 0}) {
        frames.push_back(RefPtr<DelayedFrame>::Adopt(new DelayedFrame(delay, 10)));
        picture->frames.push_back(frames.back().Get());
    }
    RefPtr<IQuiControl> control = MakeKitControl("picture_pile", "pile");
    IQuiPicturePile* pile = KitAs<IQuiPicturePile>(control);
    pile->AddImages(picture.Get(), 0);
    Seat(control.Get(), CGPRect{0, 0, 50, 50});
    Redraw();
    uint64_t now = 1000;
    Tick(now);
    pile->Play();
    int changes = 0;
    // Assumes play starts at page 0, so the first comparison does not count as a change.
    int32_t last = 0;
    // 100 ticks of 1 ms. If a delay of 0 were taken literally there could be a flip at every tick;
    // at most 2 are allowed.
    for (int step = 0; step < 100; ++step) {
        Tick(now += 1);
        int32_t current = -1;
        pile->QueryPages(nullptr, &current);
        changes += current != last ? 1 : 0;
        last = current;
    }
    EXPECT_LE(changes, 2) << "no page flips at every millisecond";
    // Clearing also works on a pile that is still playing, and takes its pages away.
    control->ClearItems();
    int32_t count = -1;
    pile->QueryPages(&count, nullptr);
    EXPECT_EQ(count, 0);
}

// One call of AddImage. Status and pages are separate expectations, because a call can be accepted
// without adding a page.
struct AddImageCase
{
    const char* name;
    bool withResource;
    std::vector<RefPtr<IBDValue>> values;
    const char* status;
    int32_t pages;
    std::vector<std::string> asked;
};

TEST_F(PlacementControlsTest, AddImageLoadsABitmapOrElseADrawingByName)
{
    // A status of "0" says only that the values were acceptable: with no resource manager, or with
    // an unknown name, no page is added. The bitmap is asked for first, the drawing after that
    // fails. Rows with bad values must not reach the resource manager, so their list is empty.
    const AddImageCase cases[] = {
        {"two values", true, {KitText("drawing"), KitInt(0)}, "2", 0, {}},
        {"no value", true, {}, "1", 0, {}},
        {"three values", true, {KitText("a"), KitText("b"), KitText("c")}, "1", 0, {}},
        {"a number", true, {KitInt(5)}, "2", 0, {}},
        {"no resource manager", false, {KitText("drawing")}, "0", 0, {}},
        {"a name it lacks", true, {KitText("missing")}, "0", 0, {"bitmap missing", "vector missing"}},
        {"a drawing it holds", true, {KitText("drawing")}, "0", 1, {"bitmap drawing", "vector drawing"}},
    };
    for (const AddImageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new one for each row, so its list of names holds just that row's requests.
        RefPtr<DrawingResource> resource = RefPtr<DrawingResource>::Adopt(new DrawingResource());
        GetToolkitObject()->SetResource(c.withResource ? resource.Get() : nullptr);
        RefPtr<IQuiControl> control = MakeKitControl("picture_pile", "pile");
        EXPECT_EQ(StatusOf(control.Get(), "AddImage", c.values), c.status);
        int32_t count = -1;
        KitAs<IQuiPicturePile>(control)->QueryPages(&count, nullptr);
        EXPECT_EQ(count, c.pages);
        EXPECT_EQ(resource->asked, c.asked);
        // Unset before the local reference ends with this pass of the loop, so the toolkit object
        // is not left with a resource manager the test has released.
        GetToolkitObject()->SetResource(nullptr);
    }
}

} // namespace
