/*
 * Checks controls whose look depends on an answer from elsewhere: a state or cursor supplier, the
 * emptiness of a watched widget, a state record, or the running count of a bullet list. Small
 * recording classes act as suppliers, leaf widgets and markers, and the tests read what these
 * logged after a redraw, a click or a direct draw. Time is a manual clock moved by the fixture, so
 * delays are exact and nothing waits; timed tests seat the control, redraw and tick once before
 * measuring. The bullet tests build on the same fixture and add a marker that logs numbers.
 */
#include <climits>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDPropBag.h"
#include "BD/IBDValueList.h"
#include "GP/WidgetStateRecord.h"
#include "QUI/IQuiBuddy.h"
#include "QUI/IQuiBullet.h"
#include "QUI/IQuiBulletList.h"
#include "QUI/IQuiCursorSupply.h"
#include "QUI/IQuiEmptyTip.h"
#include "QUI/IQuiGray.h"
#include "QUI/IQuiStateBundle.h"
#include "QUI/IQuiStateSupply.h"
#include "common/graphics/CGPCursor.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/MakeRef.h"
#include "gui/controls/decorations/CBlankTipShower.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/bullets/CLQBullet.h"
#include "gui/layouts/bullets/CLQBulletList.h"
#include "gui/layouts/layer/CLKLayoutLayer.h"
#include "gui/layouts/statebundle/CLQStateBundle.h"
#include "gui/layouts/supplies/CLQCursorSupply.h"
#include "gui/layouts/supplies/CLQStateSupply.h"
#include "gui/painting/styles/StyleVariants.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/lists/CWidgetSeatLayerNode.h"
#include "gui/widgets/support/TestWidgets.h"

// The state supply, cursor supply, empty tip, state bundle and bullet kinds through the
// control test kit.

namespace {

// The two rectangles span the same rows but are 40 apart sideways, and each point is the centre of
// its own rectangle, so a click reaches just one of the two seated controls.
const CGPRect kSupplyRect{10, 10, 110, 50};
const CGPPoint kSupplyInside{60, 30};
const CGPRect kOtherRect{150, 10, 250, 50};
const CGPPoint kOtherInside{200, 30};
constexpr uint32_t kSupplyFace = 0xFF40A040;

// A supplier with settable answers that counts the display questions.
class ScriptedSupplier final : public CLQRefCountImpl<ScriptedSupplier, CLQObjectImpl<IGPStateSupplier>>
{
public:
    uint8_t GetLayerValue(uint32_t, uint32_t) override { return layer; }
    uint8_t GetDisplayValue(uint32_t, uint32_t value) override
    {
        // Tests compare this count before and after a tick, because arranging may ask as well as
        // polling; the absolute number means nothing.
        ++displayAsks;
        lastValue = value;
        return display;
    }
    uint8_t GetMarkValue(uint32_t, uint32_t) override { return mark; }

    uint8_t layer = 0;
    uint8_t display = 0;
    uint8_t mark = 0;
    int displayAsks = 0;
    uint32_t lastValue = 0;
    // Starts at 1 for the creator, the reference that Adopt takes over. A count of 2 therefore
    // means the supply holds one of its own, and 1 means it has let go.
    int m_count = 1;
};

// A leaf that records the display and mark bytes of each draw.
class StateRecordingLeaf final : public TestWidget
{
public:
    // Paints nothing and ignores the surface. A draw is logged as "display,mark", for example
    // "2,0", so tests that care only about the display byte compare the first two characters.
    bool Draw(IGPSurface*, WidgetDrawContext* context) override
    {
        drawn.push_back(std::to_string(context->state.display) + "," + std::to_string(context->state.mark));
        return true;
    }

    std::vector<std::string> drawn;
};

// An object that is no marker.
class StrangerObject final : public CLQObjectImpl<IQXVObject>
{
public:
    // Counting does nothing because the object lives on the stack of its test; Release answers 1
    // so that a caller never takes the object for finished.
    void AddRef() override {}
    int Release() override { return 1; }
};

// Goes from the interface to the outer control and on to its face widget. The cast is unchecked,
// so the control must be one made by MakeKitFace.
KitFaceWidget* SupplyFaceOf(IQuiControl* control)
{
    return static_cast<KitFaceControl*>(OuterFromInterface(control))->Face();
}

class StateSupplyControlsTest : public ControlKitTest
{
protected:
    // A tick of the manual clock the milliseconds after the last one.
    void After(uint64_t milliseconds) { Tick(m_clock += milliseconds); }
    // Ticks in steps of 30 ms up to the milliseconds after the last tick, redrawing after each.
    void RunFor(uint64_t milliseconds)
    {
        // The step count rounds up: 240 gives 8 ticks and 510 gives 17, but 100 would give 4 ticks
        // and so move the clock by 120 ms. Zero ticks not at all.
        for (uint64_t done = 0; done < milliseconds; done += 30) {
            After(30);
            Redraw();
        }
    }

    // Kept for the whole test, so that each tick continues from the last one and the time never
    // runs backwards.
    uint64_t m_clock = 1000000;
    RefPtr<IQuiControl> face;
};

// ---- state supply ----

TEST_F(StateSupplyControlsTest, ANewStateSupplyPollsAndKeepsTwelveBitDelays)
{
    RefPtr<IQuiControl> control = MakeKitControl("state_supply", "s");
    auto* supply = dynamic_cast<IQuiStateSupply*>(control.Get());
    ASSERT_NE(dynamic_cast<CLQStateSupply*>(WidgetFromControl(control.Get())), nullptr);
    EXPECT_TRUE(supply->GetPolling());
    EXPECT_EQ(supply->GetStateSupplier(), nullptr);
    EXPECT_EQ(supply->GetSupplierValue(), 0u);
    struct Case
    {
        int32_t set;
        uint16_t kept;
    };
    // The low twelve bits are kept and the rest dropped, with no clamping: 5000 is 4096 + 904 and
    // reads back as 904, -1 has all bits set and gives 0xFFF, and INT_MIN has only its top bit set
    // and gives 0.
    const Case kCases[] = {{5000, 904}, {0xFFFF, 0xFFF}, {0, 0}, {-1, 0xFFF}, {INT_MIN, 0}, {10, 10}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.set);
        supply->SetFirstDelay(c.set);
        supply->SetSecondDelay(c.set);
        EXPECT_EQ(supply->GetFirstDelay(), c.kept);
        EXPECT_EQ(supply->GetSecondDelay(), c.kept);
        auto* widget = dynamic_cast<CLQStateSupply*>(WidgetFromControl(control.Get()));
        // A delay with all its bits set, such as -1, must not spill over into the top bit of the
        // options word.
        EXPECT_EQ(widget->GetOptions() & 0x80000000u, 0u) << "bit 31 stays clear";
    }
    supply->SetPolling(false);
    EXPECT_FALSE(supply->GetPolling());
    RefPtr<ScriptedSupplier> supplier = RefPtr<ScriptedSupplier>::Adopt(new ScriptedSupplier());
    supply->SetStateSupplier(supplier.Get());
    EXPECT_EQ(supplier->m_count, 2);
    EXPECT_EQ(supply->GetStateSupplier(), supplier.Get());
    // Unlike the delays, the supplier value keeps all 32 bits.
    supply->SetSupplierValue(0xFFFFFFFF);
    EXPECT_EQ(supply->GetSupplierValue(), 0xFFFFFFFFu);
    supply->SetStateSupplier(nullptr);
    EXPECT_EQ(supplier->m_count, 1);
}

TEST_F(StateSupplyControlsTest, PollingAsksEvery120MsAndAChangedAnswerHidesTheControl)
{
    RefPtr<IQuiControl> control = MakeKitControl("state_supply", "s");
    auto* supply = dynamic_cast<IQuiStateSupply*>(control.Get());
    auto* widget = dynamic_cast<CLQStateSupply*>(WidgetFromControl(control.Get()));
    RefPtr<StateRecordingLeaf> leaf = MakeRef<StateRecordingLeaf>();
    // The leaf is placed straight into the supply's widget, without a control around it, so the
    // bytes it logs are those the supply passed down.
    widget->SetInnerWidget(leaf.Get());
    RefPtr<ScriptedSupplier> supplier = RefPtr<ScriptedSupplier>::Adopt(new ScriptedSupplier());
    supply->SetStateSupplier(supplier.Get());
    supply->SetSupplierValue(77);
    Seat(control.Get(), kSupplyRect);
    Redraw();
    // Ticks at the present time without moving the clock, which gives the poll a known starting
    // point for the intervals below.
    After(0);
    ASSERT_FALSE(leaf->drawn.empty());
    EXPECT_EQ(leaf->drawn.back().substr(0, 2), "0,");
    const int asked = supplier->displayAsks;
    After(60);
    EXPECT_EQ(supplier->displayAsks, asked) << "not before 120 ms";
    // 60 + 61 makes 121 ms since the starting tick, just past the interval; the tick at 60 ms lies
    // well inside it.
    After(61);
    EXPECT_GT(supplier->displayAsks, asked) << "the poll asked after 120 ms";
    EXPECT_EQ(supplier->lastValue, 77u);
    supplier->display = 2;
    After(121);
    // The widget already counts as hidden after the tick alone; the redraw that follows is what
    // carries display 2 down to the leaf.
    EXPECT_FALSE(widget->IsShown());
    Redraw();
    EXPECT_EQ(leaf->drawn.back().substr(0, 2), "2,") << "the arrangement the poll asked hides it";
    // Starting from -1 shows that the hidden widget really writes a size of 0 and does not just
    // leave the outputs untouched.
    int32_t size[2] = {-1, -1};
    widget->MeasureSize(nullptr, &size[0], &size[1]);
    EXPECT_EQ(size[0], 0);
    EXPECT_EQ(size[1], 0);
    supplier->display = 0;
    // Eight ticks span two polling intervals, enough for a poll to see the new answer and for a
    // redraw to follow it.
    RunFor(240);
    EXPECT_TRUE(widget->IsShown());
    EXPECT_EQ(leaf->drawn.back().substr(0, 2), "0,") << "shown again";
}

TEST_F(StateSupplyControlsTest, TheFirstDelayDrawsMarkThreeUntilItIsReset)
{
    // A gray inside the supply shows the mark it is drawn with by its settings.
    RefPtr<IQuiControl> gray = MakeKitWrapping("gray", kSupplyFace, &face);
    // The two settings differ so that the drawn mark can be read from the surface log: "BeginGray
    // 11,0" is the normal setting and "BeginGray 33,3" the one for mark 3.
    dynamic_cast<IQuiGray*>(gray.Get())->SetGrayNormal(11, 0);
    dynamic_cast<IQuiGray*>(gray.Get())->SetGrayState3(33, 3);
    RefPtr<IQuiControl> control = MakeKitControl("state_supply", "s");
    auto* supply = dynamic_cast<IQuiStateSupply*>(control.Get());
    supply->SetControl(gray.Get());
    RefPtr<ScriptedSupplier> supplier = RefPtr<ScriptedSupplier>::Adopt(new ScriptedSupplier());
    supplier->mark = 1;
    supply->SetStateSupplier(supplier.Get());
    // With polling off, nothing but the first delay can change the mark while the clock runs.
    supply->SetPolling(false);
    // One unit of delay is 60 ms: 10 makes the 600 ms checked below, and the 5 of the second
    // delay's test makes 300 ms.
    supply->SetFirstDelay(10);
    Seat(control.Get(), kSupplyRect);
    // Takes the latest gray call in the window's surface log, or an empty text when there is none,
    // so a comparison fails instead of reading past the end.
    auto lastGray = [this] {
        const std::vector<std::string> grays = KitCallsStartingWith(window.m_surface.calls, {"BeginGray"});
        return grays.empty() ? std::string() : grays.back();
    };
    Redraw();
    After(0);
    EXPECT_EQ(lastGray(), "BeginGray 11,0");
    RunFor(510);
    EXPECT_EQ(lastGray(), "BeginGray 11,0") << "not before 600 ms";
    // Five more ticks bring the total from 510 to 660 ms, so the threshold is crossed on the way
    // and a redraw has followed it.
    RunFor(150);
    EXPECT_EQ(lastGray(), "BeginGray 33,3") << "from 600 ms on";
    RunFor(300);
    EXPECT_EQ(lastGray(), "BeginGray 33,3") << "it stays";
    supply->ResetFirstTimeout();
    // The supplier's mark changes along with the reset, and the check asks only that the setting
    // for mark 3 is gone, not which setting mark 2 draws with.
    supplier->mark = 2;
    Redraw();
    EXPECT_NE(lastGray(), "BeginGray 33,3") << "the control's own mark again";
}

TEST_F(StateSupplyControlsTest, TheSecondDelayHidesTheControlUntilItIsReset)
{
    RefPtr<IQuiControl> control = MakeKitControl("state_supply", "s");
    auto* supply = dynamic_cast<IQuiStateSupply*>(control.Get());
    auto* widget = dynamic_cast<CLQStateSupply*>(WidgetFromControl(control.Get()));
    RefPtr<StateRecordingLeaf> leaf = MakeRef<StateRecordingLeaf>();
    widget->SetInnerWidget(leaf.Get());
    // There is no supplier here and no polling, so the second delay alone can hide the control.
    supply->SetPolling(false);
    supply->SetSecondDelay(5);
    Seat(control.Get(), kSupplyRect);
    Redraw();
    After(0);
    RunFor(240);
    EXPECT_TRUE(widget->IsShown()) << "not before 300 ms";
    EXPECT_EQ(leaf->drawn.back().substr(0, 2), "0,");
    // 240 + 120 makes 360 ms, past the 300 ms of five units.
    RunFor(120);
    EXPECT_FALSE(widget->IsShown()) << "hidden from 300 ms";
    EXPECT_EQ(leaf->drawn.back().substr(0, 2), "2,");
    RunFor(300);
    EXPECT_EQ(leaf->drawn.back().substr(0, 2), "2,") << "it stays hidden";
    // The reset shows the control at once: the check that follows needs neither a tick nor a
    // redraw.
    supply->ResetSecondTimeout();
    EXPECT_TRUE(widget->IsShown());
}

// ---- cursor supply ----

TEST_F(StateSupplyControlsTest, TheCursorSupplyGivesItsControlTheHeldCursor)
{
    RefPtr<IQuiControl> button = MakeKitWrapping("button", kSupplyFace, &face);
    RefPtr<IQuiControl> control = MakeKitControl("cursor_supply", "c");
    auto* supply = dynamic_cast<IQuiCursorSupply*>(control.Get());
    EXPECT_EQ(supply->GetCursor(), nullptr);
    supply->SetControl(button.Get());
    CGPCursor cursor;
    cursor.SetStandard(7);
    supply->SetCursor(&cursor);
    cursor.SetStandard(2); // the supply keeps a copy
    ASSERT_NE(supply->GetCursor(), nullptr);
    EXPECT_EQ(supply->GetCursor()->GetStandard(), 7u);
    RefPtr<IQuiControl> face2;
    RefPtr<IQuiControl> other = MakeKitWrapping("button", kSupplyFace, &face2);
    Seat(control.Get(), kSupplyRect);
    // The second button has no supply around it, so it shows that a held cursor stays limited to
    // the supply's own control.
    Seat(other.Get(), kOtherRect);
    Redraw();

    struct Case
    {
        const char* name;
        CGPPoint point;
        std::string cursor;
        bool windowSupplierAsked;
    };
    const Case kCases[] = {
        {"inside: the held cursor", kSupplyInside, "std:7", false},
        {"outside: the window's supplier", kOtherInside, "std:2", true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Both logs are emptied after the redraw and between cases, because the checks read the
        // first cursor set by this click and whether the window's supplier was asked during it.
        supplier.m_asked.clear();
        window.m_cursorLog.clear();
        Click(c.point);
        ASSERT_FALSE(window.m_cursorLog.empty());
        EXPECT_EQ(window.m_cursorLog.front(), c.cursor);
        EXPECT_EQ(!supplier.m_asked.empty(), c.windowSupplierAsked);
        // The supply replaces the supplier in the context only while its own control handles the
        // input. If it were left in place, widgets outside would get the held cursor too.
        EXPECT_EQ(Context()->cursorSupplier, &supplier) << "restored after the input";
    }
    supply->SetCursor(nullptr);
    EXPECT_EQ(supply->GetCursor(), nullptr);
}

// A supplier handed to the supply answers for its control by the key the control asks, and
// holds a reference of the supply's until another takes its place.
TEST_F(StateSupplyControlsTest, TheCursorSupplyAsksAHandedSupplierForItsControl)
{
    RefPtr<IQuiControl> button = MakeKitWrapping("button", kSupplyFace, &face);
    RefPtr<IQuiControl> control = MakeKitControl("cursor_supply", "c");
    auto* supply = dynamic_cast<IQuiCursorSupply*>(control.Get());
    EXPECT_EQ(supply->GetCursorSupplier(), nullptr);
    supply->SetControl(button.Get());
    RecordingCursorSupplier own;
    supply->SetCursorSupplier(&own);
    // One reference is the object's own and one is the supply's. The object is on the stack, so
    // the supply has to give its reference back before the test ends, which SetCursor does below.
    EXPECT_EQ(own.m_count, 2);
    EXPECT_EQ(supply->GetCursorSupplier(), &own);
    EXPECT_EQ(supply->GetCursor(), nullptr) << "no single held cursor";
    Seat(control.Get(), kSupplyRect);
    Redraw();
    supplier.m_asked.clear();
    window.m_cursorLog.clear();
    Click(kSupplyInside);
    ASSERT_FALSE(own.m_asked.empty());
    ASSERT_FALSE(window.m_cursorLog.empty());
    // The recording supplier answers 1 + a + b for the key (a, b, c) it was asked first.
    const std::string& asked = own.m_asked.front();
    // stoi stops at the first character that is not a digit, so it reads a from "a,b,c" and then b
    // from behind the first comma. A key of "0,1,5" would give 0 and 1 and expect "std:2".
    const int a = std::stoi(asked);
    const int b = std::stoi(asked.substr(asked.find(',') + 1));
    EXPECT_EQ(window.m_cursorLog.front(), "std:" + std::to_string(1 + a + b)) << asked;
    EXPECT_TRUE(supplier.m_asked.empty()) << "the window's supplier is not asked inside";
    CGPCursor cursor;
    cursor.SetStandard(7);
    supply->SetCursor(&cursor);
    EXPECT_EQ(own.m_count, 1) << "a held cursor takes the supplier's place";
    // A held cursor is itself served through a supplier, so the getter answers one that is neither
    // null nor the one handed in. That is also why clearing the supplier below clears the cursor.
    ASSERT_NE(supply->GetCursorSupplier(), nullptr);
    EXPECT_NE(supply->GetCursorSupplier(), &own);
    supply->SetCursorSupplier(nullptr);
    EXPECT_EQ(supply->GetCursorSupplier(), nullptr);
    EXPECT_EQ(supply->GetCursor(), nullptr);
}

// ---- empty tip ----

TEST_F(StateSupplyControlsTest, ANewEmptyTipHoldsAContentLayerAndAQuietSupplyOverAShower)
{
    RefPtr<IQuiControl> control = MakeKitControl("empty_tip", "e");
    auto* tip = dynamic_cast<IQuiEmptyTip*>(control.Get());
    auto* layer = dynamic_cast<CLKLayoutLayer*>(WidgetFromControl(control.Get()));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetSeatCount(), 2);
    ASSERT_NE(tip->GetContentSeat(), nullptr);
    EXPECT_EQ(tip->GetContent(), nullptr);
    // The tip control is not seated in the layer directly: the tip seat holds a state supply, and
    // the shower behind that supply decides whether the tip is seen.
    auto* supply = dynamic_cast<CLQStateSupply*>(SeatImplOf(tip->GetTipSeat())->GetWidget());
    ASSERT_NE(supply, nullptr);
    EXPECT_EQ(supply->GetOptions() & kStateSupplyPolling, 0u) << "an empty tip does not poll";
    EXPECT_NE(dynamic_cast<CBlankTipShower*>(supply->GetStateSource()), nullptr);
    EXPECT_EQ(tip->GetTipControl(), nullptr);
    EXPECT_EQ(tip->GetWatchedControl(), nullptr);
    EXPECT_NE(tip->GetArrangeSetting(), nullptr);
    EXPECT_EQ(tip->GetArrangeSetting(), tip->GetArrangeSetting()) << "made once";
    EXPECT_FALSE(tip->GetTipSeatOption());
    tip->SetTipSeatOption(true);
    EXPECT_TRUE(tip->GetTipSeatOption());
    // The option is stored on the tip's node in the layer, so it is checked there as well as
    // through the getter.
    EXPECT_TRUE(dynamic_cast<CWidgetSeatLayerNode*>(SeatImplOf(tip->GetTipSeat()))->GetLayerBit());
}

TEST_F(StateSupplyControlsTest, TheTipShowsOnlyWhileTheWatchedWidgetIsEmpty)
{
    RefPtr<IQuiControl> control = MakeKitControl("empty_tip", "e");
    auto* tip = dynamic_cast<IQuiEmptyTip*>(control.Get());
    RefPtr<IQuiControl> tipFace = MakeKitFace(kSupplyFace);
    tip->SetTipControl(tipFace.Get());
    EXPECT_EQ(tip->GetTipControl(), tipFace.Get());
    Seat(control.Get(), kSupplyRect);
    auto* supply = dynamic_cast<CLQStateSupply*>(SeatImplOf(tip->GetTipSeat())->GetWidget());
    // Redraws on each call, then asks for two things: the face was drawn, and the supply is shown.
    // The draw count alone would not do, since a hidden supply can still draw its inner widget
    // with display 2, as the polling test shows.
    auto shown = [&] {
        const int before = SupplyFaceOf(tipFace.Get())->m_draws;
        Redraw();
        return SupplyFaceOf(tipFace.Get())->m_draws > before && supply->IsShown();
    };
    EXPECT_FALSE(shown()) << "no content and no watched control: hidden";

    RefPtr<IQuiControl> list = MakeKitBox();
    // With no watched control set, the tip looks at its content, here a box without children.
    tip->SetContent(list.Get());
    EXPECT_EQ(tip->GetContent(), list.Get());
    EXPECT_TRUE(shown()) << "an empty list";
    RefPtr<IQuiControl> item = MakeKitFace(kSupplyFace);
    KitBoxOf(list.Get())->InsertChild(WidgetFromControl(item.Get()), false);
    EXPECT_FALSE(shown()) << "one item";

    RefPtr<IQuiControl> watched = MakeKitBox();
    // A watched control goes before the content: the content has an item by now, yet the empty
    // watched box brings the tip back.
    tip->SetWatchedControl(watched.Get());
    EXPECT_EQ(tip->GetWatchedControl(), watched.Get());
    EXPECT_TRUE(shown()) << "the empty watched list";
    tip->SetWatchedControl(nullptr);
    EXPECT_EQ(tip->GetWatchedControl(), nullptr);
    EXPECT_FALSE(shown()) << "the content watched again";
    // Having nothing to watch is not the same as watching something empty; the tip stays hidden.
    tip->SetContent(nullptr);
    EXPECT_FALSE(shown()) << "no widget at all";
}

// ---- state bundle ----

TEST_F(StateSupplyControlsTest, TheStateBundleHasOnePagePerVariantOfItsScheme)
{
    struct Case
    {
        // When false, the control is made with a null list and must behave like scheme 0, with a
        // single page.
        bool argument;
        uint8_t scheme;
        int32_t pages;
    };
    // Most rows give the page count as a plain number, so an error in StyleVariantCount that
    // shifted both sides alike would still show up there.
    const Case kCases[] = {
        {false, 0, 1},
        {true, 0, 1},
        {true, 1, static_cast<int32_t>(StyleVariantCount(1))},
        {true, 5, 3},
        {true, 6, 2},
        {true, 8, 192},
        // The low six bits choose the scheme: 200 is the full scheme with both options.
        {true, 200, static_cast<int32_t>(StyleVariantCount(200))},
        {true, 63, 32},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(int(c.scheme));
        RefPtr<IBDValueList> arguments = KitArguments({KitByte(c.scheme)});
        RefPtr<IQuiControl> control =
            MakeKitControl("state_bundle", "b", c.argument ? arguments.Get() : nullptr);
        auto* bundle = dynamic_cast<IQuiStateBundle*>(control.Get());
        ASSERT_NE(bundle, nullptr);
        // The outputs start at -1, which no row expects, so a QueryPages that wrote no count would
        // fail.
        int32_t count = -1;
        int32_t current = -1;
        bundle->QueryPages(&count, &current);
        EXPECT_EQ(count, c.pages);
        EXPECT_NE(bundle->GetArrangeSetting(), nullptr);
    }
}

TEST_F(StateSupplyControlsTest, EachSetterPutsItsControlOnThePageOfItsRecord)
{
    // Scheme 5 has three pages, as the test above checks; the two setter calls fill pages 1 and 2
    // and leave page 0 empty.
    RefPtr<IBDValueList> enableScheme = KitArguments({KitByte(5)});
    RefPtr<IQuiControl> control = MakeKitControl("state_bundle", "b", enableScheme.Get());
    auto* bundle = dynamic_cast<IQuiStateBundle*>(control.Get());
    RefPtr<IQuiControl> c = MakeKitFace(kSupplyFace, 1);
    RefPtr<IQuiControl> d = MakeKitFace(kSupplyFace, 2);
    IGPWidgetSeat* first = bundle->SetDisabledSelectionControl(true, 0, c.Get());
    IGPWidgetSeat* second = bundle->SetDisabledSelectionControl(false, 0, d.Get());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(bundle->QueryPage(1), c.Get());
    EXPECT_EQ(bundle->QueryPage(2), d.Get());
    WidgetStateRecord state;
    state.mark = 1; // enable state 1: page 0, empty
    EXPECT_EQ(bundle->GetStateControl(&state), nullptr);
    // An empty page still has its seat, so a null control from GetStateControl does not mean that
    // the state has no page.
    EXPECT_NE(bundle->GetStateSeat(&state), nullptr);
    state.mark = 2;
    EXPECT_EQ(bundle->GetStateControl(&state), c.Get());
    EXPECT_EQ(bundle->GetStateSeat(&state), first);
    EXPECT_EQ(bundle->GetStateControl(nullptr), nullptr) << "a null record counts as all 0";
    WidgetStateRecord full;
    // Bytes before styleSheets all become 0xFF, while styleSheets itself keeps its constructed
    // value. The two calls that follow have their results dropped: they only have to get through a
    // record whose fields are far out of range.
    std::memset(static_cast<void*>(&full), 0xFF, offsetof(WidgetStateRecord, styleSheets));
    (void)bundle->GetStateControl(&full);
    (void)bundle->SetStateControl(&full, c.Get());
    EXPECT_EQ(bundle->SetMouseStateControl(1, nullptr), nullptr) << "a null control seats nothing";
}

TEST_F(StateSupplyControlsTest, WithoutSchemeEverySetterFillsTheOnePage)
{
    RefPtr<IQuiControl> control = MakeKitControl("state_bundle", "b");
    auto* bundle = dynamic_cast<IQuiStateBundle*>(control.Get());
    RefPtr<IQuiControl> c = MakeKitFace(kSupplyFace);
    using Setter = IGPWidgetSeat* (*)(IQuiStateBundle*, IQuiControl*);
    // Lambdas without captures convert to plain function pointers, which lets setters with
    // different argument lists stand in one table.
    const Setter kSetters[] = {
        [](IQuiStateBundle* b, IQuiControl* x) { return b->SetMouseStateControl(2, x); },
        [](IQuiStateBundle* b, IQuiControl* x) { return b->SetSelectionControl(1, x); },
        [](IQuiStateBundle* b, IQuiControl* x) { return b->SetFocusControl(1, x); },
        [](IQuiStateBundle* b, IQuiControl* x) { return b->SetMouseClickControl(2, 1, x); },
        [](IQuiStateBundle* b, IQuiControl* x) { return b->SetEnableSelectionControl(0, 1, x); },
        [](IQuiStateBundle* b, IQuiControl* x) { return b->SetInactiveSelectionFocusControl(1, 1, x); },
        [](IQuiStateBundle* b, IQuiControl* x) { return b->SetDisabledSelectionControl(true, 1, x); },
        [](IQuiStateBundle* b, IQuiControl* x) {
            return b->SetInactiveMouseSelectionFocusControl(3, 1, 1, x);
        },
        [](IQuiStateBundle* b, IQuiControl* x) { return b->SetStateControl(nullptr, x); },
    };
    IGPWidgetSeat* page = bundle->GetStateSeat(nullptr);
    for (size_t i = 0; i < std::size(kSetters); ++i) {
        SCOPED_TRACE(i);
        // From the second round on, the control already sits on this page, so a setter must also
        // accept a control that is in place and answer the same seat.
        EXPECT_EQ(kSetters[i](bundle, c.Get()), page);
        EXPECT_EQ(bundle->QueryPage(0), c.Get());
    }
}

// ---- bullets ----

// A marker object that logs the index of each bullet it draws.
class IndexLog final : public CLQRefCountImpl<IndexLog, CLQBulletFormat>
{
public:
    void MeasureBullet(IGPSurface*, IBDPropBag*, int32_t* width, int32_t* height) override
    {
        *width = 8;
        *height = 8;
    }
    void DrawBullet(IGPSurface*, const CGPRect*, IBDPropBag* bag) override
    {
        // The number of a bullet reaches its marker through the property bag, under "index"; this
        // is the value the tests compare.
        indexes.push_back(bag->GetInt("index"));
    }

    std::vector<int32_t> indexes;
    int m_count = 1;
};

class BulletControlsTest : public StateSupplyControlsTest
{
protected:
    // A bullet control, kept by the test.
    IQuiBullet* NewBullet()
    {
        // Bullets are stored in the order they are made, so bullets[0] is the first one. The
        // returned pointer is borrowed from that vector.
        bullets.push_back(MakeKitControl("bullet", ""));
        return dynamic_cast<IQuiBullet*>(bullets.back().Get());
    }
    // A list around a vertical box of the widgets.
    RefPtr<IQuiControl> ListOf(const std::vector<IQuiControl*>& items)
    {
        // The items become children of the box in the order given, and the numbering follows that
        // order. The local reference to the box ends here, so the list must keep its own.
        RefPtr<IQuiControl> list = MakeKitControl("bullet_list", "");
        RefPtr<IQuiControl> box = MakeKitBox();
        for (IQuiControl* item : items)
            KitBoxOf(box.Get())->InsertChild(WidgetFromControl(item), false);
        dynamic_cast<IQuiBulletList*>(list.Get())->SetControl(box.Get());
        return list;
    }
    // Arranges and draws the list outside the window and returns the numbers of that draw only. It
    // works with a null surface because IndexLog never uses one, and it sees bullets only if their
    // list has format as its marker.
    std::vector<int32_t> DrawnIndexes(IQuiControl* list)
    {
        IGPWidgetImpl* widget = WidgetFromControl(list);
        const CGPRect rect(0, 0, 100, 100);
        ArrangeWidget(widget, &rect, 0, nullptr);
        // Emptied right before the draw, so numbers from earlier calls do not mix with the new
        // ones.
        format->indexes.clear();
        WidgetDrawContext context;
        context.clip = rect;
        context.seatRect = rect;
        widget->Draw(nullptr, &context);
        return format->indexes;
    }

    std::vector<RefPtr<IQuiControl>> bullets;
    RefPtr<IndexLog> format = RefPtr<IndexLog>::Adopt(new IndexLog());
};

TEST_F(BulletControlsTest, BulletsAreNumberedFromTheListStartInDrawingOrder)
{
    IQuiBullet* a = NewBullet();
    IQuiBullet* b = NewBullet();
    IQuiBullet* c = NewBullet();
    RefPtr<IQuiControl> list = ListOf({bullets[0].Get(), bullets[1].Get(), bullets[2].Get()});
    auto* bulletList = dynamic_cast<IQuiBulletList*>(list.Get());
    bulletList->SetMarker(format.Get());
    EXPECT_EQ(bulletList->GetMarker(), format.Get());
    bulletList->SetStart(1);
    EXPECT_EQ(DrawnIndexes(list.Get()), (std::vector<int32_t>{1, 2, 3}));
    // A start of its own resets the count from that bullet onwards: b shows 10 and c, which has
    // none, goes on with 11, while a keeps 1.
    b->SetStartIndex(10);
    EXPECT_EQ(b->GetStartIndex(), 10);
    EXPECT_EQ(DrawnIndexes(list.Get()), (std::vector<int32_t>{1, 10, 11}));
    EXPECT_EQ(a->GetType(), 0);
    c->SetType(4);
    EXPECT_EQ(c->GetType(), 4);
    // Giving a bullet a type also raises the option bit that marks the type as its own.
    EXPECT_NE(dynamic_cast<CLQBullet*>(WidgetFromControl(bullets[2].Get()))->GetOptions() & kBulletOwnKind,
              0);
    a->SetMarker(format.Get());
    EXPECT_EQ(a->GetMarker(), format.Get());
    StrangerObject stranger;
    // A valid marker was set just before, so the null read back shows that the foreign object
    // replaced it and was not simply ignored.
    a->SetMarker(&stranger);
    EXPECT_EQ(a->GetMarker(), nullptr) << "an object of another kind counts as none";
}

TEST_F(BulletControlsTest, AListOnABackgroundDrawsItsBulletsInTheWindow)
{
    NewBullet();
    NewBullet();
    RefPtr<IQuiControl> list = ListOf({bullets[0].Get(), bullets[1].Get()});
    dynamic_cast<IQuiBulletList*>(list.Get())->SetMarker(format.Get());
    dynamic_cast<IQuiBulletList*>(list.Get())->SetStart(1);
    RefPtr<IQuiControl> ground = MakeKitControl("background", "g");
    dynamic_cast<IQuiBuddy*>(ground.Get())->SetControl(list.Get());
    Seat(ground.Get(), kSupplyRect);
    Redraw();
    // The log is not cleared here, so the exact match also shows that the window drew each bullet
    // once.
    EXPECT_EQ(format->indexes, (std::vector<int32_t>{1, 2}));
}

TEST_F(BulletControlsTest, AnInnerListNumbersFromItsOwnStart)
{
    NewBullet();
    NewBullet();
    NewBullet();
    RefPtr<IQuiControl> inner = ListOf({bullets[1].Get()});
    dynamic_cast<IQuiBulletList*>(inner.Get())->SetStart(5);
    RefPtr<IQuiControl> outer = ListOf({bullets[0].Get(), inner.Get(), bullets[2].Get()});
    dynamic_cast<IQuiBulletList*>(outer.Get())->SetStart(1);
    dynamic_cast<IQuiBulletList*>(outer.Get())->SetMarker(format.Get());
    dynamic_cast<IQuiBulletList*>(inner.Get())->SetMarker(format.Get());
    // The outer count gives 1 to the first bullet, the inner list starts over at 5, and the outer
    // count then goes on with 2: the inner list neither uses up an outer number nor passes its own
    // count on.
    EXPECT_EQ(DrawnIndexes(outer.Get()), (std::vector<int32_t>{1, 5, 2}));
}

TEST_F(BulletControlsTest, TheListStartRoundTripsAndKeepsTheOption)
{
    RefPtr<IQuiControl> list = MakeKitControl("bullet_list", "l");
    auto* bulletList = dynamic_cast<IQuiBulletList*>(list.Get());
    EXPECT_EQ(bulletList->GetStart(), 0);
    EXPECT_FALSE(bulletList->GetOption());
    struct Case
    {
        bool option;
        int32_t set;
        int32_t read;
    };
    // The start has 31 bits with sign, from -1073741824 to 1073741823, and larger values are
    // clamped to the nearer end. Cutting off the top bit instead would turn INT_MAX into -1 and
    // INT_MIN into 0.
    const Case kCases[] = {
        {false, 5, 5},
        {true, -3, -3},
        {true, 1073741823, 1073741823},
        {false, -1073741824, -1073741824},
        {true, INT_MAX, 1073741823},
        {false, INT_MIN, -1073741824},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.set);
        // The option is set first, so reading it back after SetStart shows that storing a start,
        // negative or clamped, leaves it unchanged.
        bulletList->SetOption(c.option);
        bulletList->SetStart(c.set);
        EXPECT_EQ(bulletList->GetStart(), c.read);
        EXPECT_EQ(bulletList->GetOption(), c.option) << "the option is kept";
    }
    bulletList->SetType(3);
    EXPECT_EQ(bulletList->GetType(), 3);
}

TEST_F(BulletControlsTest, AddItemByNameWrapsOneControl)
{
    RefPtr<IQuiControl> list = MakeKitControl("bullet_list", "l");
    auto* bulletList = dynamic_cast<IQuiBulletList*>(list.Get());
    RefPtr<IQuiControl> item = MakeKitFace(kSupplyFace);
    struct Case
    {
        const char* name;
        RefPtr<IBDValueList> arguments;
        std::string answer;
        IQuiControl* wrapped;
    };
    // The two refused calls come first, while the list is still empty, so the null control read
    // after them proves that nothing was wrapped. "0 0" is the answer of the accepted call.
    const Case kCases[] = {
        {"two arguments", KitArguments({KitObject(item.Get()), KitInt(1)}), "1 0", nullptr},
        {"a text", KitArguments({KitText("x")}), "2 0", nullptr},
        {"a control", KitArguments({KitObject(item.Get())}), "0 0", item.Get()},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KitCall(list.Get(), "AddItem", c.arguments.Get()), c.answer);
        EXPECT_EQ(bulletList->GetControl(), c.wrapped);
    }
    RefPtr<IQuiControl> bullet = MakeKitControl("bullet", "b");
    RefPtr<IBDValueList> one = KitArguments({KitObject(item.Get())});
    // The argument is the same one the list accepts, so the different answer comes from the kind
    // of control and not from the call.
    EXPECT_NE(KitCall(bullet.Get(), "AddItem", one.Get()), "0 0") << "the bullet registers nothing";
}

} // namespace
