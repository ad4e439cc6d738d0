/*
 * Checks the layout controls (box, flip, fore, form, layer and splitter), together with seat ties,
 * which also cover the list. Most tests make a control with the kit, reach it through its
 * interface or by name as form files do, then compare the answers with the layout widget or seat
 * node behind it. Calls by name report a status, which these tests expect to be 0 when accepted, 1
 * for a missing or surplus argument and 2 for one of the wrong type. Many cases use null, foreign
 * or extreme arguments and then check that the earlier state still stands. The flip tests also
 * drive time by hand, seating and drawing the control before they tick.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDValueList.h"
#include "QUI/IQuiBox.h"
#include "QUI/IQuiControlIterator.h"
#include "QUI/IQuiDragger.h"
#include "QUI/IQuiFlip.h"
#include "QUI/IQuiFore.h"
#include "QUI/IQuiForm.h"
#include "QUI/IQuiLayer.h"
#include "QUI/IQuiList.h"
#include "QUI/IQuiSplitter.h"
#include "common/graphics/CGPUnitLength.h"
#include "gui/controls/fore/CQuiFore.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/flip/CLKLayoutFlipOutside.h"
#include "gui/layouts/fore/CLKLayoutFore.h"
#include "gui/layouts/fore/CWidgetSeatForeNode.h"
#include "gui/layouts/form/CLKLayoutForm.h"
#include "gui/layouts/layer/CLKLayoutLayer.h"
#include "gui/layouts/splitter/CLKLayoutSplitter.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/layouters/CLQBoxLayouterDefault.h"
#include "gui/widgets/lists/CWidgetSeatLayerNode.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/registry/CWidgetSeatTie.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

// Units compare by their value and origin: the splitter copies them whole.
std::string UnitText(const CGPUnitLength& length)
{
    // The unit is left out of the text, so two lengths that differ only in their Unit compare
    // equal here. Lengths with the same value but different origins differ in the last letter.
    return std::to_string(length.GetValue()) +
           (length.GetOrigin() == CGPUnitLength::Origin::Start ? "s" : "e");
}

// Calls by name answer a seat as a 64-bit number, and this gives the number to compare with. The
// parameter type matters: a more derived seat pointer is first converted to IGPWidgetSeat, so both
// sides hold the address of the same interface.
uint64_t SeatValue(IGPWidgetSeat* seat)
{
    // Going through the unsigned uintptr_t keeps the widening to 64 bits free of sign extension
    // where pointers are 32 bits wide.
    return reinterpret_cast<uintptr_t>(seat);
}

// Callers pass the result on with Get() inside the same statement. That is enough, because the
// temporary RefPtr lives until the end of the full expression; a raw pointer kept beyond it would
// not be covered.
RefPtr<IBDValueList> OneObject(IQuiControl* control)
{
    return KitArguments({KitObject(control)});
}

// Each row joins a kind name and its creator name to the interface asked of the control, so a new
// layout kind needs one row here to be covered by the null list test.
const KitKindRow kLayoutKinds[] = {
    {"box", "CreateBox", KitAnswers<IQuiBox>},       {"flip", "CreateFlip", KitAnswers<IQuiFlip>},
    {"fore", "CreateFore", KitAnswers<IQuiFore>},    {"form", "CreateForm", KitAnswers<IQuiForm>},
    {"layer", "CreateLayer", KitAnswers<IQuiLayer>}, {"splitter", "CreateSplitter", KitAnswers<IQuiSplitter>},
};

// Adds nothing to the kit fixture except a suite name. The fore and layer tests have fixtures of
// their own, because they start from a control that already holds items.
class LayoutControlsTest : public ControlKitTest
{
};

// Forms load their controls through creators with a null list: each kind is made with its
// defaults, by kind and by creator name.
TEST_F(LayoutControlsTest, EveryLayoutKindIsMadeWithANullList)
{
    ExpectKindsMadeWithANullList(kLayoutKinds);
}

// --- box ---------------------------------------------------------------------------------

struct BoxCreatorCase
{
    const char* name;
    std::vector<RefPtr<IBDValue>> values;
    uint8_t direction; // what the box layout makes of its first construction byte
};

TEST_F(LayoutControlsTest, TheBoxCreatorReadsItsFirstArgumentAsADecimalNumber)
{
    // 10 * 1024 nines make a number of 10240 digits, far beyond any built-in integer type. What
    // matters is that the creator still makes a usable box from it.
    const std::string digits(10 * 1024, '9');
    const BoxCreatorCase cases[] = {
        {"the number 2", {KitByte(2)}, 1},
        {"the text 2", {KitText("2")}, 1},
        {"a text without digit", {KitText("x")}, 0},
        {"no argument", {}, 0},
        {"10 kB of digits", {KitText(digits.c_str())}, 0xFF},
    };
    for (const BoxCreatorCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IQuiControl> control = MakeKitControlByCreator("CreateBox", "b", c.values);
        ASSERT_NE(control.Get(), nullptr);
        auto* box = dynamic_cast<CLKLayoutBox*>(WidgetFromControl(control.Get()));
        ASSERT_NE(box, nullptr);
        // 0xFF marks a case without a fixed expected direction. The overlong number still has to
        // make a box, and the check after this one still compares the control's answer with the
        // layout's.
        if (c.direction != 0xFF) {
            EXPECT_EQ(box->GetOwnDirection(), c.direction);
        }
        EXPECT_EQ(KitAs<IQuiBox>(control)->GetDirection(), box->GetOwnDirection());
    }
}

struct NamedCallCase
{
    const char* name;
    std::vector<RefPtr<IBDValue>> values;
    // The number that opens the answer text of KitCall. The comparison takes two characters, the
    // digit and the space after it, so it suits one-digit statuses.
    int status;
    int16_t interval; // afterwards
};

TEST_F(LayoutControlsTest, TheBoxIntervalIsSetByNameWithOneInt)
{
    RefPtr<IQuiControl> control = MakeKitControl("box", "b");
    IQuiBox* box = KitAs<IQuiBox>(control);
    // The cases share one box and run in order. The first sets 5, the three refused calls must
    // leave that 5 alone, and the flagged text then changes it to 6. Reordering the rows means
    // working out the interval column again.
    const NamedCallCase cases[] = {
        {"an int", {KitInt(5)}, 0, 5},
        {"a text", {KitText("9")}, 2, 5},
        {"two values", {KitInt(7), KitInt(8)}, 1, 5},
        {"no value", {}, 1, 5},
        {"a flagged text, as form files give", {KitFlaggedText("6")}, 0, 6},
    };
    for (const NamedCallCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IBDValueList> arguments = KitArguments(c.values);
        EXPECT_EQ(KitCall(control.Get(), "SetInterval", arguments.Get()).substr(0, 2),
                  std::to_string(c.status) + " ");
        EXPECT_EQ(box->GetInterval(), c.interval);
    }
    // A property follows the same rule as the call by name: a flagged text is converted, while a
    // plain text is refused with 2.
    EXPECT_EQ(KitSetProperty(control.Get(), "interval", KitFlaggedText("12").Get()), 0);
    EXPECT_EQ(box->GetInterval(), 12);
    EXPECT_EQ(KitSetProperty(control.Get(), "interval", KitText("13").Get()), 2);
    // A null property value counts as a wrong type (2), whereas a call without any value is
    // reported as a wrong count (1). Neither refusal may disturb the 12 set before.
    EXPECT_EQ(KitSetProperty(control.Get(), "interval", nullptr), 2);
    EXPECT_EQ(box->GetInterval(), 12);
    // Names the box does not know go on to the box base's table.
    RefPtr<IBDValueList> vertical = KitArguments({KitText("vert")});
    EXPECT_EQ(KitCall(control.Get(), "SetDirection", vertical.Get()).substr(0, 2), "0 ");
    EXPECT_EQ(box->GetDirection(), 1);
}

TEST_F(LayoutControlsTest, TheBoxAddsItemsByNameAndAnswersEachSeatAsAWideValue)
{
    RefPtr<IQuiControl> control = MakeKitControl("box", "b");
    IQuiBox* box = KitAs<IQuiBox>(control);
    RefPtr<IQuiControl> first = MakeKitFace(0xFF0000FF);
    RefPtr<IQuiControl> second = MakeKitFace(0xFF00FF00);
    uint64_t firstSeat = 0;
    uint64_t secondSeat = 0;
    // The seat comes back through the last parameter and the status as the return value, so a
    // refused call can be told from an accepted one without looking at the seat.
    EXPECT_EQ(KitSeatCall(control.Get(), "AddItem", OneObject(first.Get()).Get(), &firstSeat), 0);
    EXPECT_EQ(KitSeatCall(control.Get(), "AddItem", OneObject(second.Get()).Get(), &secondSeat), 0);
    EXPECT_EQ(firstSeat, SeatValue(box->GetSeatAt(0)));
    EXPECT_EQ(secondSeat, SeatValue(box->GetSeatAt(1)));
    // Without this check the comparison for the first seat would also hold if the call answered 0
    // and GetSeatAt(0) were null.
    EXPECT_NE(firstSeat, 0u);
    EXPECT_EQ(box->GetSeatControl(box->GetSeatAt(0)), first.Get());
    EXPECT_EQ(box->GetSeatControl(box->GetSeatAt(1)), second.Get());
}

TEST_F(LayoutControlsTest, TheBoxLayouterIsReplacedOnlyByAnotherOne)
{
    RefPtr<IQuiControl> control = MakeKitControl("box", "b");
    IQuiBox* box = KitAs<IQuiBox>(control);
    // The box keeps hold of the layouter it answers here, so asking again has to give the same
    // pointer and not a new object.
    IGPLayouterBox* made = box->GetLayouter();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(box->GetLayouter(), made);
    box->SetLayouter(made); // the one in use: a delete here is a use after free below
    EXPECT_EQ(box->GetLayouter(), made);
    // The box borrows what it is given: the layouter outlives the box.
    CLQBoxLayouterDefault other;
    {
        // The inner scope releases the second box before the layouter declared above it is
        // destroyed. If the box deleted what it borrowed, it would be deleting an object on the
        // stack.
        RefPtr<IQuiControl> second = MakeKitControl("box", "b2");
        // The layouter is asked for once before it is replaced, so that the box has its default
        // one in hand and the replacement has something to dispose of.
        IQuiBox* secondBox = KitAs<IQuiBox>(second);
        (void)secondBox->GetLayouter();
        secondBox->SetLayouter(&other); // the default goes once (ASan, LeakSanitizer)
        EXPECT_EQ(secondBox->GetLayouter(), &other);
    }
}

TEST_F(LayoutControlsTest, TheBoxOptionBitsAndAutoSizeReadBackAsSet)
{
    RefPtr<IQuiControl> control = MakeKitControl("box", "b");
    IQuiBox* box = KitAs<IQuiBox>(control);
    auto* layout = dynamic_cast<CLKLayoutBox*>(WidgetFromControl(control.Get()));
    box->SetBoxOptionA(true);
    EXPECT_TRUE(box->GetBoxOptionA());
    // Option A and its bit run in the same sense: setting the option turns kBoxKeepMarkedRect on
    // in the layout.
    EXPECT_EQ(layout->GetOptions() & kBoxKeepMarkedRect, kBoxKeepMarkedRect);
    box->SetBoxOptionB(false);
    EXPECT_FALSE(box->GetBoxOptionB());
    // The bit is expected to be on while option B reads false, so the option and the layout bit
    // have opposite senses. Code that reads the layout bit directly has to allow for the
    // inversion.
    EXPECT_EQ(layout->GetOptions() & kBoxChooserEnabled, kBoxChooserEnabled);
    box->SetBoxOptionB(true);
    EXPECT_TRUE(box->GetBoxOptionB());
    EXPECT_FALSE(box->GetBoxOptionC());
    EXPECT_EQ(box->GetBoxOptionCAgain(), box->GetBoxOptionC());
    box->SetAutoSize(true);
    EXPECT_TRUE(box->IsAutoSize());
    box->SetEllipsisByte(4);
    EXPECT_EQ(box->GetEllipsisByte(), 4);
    // The byte stored through the control shows up in the layout's mode for true, while the mode
    // for false stays 0. Setting the byte must not spill over into the other answer.
    EXPECT_EQ(layout->GetEllipsisMode(true), 4);
    EXPECT_EQ(layout->GetEllipsisMode(false), 0);
}

TEST_F(LayoutControlsTest, TheEllipsisSeatIsMadeWhenAControlIsFirstPutThere)
{
    RefPtr<IQuiControl> control = MakeKitControl("box", "b");
    IQuiBox* box = KitAs<IQuiBox>(control);
    RefPtr<IQuiControl> more = MakeKitFace(0xFF808080);
    // Reading the seat or its control must not create the seat; both answer null until a control
    // is put there.
    EXPECT_EQ(box->GetEllipsisSeat(), nullptr);
    EXPECT_EQ(box->GetEllipsisControl(), nullptr);
    // Putting null where no seat exists yet is refused and must not make an empty seat, which the
    // next check confirms.
    EXPECT_FALSE(box->SetEllipsisControl(nullptr));
    EXPECT_EQ(box->GetEllipsisSeat(), nullptr);
    EXPECT_TRUE(box->SetEllipsisControl(more.Get()));
    ASSERT_NE(box->GetEllipsisSeat(), nullptr);
    EXPECT_EQ(box->GetEllipsisControl(), more.Get());
    // The link is checked from both ends: the box names the seat, and the control that was put
    // there reports the same seat as its own.
    EXPECT_EQ(more->GetSeat(), box->GetEllipsisSeat());
}

TEST_F(LayoutControlsTest, TheBoxItemIteratorsOfBothSlotsWalkTheItems)
{
    RefPtr<IQuiControl> control = MakeKitControl("box", "b");
    IQuiBox* box = KitAs<IQuiBox>(control);
    RefPtr<IQuiControl> face = MakeKitFace(0xFF0000FF);
    ASSERT_NE(box->AddItem(face.Get(), false), nullptr);
    // Both slots run through the same steps with one item in the box, so each iterator must give
    // that item once and then be at its end.
    for (bool again : {false, true}) {
        SCOPED_TRACE(again ? "the repeated slot" : "the first slot");
        IQuiControlIterator* items =
            again ? box->CreateItemIteratorAgain(0, 0) : box->CreateItemIterator(0, 0);
        ASSERT_NE(items, nullptr);
        // Begin is called before the first look at the iterator; IsAtEnd and GetCurrent are then
        // read from that starting position.
        items->Begin();
        ASSERT_FALSE(items->IsAtEnd());
        EXPECT_EQ(items->GetCurrent(), face.Get());
        items->Next();
        EXPECT_TRUE(items->IsAtEnd());
        // The caller ends the iterator with Destroy. It is held as a raw pointer, so nothing
        // releases it when the loop body is left.
        items->Destroy();
    }
}

// --- flip --------------------------------------------------------------------------------

TEST_F(LayoutControlsTest, TheFlipCreatorChoosesTheOutsideVariantByItsFirstArgument)
{
    const struct
    {
        const char* name;
        std::vector<RefPtr<IBDValue>> values;
        bool outside;
    } cases[] = {
        {"true", {KitBool(true)}, true},
        {"false", {KitBool(false)}, false},
        {"nothing", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IQuiControl> control = MakeKitControlByCreator("CreateFlip", "f", c.values);
        IGPWidgetImpl* widget = WidgetFromControl(control.Get());
        // Both variants have to pass as CLKLayoutFlip, so this cast cannot tell them apart. The
        // next one can: it must succeed for a true first argument and fail for false or for none.
        ASSERT_NE(dynamic_cast<CLKLayoutFlip*>(widget), nullptr);
        EXPECT_EQ(dynamic_cast<CLKLayoutFlipOutside*>(widget) != nullptr, c.outside);
    }
}

// A form file's pages reach the flip by name: each one is added, never dropped.
TEST_F(LayoutControlsTest, TheFlipAddsAPageByNameAndAnswersItsSeat)
{
    RefPtr<IQuiControl> control = MakeKitControl("flip", "f");
    IQuiFlip* flip = KitAs<IQuiFlip>(control);
    RefPtr<IQuiControl> first = MakeKitFace(0xFF0000FF);
    RefPtr<IQuiControl> page = MakeKitFace(0xFF00FF00);
    // The first page is added directly so that the page added by name lands at index 1. An answer
    // that simply gave the first seat would then be caught.
    ASSERT_NE(flip->AddItem(first.Get(), 0, false), nullptr);
    uint64_t seat = 0;
    EXPECT_EQ(KitSeatCall(control.Get(), "AddItem", OneObject(page.Get()).Get(), &seat), 0);
    EXPECT_EQ(seat, SeatValue(flip->GetItemSeat(1)));
    EXPECT_EQ(flip->GetItem(1), page.Get());
    RefPtr<IBDValueList> text = KitArguments({KitText("page")});
    EXPECT_EQ(KitSeatCall(control.Get(), "AddItem", text.Get(), &seat), 2);
    // A null argument list counts as a missing argument (1), while the text in the call before it
    // is an argument of the wrong type (2).
    EXPECT_EQ(KitSeatCall(control.Get(), "AddItem", nullptr, &seat), 1);
    int32_t count = 0;
    // QueryPages takes null for the output that is not wanted. The count must be 2, one page added
    // directly and one by name, which shows that the two refused calls added nothing.
    flip->QueryPages(&count, nullptr);
    EXPECT_EQ(count, 2);
}

TEST_F(LayoutControlsTest, TheFlipPlaysItsPagesInTurnFromTheStartPage)
{
    RefPtr<IQuiControl> control = MakeKitControl("flip", "f");
    IQuiFlip* flip = KitAs<IQuiFlip>(control);
    auto* layout = dynamic_cast<CLKLayoutFlip*>(WidgetFromControl(control.Get()));
    // Each page gets its own show time, so the time read from the layout also tells which page's
    // setting is in use: 200 belongs to index 1.
    const uint16_t showTimes[] = {100, 200, 300};
    std::vector<RefPtr<IQuiControl>> pages;
    for (uint16_t showMs : showTimes) {
        // The show time doubles as the low colour bits, giving each face its own colour; 100
        // becomes 0xFF000064. The vector keeps the faces referenced for the whole test.
        pages.push_back(MakeKitFace(0xFF000000 | showMs));
        ASSERT_NE(flip->AddItem(pages.back().Get(), showMs, false), nullptr);
    }
    // The flip gets a rectangle and is drawn once before it plays, so that playing starts from a
    // control that is already laid out.
    Seat(control.Get(), CGPRect{0, 0, 50, 50});
    Redraw();
    // Playing starts at index 1, not 0. With these arguments it is expected to run to the last
    // page and end there, without returning to page 0.
    flip->Play(1, -1, false);
    EXPECT_TRUE(flip->IsPlaying());
    EXPECT_EQ(layout->GetIndex(), 1);
    EXPECT_EQ(layout->GetShowTime(), 200);
    std::vector<int32_t> shown = {layout->GetIndex()};
    // The clock is moved by hand in steps of 10. The show times of pages 1 and 2 add up to 500, so
    // running to 2000 leaves ample room for a further page change, which would be recorded.
    for (uint64_t now = 10; now <= 2000; now += 10) {
        Tick(now);
        // An index is recorded when it differs from the last one recorded, so the many ticks spent
        // on one page leave a single entry and the list reads as the order of the pages.
        if (layout->GetIndex() != shown.back())
            shown.push_back(layout->GetIndex());
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{1, 2}));
    EXPECT_FALSE(flip->IsPlaying());
}

TEST_F(LayoutControlsTest, AStoppedFlipTakesNoMoreSteps)
{
    RefPtr<IQuiControl> control = MakeKitControl("flip", "f");
    IQuiFlip* flip = KitAs<IQuiFlip>(control);
    std::vector<RefPtr<IQuiControl>> pages;
    for (int i = 0; i < 3; ++i) {
        pages.push_back(MakeKitFace(0xFF102030));
        ASSERT_NE(flip->AddItem(pages.back().Get(), 50, false), nullptr);
    }
    Seat(control.Get(), CGPRect{0, 0, 50, 50});
    Redraw();
    flip->Play(0, -1, true);
    // The stop comes before the first tick, so any later change of page could come only from a
    // step left over from Play.
    flip->Stop();
    EXPECT_FALSE(flip->IsPlaying());
    // Ticking to 1000 covers twenty show times of 50. A flip that still took steps would have left
    // page 0 by then.
    for (uint64_t now = 10; now <= 1000; now += 10)
        Tick(now);
    // The starting value is -1 and not 0, so a query that wrote nothing would fail the check
    // instead of passing for page 0.
    int32_t current = -1;
    flip->QueryPages(nullptr, &current);
    EXPECT_EQ(current, 0);
}

TEST_F(LayoutControlsTest, FlipIndexesOutsideThePagesReachNothing)
{
    RefPtr<IQuiControl> control = MakeKitControl("flip", "f");
    IQuiFlip* flip = KitAs<IQuiFlip>(control);
    RefPtr<IQuiControl> page = MakeKitFace(0xFF0000FF);
    ASSERT_NE(flip->AddItem(page.Get(), 0, true), nullptr);
    // A null control still makes a page with a seat. The flip therefore has two pages, and 0 and 1
    // are the valid indexes.
    ASSERT_NE(flip->AddItem(nullptr, 0, false), nullptr); // an empty page
    // -1 and 2 lie just outside the two pages. INT_MAX and INT_MIN are there for range checks that
    // add to or subtract from the index, where the result could overflow.
    for (int32_t index : {-1, 2, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(flip->GetItemSeat(index), nullptr);
        EXPECT_EQ(flip->GetItem(index), nullptr);
        flip->SetItem(index, page.Get());
        flip->RemoveItem(index);
        // An index outside the pages is also handed to Play, followed by Stop, so that neither the
        // start nor the end of playing reaches a page that does not exist. The count and page 0
        // are checked after the loop.
        flip->Play(index, index, false);
        flip->Stop();
    }
    int32_t count = 0;
    flip->QueryPages(&count, nullptr);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(flip->GetItem(0), page.Get());
    // Inserting clamps the index into the pages.
    RefPtr<IQuiControl> front = MakeKitFace(0xFF00FF00);
    RefPtr<IQuiControl> back = MakeKitFace(0xFFFF0000);
    // -1 is clamped to 0, so the new page becomes the first one and the two present pages move up
    // by one.
    IGPWidgetSeat* frontSeat = flip->InsertItem(-1, front.Get(), 0, false);
    EXPECT_EQ(frontSeat, flip->GetItemSeat(0));
    // There are three pages by now, so INT_MAX is clamped to 3, the place behind the last page.
    // Afterwards the order is front, the first page, the empty page, back.
    IGPWidgetSeat* backSeat = flip->InsertItem(INT_MAX, back.Get(), 0, false);
    EXPECT_EQ(backSeat, flip->GetItemSeat(3));
    EXPECT_EQ(flip->GetItem(0), front.Get());
    EXPECT_EQ(flip->GetItem(3), back.Get());
}

// --- fore --------------------------------------------------------------------------------

class ForeControlTest : public ControlKitTest
{
protected:
    // Leaves a fore with three items in which items[i] sits in seats[i]. The tests rely on the two
    // vectors keeping the same indexes.
    void SetUp() override
    {
        ControlKitTest::SetUp();
        control = MakeKitControl("fore", "f");
        fore = KitAs<IQuiFore>(control);
        for (int i = 0; i < 3; ++i) {
            // The shift moves 0x40 through the colour bytes: 0xFF000040, 0xFF004000 and 0xFF400000
            // for i of 0, 1 and 2.
            items.push_back(MakeKitFace(0xFF000000 | (0x40 << (8 * i))));
            seats.push_back(fore->AddItem(items.back().Get(), 0));
        }
    }

    // Looks behind the public seat at its fore node, so that a test can compare what was really
    // stored. Answers null for a seat that is not a fore node, and the tests use the result
    // unchecked, so pass seats made by a fore.
    CWidgetSeatForeNode* Node(IGPWidgetSeat* seat)
    {
        return dynamic_cast<CWidgetSeatForeNode*>(SeatImplOf(seat));
    }

    RefPtr<IQuiControl> control;
    // Another view of the object that control holds, not a reference of its own, so it is valid as
    // long as control is.
    IQuiFore* fore = nullptr;
    std::vector<RefPtr<IQuiControl>> items;
    std::vector<IGPWidgetSeat*> seats;
};

TEST_F(ForeControlTest, ARectangleIsSetAsItsPositionAndSize)
{
    // The edges give a width of 110 - 10 = 100 and a height of 70 - 20 = 50, the size passed to
    // SetItemRect for the second seat. Both nodes must then hold the same rectangle.
    const CGPRect rect{10, 20, 110, 70};
    fore->SetItemRectFrom(seats[0], &rect);
    fore->SetItemRect(seats[1], 10, 20, 100, 50);
    EXPECT_EQ(Node(seats[0])->FloatRect(), Node(seats[1])->FloatRect());
    // Far edges before the near ones give an empty size, never a negative one.
    const CGPRect inverted{50, 60, 10, INT_MIN};
    // The width would be 10 - 50 = -40, and the height INT_MIN - 60 does not even fit an int. Both
    // must become 0, so the item has to match one set to 50, 60 with size 0 by 0.
    fore->SetItemRectFrom(seats[2], &inverted);
    fore->SetItemRect(seats[1], 50, 60, 0, 0);
    EXPECT_EQ(Node(seats[2])->FloatRect(), Node(seats[1])->FloatRect());
    // A null rectangle leaves the item as it was: it still equals the second seat, which has not
    // been touched since the last comparison.
    fore->SetItemRectFrom(seats[2], nullptr);
    EXPECT_EQ(Node(seats[2])->FloatRect(), Node(seats[1])->FloatRect());
}

TEST_F(ForeControlTest, AnItemIsMaximizedOnBothAxesAndRestored)
{
    fore->MaximizeItem(seats[0], kForeAxisBoth);
    // Each axis is asked for on its own as well as together, so that an item maximized on just one
    // axis cannot pass.
    EXPECT_TRUE(fore->IsItemMaximized(seats[0], kForeAxisHorz));
    EXPECT_TRUE(fore->IsItemMaximized(seats[0], kForeAxisVert));
    EXPECT_TRUE(fore->IsItemMaximized(seats[0], kForeAxisBoth));
    // The state belongs to the single seat: maximizing the first item must leave its neighbour
    // alone.
    EXPECT_FALSE(fore->IsItemMaximized(seats[1], kForeAxisHorz));
    fore->RestoreItem(seats[0], kForeAxisBoth);
    EXPECT_FALSE(fore->IsItemMaximized(seats[0], kForeAxisHorz));
    EXPECT_FALSE(fore->IsItemMaximized(seats[0], kForeAxisVert));
}

TEST_F(ForeControlTest, AMinimizedItemShowsItsIconInTheMinimizeBar)
{
    RefPtr<IQuiControl> bar = MakeKitControl("box", "bar");
    RefPtr<IQuiControl> icon = MakeKitFace(0xFFFFFF00);
    fore->SetMinimizedBar(bar.Get());
    EXPECT_EQ(fore->GetMinimizedBar(), bar.Get());
    fore->SetItemIcon(seats[1], icon.Get());
    EXPECT_EQ(fore->GetItemIcon(seats[1]), icon.Get());
    // The icon leads back to its item before anything is minimized, so the lookup cannot depend on
    // the icon sitting in the bar.
    EXPECT_EQ(fore->FindItemByIcon(icon.Get()), seats[1]);
    fore->MinimizeItem(seats[1]);
    EXPECT_TRUE(fore->IsItemMinimized(seats[1]));
    IQuiBox* barBox = KitAs<IQuiBox>(bar);
    // Minimizing seats the icon in the bar, which here is a plain box. Since the bar started
    // empty, the icon must be its first item.
    EXPECT_EQ(barBox->GetSeatControl(barBox->GetSeatAt(0)), icon.Get());
    fore->UnminimizeItem(seats[1]);
    EXPECT_FALSE(fore->IsItemMinimized(seats[1]));
    // Bringing the item back must also take the icon's seat out of the bar, not just empty it;
    // GetSeatAt(0) would otherwise still answer a seat.
    EXPECT_EQ(barBox->GetSeatAt(0), nullptr);
}

TEST_F(ForeControlTest, TheActiveItemIsTheFrontMostActiveSeat)
{
    RefPtr<IQuiControl> empty = MakeKitControl("fore", "empty");
    EXPECT_EQ(KitAs<IQuiFore>(empty)->GetActiveItem(), nullptr); // only its divider
    // Three items are present, yet none has been activated, so the answer is null and not simply
    // the front item.
    EXPECT_EQ(fore->GetActiveItem(), nullptr);
    fore->ActivateItem(seats[0], true);
    EXPECT_EQ(fore->GetActiveItem(), seats[0]);
    // Activating another item takes the active state from the former one, so at most one of these
    // two seats is active at a time.
    fore->ActivateItem(seats[2], true);
    EXPECT_TRUE(fore->IsItemActive(seats[2]));
    EXPECT_FALSE(fore->IsItemActive(seats[0]));
    EXPECT_EQ(fore->GetActiveItem(), seats[2]);
}

// A null seat or a seat of another layout changes nothing and reads as nothing.
TEST_F(ForeControlTest, SeatsThatAreNoItemOfTheForeChangeNothing)
{
    RefPtr<IQuiControl> other = MakeKitControl("fore", "other");
    RefPtr<IQuiControl> stranger = MakeKitFace(0xFF000000);
    IGPWidgetSeat* foreign = KitAs<IQuiFore>(other)->AddItem(stranger.Get(), 0);
    ASSERT_NE(foreign, nullptr);
    RefPtr<IQuiControl> icon = MakeKitFace(0xFFFFFFFF);
    const CGPRect rect{1, 2, 3, 4};
    // Taken before the calls so that the foreign item's rectangle can be compared afterwards.
    // Reading it through the other fore's node avoids relying on what this fore answers for the
    // seat.
    const CGPRect before = Node(foreign)->FloatRect();
    // The cast gives both elements of the braced list the same type. A bare nullptr next to a seat
    // pointer would leave the loop without a type to deduce.
    for (IGPWidgetSeat* seat : {static_cast<IGPWidgetSeat*>(nullptr), foreign}) {
        SCOPED_TRACE(seat == nullptr ? "null" : "foreign");
        EXPECT_EQ(fore->GetItemIcon(seat), nullptr);
        fore->SetItemIcon(seat, icon.Get());
        fore->SetItemRectFrom(seat, &rect);
        fore->MaximizeItem(seat, kForeAxisBoth);
        fore->ActivateItem(seat, true);
        fore->MinimizeItem(seat);
        fore->RemoveItem(seat);
        EXPECT_FALSE(fore->IsItemActive(seat));
        EXPECT_FALSE(fore->IsItemMaximized(seat, kForeAxisBoth));
    }
    EXPECT_EQ(Node(foreign)->FloatRect(), before);
    // The other fore is asked as well. Calls on the wrong fore could have reached the foreign seat
    // and changed it there, even though this fore reports nothing.
    EXPECT_EQ(KitAs<IQuiFore>(other)->GetItemIcon(foreign), nullptr);
    EXPECT_FALSE(KitAs<IQuiFore>(other)->IsItemMinimized(foreign));
    // RemoveItem was called with this seat on the wrong fore, so the control still has to sit
    // where its own fore put it.
    EXPECT_EQ(stranger->GetSeat(), foreign);
    EXPECT_EQ(fore->AddItem(nullptr, 0), nullptr);
}

TEST_F(ForeControlTest, ForeAndLayerAnswerTheSeatAddedByName)
{
    RefPtr<IQuiControl> layer = MakeKitControl("layer", "l");
    // Both controls go through the same steps, because fore and layer are expected to answer the
    // same statuses and the same kind of seat value.
    for (IQuiControl* target : {control.Get(), layer.Get()}) {
        SCOPED_TRACE(target->GetName());
        RefPtr<IQuiControl> item = MakeKitFace(0xFF336699);
        uint64_t seat = 0;
        EXPECT_EQ(KitSeatCall(target, "AddItem", OneObject(item.Get()).Get(), &seat), 0);
        EXPECT_NE(seat, 0u);
        // The answered number must be the seat the item itself reports. The check against 0 before
        // it rules out agreement by two nulls.
        EXPECT_EQ(seat, SeatValue(item->GetSeat()));
        RefPtr<IBDValueList> text = KitArguments({KitText("item")});
        EXPECT_EQ(KitSeatCall(target, "AddItem", text.Get(), &seat), 2);
        EXPECT_EQ(KitSeatCall(target, "AddItem", nullptr, &seat), 1);
    }
}

// --- form --------------------------------------------------------------------------------

TEST_F(LayoutControlsTest, AFormRowIsArrangedAsTheFormLayoutArrangesIt)
{
    RefPtr<IQuiControl> control = MakeKitControl("form", "f");
    IQuiForm* form = KitAs<IQuiForm>(control);
    RefPtr<IQuiControl> rowFace = MakeKitFace(0xFF202020);
    RefPtr<IQuiControl> cellA = MakeKitFace(0xFF0000FF);
    RefPtr<IQuiControl> cellB = MakeKitFace(0xFF00FF00);
    IGPWidgetSeat* row = form->AddRow(rowFace.Get(), 0);
    ASSERT_NE(row, nullptr);
    IGPWidgetSeat* a = form->AddCell(row, cellA.Get(), 0);
    IGPWidgetSeat* b = form->AddCell(row, cellB.Get(), 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    form->SetRowInsets(row, 4, 2, 4, 2, false);

    // The same row built on the layout directly.
    auto direct = RefPtr<CLKLayoutForm>::Adopt(new CLKLayoutForm(1));
    // The layout built directly gets faces of its own, in the same order and colours, so that
    // neither row takes a child away from the other.
    RefPtr<IQuiControl> directRow = MakeKitFace(0xFF202020);
    RefPtr<IQuiControl> directA = MakeKitFace(0xFF0000FF);
    RefPtr<IQuiControl> directB = MakeKitFace(0xFF00FF00);
    IGPWidgetSeatImpl* rowSeat = direct->InsertChild(WidgetFromControl(directRow.Get()), false);
    IGPWidgetSeatImpl* directCellA = direct->AddCell(rowSeat, WidgetFromControl(directA.Get()), false);
    IGPWidgetSeatImpl* directCellB = direct->AddCell(rowSeat, WidgetFromControl(directB.Get()), false);
    direct->SetRowInsets(rowSeat, 4, 2, 4, 2, false);

    Seat(control.Get(), CGPRect{0, 0, 120, 40});
    IGPWidgetSeatImpl* directSeat = top->InsertChild(direct.Get(), false);
    // Both forms get the same size, 120 by 40: the first runs from 0 to 40 and this one from 100
    // to 140. Equal cell rectangles therefore also mean that a cell's own rectangle does not
    // include the form's place in the window.
    top->SetSeatRect(directSeat, CGPRect{0, 100, 120, 140});
    // The rectangles are read after this drawing, because the cells have to be arranged before
    // there is anything to compare.
    Redraw();
    CGPRect got;
    CGPRect expected;
    SeatImplOf(a)->GetOwnRect(&got);
    directCellA->GetOwnRect(&expected);
    EXPECT_EQ(got, expected);
    SeatImplOf(b)->GetOwnRect(&got);
    directCellB->GetOwnRect(&expected);
    EXPECT_EQ(got, expected);
    // got holds the second cell's rectangle here. A left edge beyond 0 shows that the row really
    // was arranged, since two untouched rectangles would also have compared equal.
    EXPECT_GT(got.left, 0);
    EXPECT_EQ(form->GetCellControl(b), cellB.Get());
    EXPECT_EQ(form->GetSeatControl(b), cellB.Get());
    EXPECT_EQ(form->GetSeatControl(row), rowFace.Get());
}

TEST_F(LayoutControlsTest, TheFormRowIntervalIsSetByNameAndAsAProperty)
{
    RefPtr<IQuiControl> control = MakeKitControl("form", "f");
    IQuiForm* form = KitAs<IQuiForm>(control);
    RefPtr<IBDValueList> six = KitArguments({KitInt(6)});
    EXPECT_EQ(KitCall(control.Get(), "SetRowInterval", six.Get()).substr(0, 2), "0 ");
    EXPECT_EQ(form->GetRowInterval(), 6);
    // The property takes the bare value, while the call by name takes a list holding it. Both end
    // in the same interval, so 9 replaces the 6 set before.
    EXPECT_EQ(KitSetProperty(control.Get(), "row_interval", KitInt(9).Get()), 0);
    EXPECT_EQ(form->GetRowInterval(), 9);
    RefPtr<IBDValueList> text = KitArguments({KitText("3")});
    EXPECT_EQ(KitCall(control.Get(), "SetRowInterval", text.Get()).substr(0, 2), "2 ");
    // The refused text must leave the 9 that came from the property, not fall back to the earlier
    // 6 or take on the 3.
    EXPECT_EQ(form->GetRowInterval(), 9);
}

// Each repeated slot does what its first slot does.
TEST_F(LayoutControlsTest, TheFormsRepeatedSlotsHaveTheFirstSlotsEffect)
{
    RefPtr<IQuiControl> control = MakeKitControl("form", "f");
    IQuiForm* form = KitAs<IQuiForm>(control);
    // The slots are crossed on purpose: what one sets is read through the other, first with true
    // and then with false, so two slots with separate storage would fail.
    form->SetAutoSizeAgain(true);
    EXPECT_TRUE(form->IsAutoSize());
    form->SetAutoSize(false);
    EXPECT_FALSE(form->IsAutoSizeAgain());
    RefPtr<IQuiControl> rowFace = MakeKitFace(0xFF202020);
    RefPtr<IQuiControl> cell = MakeKitFace(0xFF0000FF);
    RefPtr<IQuiControl> replacement = MakeKitFace(0xFF00FFFF);
    IGPWidgetSeat* row = form->AddRow(rowFace.Get(), 0);
    IGPWidgetSeat* seat = form->AddCell(row, cell.Get(), 1);
    ASSERT_NE(seat, nullptr);
    // The cell control is crossed in the same way in both directions, the replacement going in
    // through one pair of slots and the first cell coming back through the other.
    form->SetCellControl(seat, replacement.Get());
    EXPECT_EQ(form->GetSeatControl(seat), replacement.Get());
    form->SetSeatControl(seat, cell.Get());
    EXPECT_EQ(form->GetCellControl(seat), cell.Get());
    RefPtr<IQuiControl> tied = MakeKitFace(0xFFFF00FF);
    form->TieCellControl(seat, tied.Get());
    EXPECT_EQ(form->GetTiedControl(seat, 0), tied.Get());
    EXPECT_EQ(form->GetCellTiedControl(seat, 0), tied.Get());
    form->SetRowGap(row, 7);
    EXPECT_EQ(form->GetRowGap(row), 7);
    form->SetRowInsetsHV(row, 3, 1, true);
    EXPECT_NE(form->GetRowStyleSheet(row), nullptr);
    EXPECT_NE(form->GetRowCellsSetting(row), nullptr);
}

TEST_F(LayoutControlsTest, FormOperationsWithoutRowChangeNothing)
{
    RefPtr<IQuiControl> control = MakeKitControl("form", "f");
    IQuiForm* form = KitAs<IQuiForm>(control);
    RefPtr<IQuiControl> face = MakeKitFace(0xFF0000FF);
    EXPECT_EQ(form->AddRow(nullptr, 0), nullptr);
    EXPECT_EQ(form->AddCell(nullptr, face.Get(), 0), nullptr);
    EXPECT_EQ(form->GetRowStyleSheet(nullptr), nullptr);
    EXPECT_EQ(form->GetRowCellsSetting(nullptr), nullptr);
    EXPECT_EQ(form->GetSeatControl(nullptr), nullptr);
    EXPECT_EQ(form->GetRowGap(nullptr), 0);
    form->SetRowGap(nullptr, 3);
    form->SetRowInsets(nullptr, 1, 1, 1, 1, false);
    form->SetSeatControl(nullptr, face.Get());
    // The face was offered to AddCell and SetSeatControl without a row or seat. It must not have
    // been seated anywhere, and the rest of the test relies on it being free to go into a box.
    EXPECT_EQ(face->GetSeat(), nullptr);
    // A seat of another layout is no row or cell of this form.
    RefPtr<IQuiControl> box = MakeKitControl("box", "b");
    // A seat that really exists but belongs to a box passes any check for null. The form has to
    // find out that it is not one of its own.
    IGPWidgetSeat* foreign = KitAs<IQuiBox>(box)->AddItem(face.Get(), false);
    RefPtr<IQuiControl> other = MakeKitFace(0xFF00FF00);
    EXPECT_EQ(form->AddCell(foreign, other.Get(), 0), nullptr);
    form->SetSeatControl(foreign, other.Get());
    // The box still holds its face, so the form did not write through the foreign seat; the next
    // check shows that it does not read through it either.
    EXPECT_EQ(KitAs<IQuiBox>(box)->GetSeatControl(foreign), face.Get());
    EXPECT_EQ(form->GetSeatControl(foreign), nullptr);
}

// --- seat ties ---------------------------------------------------------------------------

// How a tied seat of a layout control ends.
enum class TiedSeatEnd : uint8_t
{
    SeatRemoved,    // the layout control removes the seat
    LayoutReleased, // the named layout, outside a window, goes with its last reference
};

// Holds what differs between the kinds, so that one test body can run them all. remove is null in
// the rows that release the layout, so it may be called only when end is SeatRemoved.
struct TiedSeatCase
{
    const char* name;
    const char* kind;
    TiedSeatEnd end;
    // Makes a seat holding the cell in the layout control (in a row of the row control where
    // the layout has rows of its own) and ties the other control to it; answers the seat,
    // null when either step fails.
    IGPWidgetSeat* (*tie)(IQuiControl* layout, IQuiControl* row, IQuiControl* cell, IQuiControl* tied);
    // The control the layout control answers as tied to the seat.
    IQuiControl* (*tiedOf)(IQuiControl* layout, IGPWidgetSeat* seat);
    // Takes the seat out of the layout control (SeatRemoved only).
    void (*remove)(IQuiControl* layout, IGPWidgetSeat* seat);
};

IGPWidgetSeat* TieBoxSeat(IQuiControl* layout, IQuiControl*, IQuiControl* cell, IQuiControl* tied)
{
    IQuiBox* box = KitAs<IQuiBox>(layout);
    IGPWidgetSeat* seat = box->AddItem(cell, false);
    // A result of 1 means the tie was made. Any other result becomes a null seat, which stops the
    // test before it looks for a tie that does not exist.
    return box->TieSeat(seat, tied) == 1 ? seat : nullptr;
}

IQuiControl* BoxTiedControl(IQuiControl* layout, IGPWidgetSeat* seat)
{
    return KitAs<IQuiBox>(layout)->GetTiedControl(seat, false);
}

IGPWidgetSeat* TieFormCell(IQuiControl* layout, IQuiControl* row, IQuiControl* cell, IQuiControl* tied)
{
    IQuiForm* form = KitAs<IQuiForm>(layout);
    // A cell needs a row to stand in, so the row control is added first. If that fails, the null
    // row goes into AddCell, which answers null, and one check on the cell's seat covers both
    // steps.
    IGPWidgetSeat* seat = form->AddCell(form->AddRow(row, 0), cell, 0);
    // The result of the tie is not looked at here. A tie that failed shows up when the test asks
    // FormTiedControl for the tied control.
    if (seat != nullptr)
        form->TieCellControl(seat, tied);
    return seat;
}

IQuiControl* FormTiedControl(IQuiControl* layout, IGPWidgetSeat* seat)
{
    return KitAs<IQuiForm>(layout)->GetCellTiedControl(seat, 0);
}

IGPWidgetSeat* TieListRow(IQuiControl* layout, IQuiControl*, IQuiControl* cell, IQuiControl* tied)
{
    IQuiList* list = KitAs<IQuiList>(layout);
    IGPWidgetSeat* seat = list->AddRow(cell);
    // The tie is made by row index while the answer is the seat from AddRow. The two agree because
    // the list is new and this is its first row, so index 0 belongs to that seat.
    return list->TieRow(0, tied) == 1 ? seat : nullptr;
}

// This seat comes with the list itself, so neither the row nor the cell control is used. It is
// asked for after the tie has succeeded.
IGPWidgetSeat* TieListFirstSeat(IQuiControl* layout, IQuiControl*, IQuiControl*, IQuiControl* tied)
{
    IQuiList* list = KitAs<IQuiList>(layout);
    return list->TieFirstSeat(tied) == 1 ? list->GetFirstSeat() : nullptr;
}

IQuiControl* ListTiedControl(IQuiControl* layout, IGPWidgetSeat* seat)
{
    return KitAs<IQuiList>(layout)->GetTiedControl(seat);
}

// The lambdas capture nothing, which is what lets them convert to the plain function pointers of
// TiedSeatCase. The list row is removed by index 0, matching the index it was tied under.
const TiedSeatCase kTiedSeats[] = {
    {"box seat removed", "box", TiedSeatEnd::SeatRemoved, TieBoxSeat, BoxTiedControl,
     [](IQuiControl* layout, IGPWidgetSeat* seat) { KitAs<IQuiBox>(layout)->RemoveItemSeat(seat); }},
    {"box released", "box", TiedSeatEnd::LayoutReleased, TieBoxSeat, BoxTiedControl, nullptr},
    {"form cell released", "form", TiedSeatEnd::LayoutReleased, TieFormCell, FormTiedControl, nullptr},
    {"list row removed", "list", TiedSeatEnd::SeatRemoved, TieListRow, ListTiedControl,
     [](IQuiControl* layout, IGPWidgetSeat*) { KitAs<IQuiList>(layout)->RemoveRow(0); }},
    {"list first seat released", "list", TiedSeatEnd::LayoutReleased, TieListFirstSeat, ListTiedControl,
     nullptr},
};

// A tie goes with its seat, whether the layout removes the seat or the layout itself goes
// with its last reference: no tie is left under the seat's address, the tied control's
// widget is released, and the registry's freeing afterwards reads nothing freed.
TEST_F(LayoutControlsTest, ASeatTieGoesWithItsSeat)
{
    for (const TiedSeatCase& c : kTiedSeats) {
        SCOPED_TRACE(c.name);
        RefPtr<IQuiControl> layout = MakeKitControl(c.kind, "tying");
        RefPtr<IQuiControl> row = MakeKitFace(0xFF202020);
        RefPtr<IQuiControl> cell = MakeKitFace(0xFF0000FF);
        RefPtr<IQuiControl> tied = MakeKitFace(0xFFFF00FF);
        IGPWidgetImpl* tiedWidget = WidgetFromControl(tied.Get());
        // The later counts are measured against this one, since the control itself may already
        // hold references to its widget. The tie must add exactly one and give exactly that one
        // back.
        const int countBefore = KitCountOf(tiedWidget);
        IGPWidgetSeat* seat = c.tie(layout.Get(), row.Get(), cell.Get(), tied.Get());
        ASSERT_NE(seat, nullptr);
        EXPECT_EQ(c.tiedOf(layout.Get(), seat), tied.Get());
        EXPECT_EQ(KitCountOf(tiedWidget), countBefore + 1) << "the tie holds the widget";
        // The key is taken while the seat still exists, since finding the implementation behind a
        // seat needs a live one. Once the seat has gone, it serves as an address to look up and
        // must not be dereferenced.
        const IGPWidgetSeatBase* key = SeatImplOf(seat);

        // In the removal cases the layout lives on to the end of the loop body. In the others,
        // clearing the RefPtr drops the last reference, so the seat goes together with its layout.
        if (c.end == TiedSeatEnd::SeatRemoved)
            c.remove(layout.Get(), seat);
        else
            layout = nullptr;

        // The table of ties is expected to outlast the tie. Were it null, the lookups after it
        // would have nothing to ask, hence the assertion.
        CWidgetSeatTie* ties = GetWidgetRegistry()->GetSeatTies();
        ASSERT_NE(ties, nullptr);
        EXPECT_EQ(ties->GetTie(key), nullptr);
        EXPECT_TRUE(ties->IsEmpty());
        EXPECT_EQ(KitCountOf(tiedWidget), countBefore) << "the tie's reference went with it";
        // Besides the reference, the tie's parent link has to go, or the widget would still point
        // to a parent after its seat was gone.
        EXPECT_EQ(tiedWidget->GetParent(), nullptr);
        // Freeing inside the loop gives the next case an empty registry, which its IsEmpty check
        // needs. The tied control is still alive at this point, so a leftover tie would show up
        // while the registry is being freed.
        FreeWidgetRegistry();
    }
}

// --- layer -------------------------------------------------------------------------------

class LayerControlTest : public ControlKitTest
{
protected:
    // Leaves four layers in which items[i] is the control at index i. A failed assertion here
    // keeps the test body from running, so the tests may use the seats without checking them
    // again.
    void SetUp() override
    {
        ControlKitTest::SetUp();
        control = MakeKitControl("layer", "l");
        layer = KitAs<IQuiLayer>(control);
        for (int i = 0; i < 3; ++i) {
            items.push_back(MakeKitFace(0xFF000000 | (0x40 << (8 * i))));
            ASSERT_NE(layer->AddItem(items.back().Get(), false), nullptr);
        }
        // AddItemFront puts its layer at index 0, so the control is inserted at the start of the
        // vector too. The three added before move to 1, 2 and 3 in both.
        items.insert(items.begin(), MakeKitFace(0xFFFFFFFF));
        ASSERT_NE(layer->AddItemFront(items.front().Get(), false), nullptr);
    }

    // The show mode of each layer from the bottom.
    std::vector<int> Modes()
    {
        std::vector<int> modes;
        // The loop has no count to go by: it ends at the first null seat, which GetSeatAt answers
        // for the index behind the last layer.
        for (int32_t i = 0; IGPWidgetSeat* seat = layer->GetSeatAt(i); ++i)
            modes.push_back(SeatImplOf(seat)->GetDisplay());
        return modes;
    }

    RefPtr<IQuiControl> control;
    IQuiLayer* layer = nullptr;
    std::vector<RefPtr<IQuiControl>> items;
};

TEST_F(LayerControlTest, LayersStandFromTheFrontOneAddedFirstToTheLastAdded)
{
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(layer->GetSeatControl(layer->GetSeatAt(i)), items[i].Get()) << i;
    // With four layers, 4 is the first index past the end. INT_MAX and -1 must be refused in the
    // same way and not wrap round to a layer.
    for (int32_t index : {-1, 4, INT_MAX})
        EXPECT_EQ(layer->GetSeatAt(index), nullptr) << index;
}

TEST_F(LayerControlTest, AShowModeRangeRunsFromTheFirstSeatToTheLastOrTheTop)
{
    const std::vector<int> start = Modes();
    ASSERT_EQ(start.size(), 4u);
    // The mode the last layer has from being added. It must differ from 2, or the next check could
    // not tell a layer left alone from one that was set.
    const int d = start[3];
    ASSERT_NE(d, 2);
    // A null first seat means the bottom layer, and the last seat is included: layers 0, 1 and 2
    // change while layer 3 keeps its mode.
    layer->SetShowModeRange(2, nullptr, layer->GetSeatAt(2));
    EXPECT_EQ(Modes(), (std::vector<int>{2, 2, 2, d}));

    // A last seat that is not in the layer: every layer from the first.
    RefPtr<IQuiControl> other = MakeKitControl("layer", "other");
    RefPtr<IQuiControl> face = MakeKitFace(0xFF000000);
    IGPWidgetSeat* foreign = KitAs<IQuiLayer>(other)->AddItem(face.Get(), false);
    // The range starts at index 1, so layer 0 keeps its 2. The foreign last seat is not met on the
    // way, and the change runs on to the top.
    layer->SetShowModeRange(1, layer->GetSeatAt(1), foreign);
    EXPECT_EQ(Modes(), (std::vector<int>{2, 1, 1, 1}));
    // A foreign first seat starts nothing.
    layer->SetShowModeRange(0, foreign, nullptr);
    EXPECT_EQ(Modes(), (std::vector<int>{2, 1, 1, 1}));

    // By index, a last value beyond the layers also runs to the top: layers 2 and 3 become 0.
    layer->SetShowModeRangeByIndex(0, 2, INT_MAX);
    EXPECT_EQ(Modes(), (std::vector<int>{2, 1, 0, 0}));
    layer->SetShowModeRangeByIndex(2, 4, 4);
    // A start of -1 is not clamped to 0. The call does nothing, although the range up to 2 would
    // cover existing layers; a start of 4, just past the end, does nothing either.
    layer->SetShowModeRangeByIndex(2, -1, 2);
    EXPECT_EQ(Modes(), (std::vector<int>{2, 1, 0, 0}));
}

TEST_F(LayerControlTest, RollOptionsAndSeatSettingsReadBackAsStored)
{
    // Set before the other roll options and read again after both calls to SetRollOptions, which
    // must leave the direction alone.
    layer->SetRollHorizontal(false);
    EXPECT_FALSE(layer->IsRollHorizontal());
    layer->SetRollOptions(true, false);
    EXPECT_TRUE(layer->IsRollEnabled());
    EXPECT_FALSE(layer->IsRollLive());
    layer->SetRollOptions(false, true);
    EXPECT_FALSE(layer->IsRollEnabled());
    EXPECT_TRUE(layer->IsRollLive());
    EXPECT_FALSE(layer->IsRollHorizontal());
    auto* layout = dynamic_cast<CLKLayoutLayer*>(WidgetFromControl(control.Get()));
    // The flags are compared as a whole, not bit by bit. With rolling off, live on and horizontal
    // off, kFlipDragMovesDrawing has to be the one flag left.
    EXPECT_EQ(layout->RollState().GetFlags(), kFlipDragMovesDrawing);

    IGPWidgetSeat* seat = layer->GetSeatAt(1);
    auto* node = dynamic_cast<CWidgetSeatLayerNode*>(SeatImplOf(seat));
    ASSERT_NE(node, nullptr);
    // The read column shows that two bits are kept: 7 is binary 111 and reads back as 3. The last
    // row returns the setting to 0, which the option check further down counts on.
    const struct
    {
        uint8_t set;
        uint8_t read;
    } settings[] = {{2, 2}, {1, 1}, {7, 3}, {0, 0}};
    for (const auto& s : settings) {
        layer->SetLayerSetting(seat, s.set);
        EXPECT_EQ(layer->GetLayerSetting(seat), s.read) << int(s.set);
        // In the node the setting sits four bits up, so 3 appears as 3 << 4 = 48 under
        // kLayerNodeMode. The printed value is cast to int, because a uint8_t would be written as
        // a character.
        EXPECT_EQ(node->GetNodeBits() & kLayerNodeMode, s.read << 4) << int(s.set);
    }
    layer->SetLayerOption(seat, true);
    EXPECT_TRUE(layer->GetLayerOption(seat));
    EXPECT_EQ(node->GetNodeBits() & kLayerNodeBit, kLayerNodeBit);
    // The option has a bit of its own next to the setting. Turning it on must leave the setting at
    // the 0 stored by the last row of the table.
    EXPECT_EQ(layer->GetLayerSetting(seat), 0);
    layer->SetLayerOption(seat, false);
    EXPECT_FALSE(layer->GetLayerOption(seat));
    layer->SetLayerSetting(nullptr, 2);
    EXPECT_EQ(layer->GetLayerSetting(nullptr), 0);
    EXPECT_FALSE(layer->GetLayerOption(nullptr));
}

TEST_F(LayerControlTest, LayerItemsAreRemovedAndReplacedOnlyInTheLayer)
{
    RefPtr<IQuiControl> replacement = MakeKitFace(0xFF123456);
    // Replacing changes the control and keeps the layer, so the other three layers stay at their
    // indexes.
    layer->SetSeatControl(layer->GetSeatAt(0), replacement.Get());
    EXPECT_EQ(layer->GetSeatControl(layer->GetSeatAt(0)), replacement.Get());
    layer->RemoveItem(nullptr);
    layer->RemoveItem(layer->GetSeatAt(0));
    // Removing null has no effect, and removing index 0 takes out the replacement. The former
    // second layer, items[1], is now at the bottom; had the null call removed a layer too,
    // items[2] would be there.
    EXPECT_EQ(layer->GetSeatControl(layer->GetSeatAt(0)), items[1].Get());
    EXPECT_EQ(layer->AddItem(nullptr, false), nullptr);
    EXPECT_EQ(layer->AddItemFront(nullptr, true), nullptr);
    layer->RemoveAllItems();
    EXPECT_EQ(layer->GetSeatAt(0), nullptr);
}

TEST_F(LayoutControlsTest, TheLayerCreatorChoosesTheOutsideVariantByItsFirstArgument)
{
    RefPtr<IQuiControl> outside = MakeKitControlByCreator("CreateLayer", "l", {KitBool(true)});
    RefPtr<IQuiControl> plain = MakeKitControlByCreator("CreateLayer", "l", {KitBool(false)});
    // The two creators differ only in the flag. The plain control must fail the cast to the
    // outside variant and still be a CLKLayoutLayer, so a control of some other kind would not
    // pass.
    EXPECT_NE(dynamic_cast<CLKLayoutLayerOutside*>(WidgetFromControl(outside.Get())), nullptr);
    EXPECT_EQ(dynamic_cast<CLKLayoutLayerOutside*>(WidgetFromControl(plain.Get())), nullptr);
    EXPECT_NE(dynamic_cast<CLKLayoutLayer*>(WidgetFromControl(plain.Get())), nullptr);
}

// --- splitter ----------------------------------------------------------------------------

TEST_F(LayoutControlsTest, ThreeSplitterItemsByNameMakeAChain)
{
    RefPtr<IQuiControl> control = MakeKitControlByCreator("CreateSplitter", "s", {KitByte(1)});
    IQuiSplitter* splitter = KitAs<IQuiSplitter>(control);
    EXPECT_EQ(splitter->GetDirection(), 1);
    std::vector<RefPtr<IQuiControl>> items;
    std::vector<uint64_t> answered;
    for (int i = 0; i < 3; ++i) {
        items.push_back(MakeKitFace(0xFF000000 | (0x40 << (8 * i))));
        uint64_t seat = 0;
        // A splitter has two panes, so the third item cannot simply take a free one. It is
        // expected to split the second pane, as the checks below trace.
        EXPECT_EQ(KitSeatCall(control.Get(), "AddItem", OneObject(items.back().Get()).Get(), &seat), 0);
        answered.push_back(seat);
    }
    EXPECT_EQ(splitter->GetItem(true), items[0].Get());
    EXPECT_EQ(answered[0], SeatValue(splitter->GetItemSeat(true)));
    // After three items the outer splitter holds items[0] in its first pane and another splitter
    // in its second. That inner one holds items[1] in pane 1 and items[2] in pane 0, so pane 1 is
    // the first to be filled.
    auto* nested = dynamic_cast<CLKLayoutSplitter*>(SeatImplOf(splitter->GetItemSeat(false))->GetWidget());
    ASSERT_NE(nested, nullptr);
    // The inner splitter must take over the direction given to the creator, or the three items
    // would not stand in one line.
    EXPECT_EQ(nested->GetOwnDirection(), 1);
    EXPECT_EQ(nested->GetPaneWidget(1), WidgetFromControl(items[1].Get()));
    EXPECT_EQ(nested->GetPaneWidget(0), WidgetFromControl(items[2].Get()));
    // The seat answered for the third item is the one inside the nested splitter, where the item
    // really sits, and not the outer pane that holds the nested splitter.
    EXPECT_EQ(answered[2], SeatValue(nested->GetPaneSeat(0)));

    uint64_t seat = 0;
    EXPECT_EQ(KitSeatCall(control.Get(), "AddItem", nullptr, &seat), 1);
    RefPtr<IBDValueList> text = KitArguments({KitText("pane")});
    EXPECT_EQ(KitSeatCall(control.Get(), "AddItem", text.Get(), &seat), 2);
    EXPECT_EQ(splitter->AddItem(nullptr), nullptr);
}

TEST_F(LayoutControlsTest, TheSplitterBarIsOneDraggerNamedSplitter)
{
    RefPtr<IQuiControl> control = MakeKitControl("splitter", "s");
    IQuiSplitter* splitter = KitAs<IQuiSplitter>(control);
    IQuiControl* bar = splitter->GetBar();
    ASSERT_NE(bar, nullptr);
    // Asking a second time must answer the same bar and not make another.
    EXPECT_EQ(splitter->GetBar(), bar);
    EXPECT_STREQ(bar->GetName(), "splitter");
    EXPECT_NE(dynamic_cast<IQuiDragger*>(bar), nullptr);
    EXPECT_EQ(bar->GetSeat(), splitter->GetBarSeat());
}

TEST_F(LayoutControlsTest, ASplitterItemToggledTwiceIsShownAgain)
{
    RefPtr<IQuiControl> control = MakeKitControl("splitter", "s");
    IQuiSplitter* splitter = KitAs<IQuiSplitter>(control);
    EXPECT_TRUE(splitter->IsItemShown(true));
    splitter->ToggleItem(true);
    EXPECT_FALSE(splitter->IsItemShown(true));
    // Toggling the first item must leave the second one shown, so each item has a state of its
    // own.
    EXPECT_TRUE(splitter->IsItemShown(false));
    splitter->ToggleItem(true);
    EXPECT_TRUE(splitter->IsItemShown(true));
}

TEST_F(LayoutControlsTest, TheSplitterPositionAndLimitsAreCopied)
{
    RefPtr<IQuiControl> control = MakeKitControl("splitter", "s");
    IQuiSplitter* splitter = KitAs<IQuiSplitter>(control);
    const CGPUnitLength position{CGPUnitLength::Origin::Start, CGPUnitLength::Unit::Pixels, 40};
    splitter->SetPosition(&position);
    // A null position is ignored. The 40 set just before must still be there when it is read back.
    splitter->SetPosition(nullptr);
    // Starts at 0 and not 40, so a GetPosition that wrote nothing would be noticed.
    CGPUnitLength read{CGPUnitLength::Origin::Start, CGPUnitLength::Unit::Pixels, 0};
    splitter->GetPosition(&read);
    EXPECT_EQ(UnitText(read), UnitText(position));
    const CGPUnitLength low{CGPUnitLength::Origin::Start, CGPUnitLength::Unit::Pixels, 10};
    const CGPUnitLength high{CGPUnitLength::Origin::Start, CGPUnitLength::Unit::Pixels, 90};
    splitter->SetLimits(&low, &high);
    // Both outputs start from the position's 40, which equals neither limit, so the 10 and the 90
    // must really have been written.
    CGPUnitLength readLow = read;
    CGPUnitLength readHigh = read;
    splitter->GetLimits(&readLow, &readHigh);
    EXPECT_EQ(UnitText(readLow), UnitText(low));
    EXPECT_EQ(UnitText(readHigh), UnitText(high));
    // Either output may be null, so the call with both null has to return without writing.
    splitter->GetLimits(nullptr, nullptr);
    // A direction of 255 must count as set. The exact value read back is left open; it just may
    // not be 0.
    splitter->SetDirection(255);
    EXPECT_NE(splitter->GetDirection(), 0);
    RefPtr<IQuiControl> face = MakeKitFace(0xFF0000FF);
    EXPECT_TRUE(splitter->SetItem(false, face.Get()));
    EXPECT_EQ(splitter->GetItem(false), face.Get());
    // Null empties the pane and counts as success, unlike AddItem, which answers null when it is
    // given no control.
    EXPECT_TRUE(splitter->SetItem(false, nullptr));
    EXPECT_EQ(splitter->GetItem(false), nullptr);
}

} // namespace

namespace {

// Activities and windows make their top control over a fore layout of their own: it is the
// whole fore control, and the layout owns it.
TEST_F(ForeControlTest, AControlOverAnExistingForeLayoutIsTheWholeForeControl)
{
    // The test keeps its own reference to the layout, since everything made over it in the next
    // line depends on it staying alive.
    auto layout = RefPtr<CLKLayoutFore>::Adopt(new CLKLayoutFore());
    // The new control is not deleted here, because the layout owns it. The local name hides the
    // top layout inherited from the kit fixture, so the kit's own top cannot be reached by that
    // name in this test.
    IQuiControl* top = (new CQuiFore(layout.Get()))->GetInner();
    // Starting from the layout widget, the lookup must find this very control, so that code
    // holding just the widget gets the same object.
    EXPECT_EQ(ControlFromWidget(layout.Get(), false), top);
    IQuiFore* topFore = KitAs<IQuiFore>(top);
    ASSERT_NE(topFore, nullptr);
    RefPtr<IQuiControl> window = MakeKitFace(0xFF0000FF);
    IGPWidgetSeat* seat = topFore->AddItem(window.Get(), 0);
    ASSERT_NE(seat, nullptr);
    topFore->ActivateItem(seat, true);
    EXPECT_EQ(topFore->GetActiveItem(), seat);
    uint64_t named = 0;
    RefPtr<IQuiControl> other = MakeKitFace(0xFF00FF00);
    // The call by name has to work on this control too, as it does on a fore made by the kit, and
    // must answer the seat in which the second item sits.
    EXPECT_EQ(KitSeatCall(top, "AddItem", OneObject(other.Get()).Get(), &named), 0);
    EXPECT_EQ(named, SeatValue(other->GetSeat()));
}

} // namespace
