/*
 * Checks the focuser, a wrapper that gives its inner widget a focus state, and the sash that keeps
 * track of which focuser holds it. Focus arrives by a press, a double click, a key or a direct
 * request. Each gain takes a stamp from a counter shared by all focusers, and the sash compares
 * stamps to find the newest. Suppression hides a held focus without clearing it. The remaining
 * tests follow the visible focus into drawing, key and text input, and the arrange passes.
 */
#include "gui/layouts/focus/CLQFocuser.h"

#include <gtest/gtest.h>

#include "GP/PainterContext.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/behaviours/CLQButton.h"
#include "gui/layouts/focus/FocusDoubles.h"
#include "gui/painting/lookup/CLQPainterImpl.h"
#include "gui/painting/painters/CLQFocuserPainterDefault.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"
#include "gui/widgets/support/TestPieces.h"
#include "gui/widgets/temporaries/FocusStamp.h"

namespace {

// A "focuser" painter that records each draw's rectangle and the focus byte it saw.
class MarkSpyPainter final : public CLQPainterImpl<IGPPainter>
{
public:
    MarkSpyPainter() : CLQPainterImpl("focuser", "focuser") {}

    void Draw(IGPSurface*, const CGPRect* rect, PainterContext* context) override
    {
        // Copies the focus byte during the draw, because the focuser puts the old value back
        // afterwards and a later look would miss it.
        rects.push_back(*rect);
        focusBytes.push_back(context->state->focus);
    }

    std::vector<CGPRect> rects;
    std::vector<uint8_t> focusBytes;
};

// A parent that records the notices that reach it.
class NoticeParent final : public TestContainer
{
public:
    // Does not call the base, so notices end here and the codes show exactly what the focuser let
    // through.
    void NotifyParent(uint32_t code, void*, void*, uintptr_t) override { codes.push_back(code); }
    std::vector<uint32_t> codes;

private:
    ~NoticeParent() override = default;
};

class CLQFocuserTest : public SashRootTest
{
protected:
    void TearDown() override
    {
        // The counter is static and outlives each test. Without the reset, the stamps of one test
        // would depend on those taken before it.
        CLQFocuser::SetFocusCounter(0);
        SashRootTest::TearDown();
    }
};

TEST_F(CLQFocuserTest, APressOnTheSecondFocuserTakesTheFocusFromTheFirst)
{
    RefPtr<CLQFocuser> first = AddFocuser(content.Get(), "first", CGPRect(10, 10, 60, 30));
    RefPtr<CLQFocuser> second = AddFocuser(content.Get(), "second", CGPRect(10, 40, 60, 60));
    Start();

    Press(CGPPoint(20, 20));
    // Code 26 is heard when a focuser gains the focus and 27 when it loses it.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"first:26"}));
    EXPECT_EQ(sash->GetFocused(), first.Get());
    heard.m_heard.clear();

    Press(CGPPoint(20, 50));
    // On a press the old holder is told of its loss before the new one hears of its gain. The key
    // path tested further down tells them in the opposite order.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"first:27", "second:26"}));
    EXPECT_FALSE(first->IsFocused());
    EXPECT_TRUE(second->IsFocused());
    EXPECT_EQ(sash->GetFocused(), second.Get());
    EXPECT_EQ(LeafOf(first.Get())->m_focusChanges, (std::vector<bool>{true, false}));
    EXPECT_EQ(LeafOf(second.Get())->m_focusChanges, (std::vector<bool>{true}));
    // The press went on to the pressed focuser's leaf with the sash's slot.
    EXPECT_NE(LeafOf(second.Get())->m_lastSlot, nullptr);

    // Pressing the focused one again changes nothing.
    heard.m_heard.clear();
    Press(CGPPoint(20, 50));
    EXPECT_TRUE(heard.m_heard.empty());
}

TEST_F(CLQFocuserTest, WithoutFocusOnPressOnlyADoubleClickFocuses)
{
    RefPtr<CLQFocuser> first = AddFocuser(content.Get(), "first", CGPRect(10, 10, 60, 30));
    RefPtr<QuietLeaf> face = MakeRef<QuietLeaf>(&log, "face");
    RefPtr<CLQButton> button = MakeRef<CLQButton>(face.Get(), 1u);
    RefPtr<CLQFocuser> holder = MakeRef<CLQFocuser>(button.Get(), 1u);
    // With this off, a single press is blocked altogether: it neither focuses nor reaches the
    // button inside.
    holder->SetFocusOnPress(false);
    content->Add(holder.Get(), CGPRect(10, 40, 60, 60));
    HearingEventer buttonHeard;
    face->AddEventer(&buttonHeard, 0, false);
    Start();
    Press(CGPPoint(20, 20));
    ASSERT_EQ(sash->GetFocused(), first.Get());

    // The script has a track ending ready in case the button starts to track the pointer. The
    // track count of 0 below shows that it never did.
    window.m_script = {TrackEnd(20, 50)};
    Press(CGPPoint(20, 50));
    EXPECT_TRUE(buttonHeard.m_heard.empty()) << "the button took a blocked press";
    EXPECT_EQ(window.m_tracks, 0);
    EXPECT_TRUE(first->IsFocused());
    EXPECT_FALSE(holder->IsFocused());
    EXPECT_EQ(sash->GetFocused(), first.Get());

    // The second argument makes this a double click, which focuses even with focus on press turned
    // off.
    Press(CGPPoint(20, 50), 2);
    EXPECT_FALSE(first->IsFocused());
    EXPECT_TRUE(holder->IsFocused());
    EXPECT_EQ(sash->GetFocused(), holder.Get());
    face->RemoveEventer(&buttonHeard);
}

TEST_F(CLQFocuserTest, StampsIncreaseAndWrapToOneAfterTheLast)
{
    // Taking a stamp steps the counter and answers the new value, so the first is the maximum less
    // 1. After the maximum comes 1 and not 0, since 0 is the stamp of a focuser without focus.
    CLQFocuser::SetFocusCounter(kFocusStampMax - 2);
    std::vector<uint32_t> stamps;
    for (int i = 0; i < 4; ++i)
        stamps.push_back(CLQFocuser::TakeFocusStamp());
    EXPECT_EQ(stamps, (std::vector<uint32_t>{kFocusStampMax - 1, kFocusStampMax, 1, 2}));
}

TEST_F(CLQFocuserTest, AStampTakenAfterTheWrapCountsAsNewerInTheSash)
{
    RefPtr<CLQFocuser> early = AddFocuser(content.Get(), "early", CGPRect(10, 10, 60, 30));
    RefPtr<CLQFocuser> late = AddFocuser(content.Get(), "late", CGPRect(10, 40, 60, 60));
    Start();
    // Gives early a stamp just below the maximum, so that the next one, taken after the reset to
    // 0, is a much smaller number.
    CLQFocuser::SetFocusCounter(kFocusStampMax - 2);
    early->RequestFocus(true);
    ASSERT_EQ(early->GetFocusStamp(), kFocusStampMax - 1);
    ASSERT_EQ(sash->GetFocused(), early.Get());
    CLQFocuser::SetFocusCounter(0);
    late->RequestFocus(true);
    EXPECT_EQ(late->GetFocusStamp(), 1u);
    // Stamps are not compared as plain numbers: 1 counts as newer than the maximum less 1, because
    // it comes shortly after it across the wrap.
    EXPECT_TRUE(IsFocusStampNewer(1, kFocusStampMax - 1));
    EXPECT_EQ(sash->GetFocused(), late.Get());
    EXPECT_FALSE(early->IsFocused()) << "the older focuser keeps its focus bit";

    // A focuser whose stamp is older than the focused one's is not taken.
    late->SetSuppressed(true);
    early->SetFocused(true);
    early->SetSuppressed(true);
    // Lifting the suppression takes a fresh stamp, here the maximum less 2. Across the wrap that
    // is older than the 1 held by late, so the sash keeps late.
    CLQFocuser::SetFocusCounter(kFocusStampMax - 3);
    early->SetSuppressed(false);
    EXPECT_EQ(early->GetFocusStamp(), kFocusStampMax - 2);
    EXPECT_EQ(sash->GetFocused(), late.Get());
}

TEST_F(CLQFocuserTest, TheMarkIsDrawnOnlyForAVisibleFocusWithTheMarkBit)
{
    struct Case
    {
        const char* name;
        bool focused;
        bool suppressed;
        bool mark;
        CGPRect innerRect;
        bool drawn;
        CGPRect expected;
    };
    // Without an inner rectangle the seat is moved by the origin: (10,20)-(50,40) plus (5,5) gives
    // (15,25)-(55,45). A rectangle from the inner widget is used as it stands, with no origin
    // added.
    const Case cases[] = {
        {"mark bit clear", true, false, false, CGPRect(), false, CGPRect()},
        {"not focused", false, false, true, CGPRect(), false, CGPRect()},
        {"suppressed", true, true, true, CGPRect(), false, CGPRect()},
        {"the widget rectangle", true, false, true, CGPRect(), true, CGPRect(15, 25, 55, 45)},
        {"the inner widget's rectangle", true, false, true, CGPRect(20, 30, 40, 40), true,
         CGPRect(20, 30, 40, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<FocusLeaf> leaf = MakeRef<FocusLeaf>(&log, "leaf");
        leaf->m_focusRect = c.innerRect;
        RefPtr<CLQFocuser> focuser = MakeRef<CLQFocuser>(leaf.Get(), 1u);
        MarkSpyPainter painter;
        LoggingProvider provider;
        provider.answer = &painter;
        focuser->SetFirstProvider(&provider);
        focuser->SetDrawMark(c.mark);
        focuser->SetFocused(c.focused);
        focuser->SetSuppressed(c.suppressed);
        WidgetDrawContext context;
        context.seatRect = CGPRect(10, 20, 50, 40);
        context.origin = CGPPoint(5, 5);
        context.flag = 0;
        EXPECT_TRUE(focuser->Draw(&window.m_surface, &context));
        ASSERT_EQ(leaf->m_drawStates.size(), 1u);
        // The inner widget sees the visible focus whether or not the mark bit is set: in the first
        // case the byte is 1 although no mark is drawn.
        EXPECT_EQ(leaf->m_drawStates[0].focus, c.focused && !c.suppressed ? 1 : 0);
        ASSERT_EQ(painter.rects.size(), c.drawn ? 1u : 0u);
        if (c.drawn) {
            EXPECT_EQ(RectText(painter.rects[0]), RectText(c.expected));
            EXPECT_EQ(painter.focusBytes[0], 1);
        }
        EXPECT_EQ(context.state.focus, 0) << "the focus byte is put back";
        EXPECT_EQ(context.flag, 1);
        // The rectangle is empty again after the draw, even in the case where the inner widget
        // supplied one.
        EXPECT_TRUE(context.focusRect.IsEmpty());
        // The provider and painter are declared after the focuser and so are destroyed before it.
        // The focuser has to let go of them first.
        focuser->SetFirstProvider(nullptr);
    }
}

TEST_F(CLQFocuserTest, TheDefaultPainterOutlinesTheFocusedSeatInTheWindowDraw)
{
    RefPtr<CLQFocuser> first = AddFocuser(content.Get(), "first", CGPRect(10, 10, 60, 30));
    RefPtr<CLQFocuser> second = AddFocuser(content.Get(), "second", CGPRect(10, 40, 60, 60));
    CLQFocuserPainterDefault painter;
    for (const RefPtr<CLQFocuser>& focuser : {first, second}) {
        focuser->SetFirstProvider(&painter);
        focuser->SetDrawMark(true);
    }
    Start();
    Press(CGPPoint(20, 50));
    const CGPRect area(0, 0, 300, 200);
    // Forgets the calls made by starting and pressing, so that only the window draw below is
    // examined.
    window.m_surface.calls.clear();
    root->Draw(&window.m_surface, &area);
    std::vector<std::string> outlines;
    for (const std::string& call : window.m_surface.calls) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (call.rfind("DrawRect", 0) == 0)
            outlines.push_back(call);
    }
    // Both focusers have the mark bit and the painter, but only the pressed one is outlined. Its
    // seat (10,40)-(60,60) is drawn 5 further in on each side.
    EXPECT_EQ(outlines, (std::vector<std::string>{"DrawRect 15,45,55,55,pen(3,1,0,FF808080)"}));
    for (const RefPtr<CLQFocuser>& focuser : {first, second})
        focuser->SetFirstProvider(nullptr);
}

TEST_F(CLQFocuserTest, WithoutAnInnerWidgetNothingIsDrawn)
{
    RefPtr<CLQFocuser> focuser = MakeRef<CLQFocuser>(nullptr, 1u);
    MarkSpyPainter painter;
    LoggingProvider provider;
    provider.answer = &painter;
    focuser->SetFirstProvider(&provider);
    focuser->SetDrawMark(true);
    focuser->SetFocused(true);
    WidgetDrawContext context;
    // A missing inner widget makes Draw answer false before the painter is used, although focus
    // and mark are both set. The null context below gets the same answer.
    EXPECT_FALSE(focuser->Draw(&window.m_surface, &context));
    EXPECT_TRUE(painter.rects.empty());
    EXPECT_FALSE(focuser->Draw(&window.m_surface, nullptr));
    focuser->SetFirstProvider(nullptr);
}

TEST_F(CLQFocuserTest, AKeyFromTheKeyHandlersTakesTheFocusAndOthersGoInsideOnlyWhileFocused)
{
    struct Case
    {
        const char* name;
        bool focusedBefore;
        uint8_t dispatch;
        uint32_t state;
        bool leafHandles;
        bool handled;
        bool focusedAfter;
        size_t leafKeys;
    };
    // With dispatch 1 a key-down takes the focus and counts as handled, but the inner widget does
    // not see it. A key-up under dispatch 1 is treated like an ordinary key: it goes inside if the
    // focuser is focused, and the answer is then the inner widget's own.
    const Case cases[] = {
        {"key-down while the handlers ask", false, 1, 1, false, true, true, 0},
        {"key-up while the handlers ask, focused", true, 1, 2, false, false, true, 1},
        {"key-up while the handlers ask, not focused", false, 1, 2, true, false, false, 0},
        {"plain key-down, focused, not handled inside", true, 0, 1, false, false, true, 1},
        {"plain key-down, focused, handled inside", true, 0, 1, true, true, true, 1},
        {"plain key-down, not focused", false, 0, 1, true, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<FocusLeaf> leaf = MakeRef<FocusLeaf>(&log, "leaf");
        leaf->m_handlesKey = c.leafHandles;
        RefPtr<CLQFocuser> focuser = MakeRef<CLQFocuser>(leaf.Get(), 1u);
        if (c.focusedBefore)
            focuser->SetFocused(true);
        // The record carries no window or context, so these cases cover the focuser on its own,
        // without a sash.
        CWidgetKeyEvent record(nullptr, 1, nullptr, nullptr);
        record.dispatch = c.dispatch;
        EXPECT_EQ(focuser->OnKey('K', 0x10, c.state, &record), c.handled);
        EXPECT_EQ(focuser->IsFocused(), c.focusedAfter);
        // A stamp other than 0 goes together with the focus bit, whether the focus was set
        // beforehand or taken by the key.
        EXPECT_EQ(focuser->GetFocusStamp() != 0, c.focusedAfter);
        EXPECT_EQ(leaf->m_dispatchSeen.size(), c.leafKeys);
        // The inner widget hears of the focus once at most, and the key-downs and key-ups
        // themselves add no further notice.
        EXPECT_EQ(leaf->m_focusChanges, c.focusedAfter ? std::vector<bool>{true} : std::vector<bool>{});
    }
}

TEST_F(CLQFocuserTest, TypedTextGoesInsideOnlyWhileTheFocusIsHeld)
{
    struct Case
    {
        const char* name;
        bool focused;
        bool suppressed;
        bool taken;
    };
    const Case cases[] = {
        {"focused", true, false, true},
        {"not focused", false, false, false},
        {"focused but suppressed", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A log for each case holds the typed text alone, so the whole log can be compared with
        // one line or with none.
        RootLog typed;
        RefPtr<FocusLeaf> leaf = MakeRef<FocusLeaf>(&typed, "leaf");
        RefPtr<CLQFocuser> focuser = MakeRef<CLQFocuser>(leaf.Get(), 1u);
        focuser->SetFocused(c.focused);
        // Suppression is set after the focus, so the third case has the focus bit but must still
        // keep text out.
        focuser->SetSuppressed(c.suppressed);
        CWidgetKeyEvent record(nullptr, 1, nullptr, nullptr);
        EXPECT_EQ(focuser->OnChar("x", &record), c.taken);
        EXPECT_EQ(typed, c.taken ? RootLog{"leaf.text:x"} : RootLog{});
    }
}

TEST_F(CLQFocuserTest, AFocusTakenThroughTheKeyHandlersIsToldAndHandedToTheSash)
{
    RefPtr<CLQFocuser> first = AddFocuser(content.Get(), "first", CGPRect(10, 10, 60, 30));
    RefPtr<CLQFocuser> second = AddFocuser(content.Get(), "second", CGPRect(10, 40, 60, 60));
    Start();
    Press(CGPPoint(20, 20));
    heard.m_heard.clear();
    // Unlike the records of the unseated cases above, this one carries the window context of the
    // root, and the sash takes part in the change.
    CWidgetKeyEvent record(nullptr, 1, root->GetWindowContext(), nullptr);
    record.dispatch = 1;
    EXPECT_TRUE(second->OnKey('S', 0x10, 1, &record));
    // The focuser that takes the key announces its gain first, and the loss of the old holder
    // follows.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"second:26", "first:27"}));
    EXPECT_EQ(sash->GetFocused(), second.Get());
    EXPECT_FALSE(first->IsFocused());

    // Asking again changes nothing; giving the focus up is told too.
    heard.m_heard.clear();
    // A repeated request raises no event, so a caller may ask without first checking who has the
    // focus.
    second->RequestFocus(true);
    EXPECT_TRUE(heard.m_heard.empty());
    second->RequestFocus(false);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"second:27"}));
}

TEST_F(CLQFocuserTest, SuppressionKeyAndGroupSettings)
{
    RefPtr<FocusLeaf> leaf = MakeRef<FocusLeaf>(&log, "leaf");
    // This focuser is built by hand and not by AddFocuser, so the test itself stores the leaf and
    // subscribes to it.
    leaves.push_back(leaf);
    leaf->AddEventer(&heard, 0, false);
    RefPtr<RecordingFocuser> focuser = MakeRef<RecordingFocuser>(leaf.Get());
    content->Add(focuser.Get(), CGPRect(10, 10, 60, 30));
    EXPECT_EQ(focuser->GetFocusWord(), kFocuserFocusOnPress);
    // A new focuser has key 255 and group 0, and focus on press is the only bit set in its focus
    // word.
    EXPECT_EQ(focuser->GetKey(), 255);
    EXPECT_EQ(focuser->GetGroup(), 0u);
    Start();

    focuser->SetSuppressed(true);
    // Suppression stops the press from focusing, but not from going inside. A focuser with focus
    // on press turned off blocks it instead.
    Press(CGPPoint(20, 20));
    EXPECT_FALSE(focuser->IsFocused());
    EXPECT_EQ(leaf->m_sashMarks.size(), 1u) << "the press reaches the inner widget";
    EXPECT_TRUE(heard.m_heard.empty());

    focuser->SetFocused(true);
    const uint32_t stamp = focuser->GetFocusStamp();
    // The focus was set while suppressed, so the focuser keeps it but the sash reports nobody.
    // Lifting the suppression takes a new stamp, and the sash then picks the focuser up.
    EXPECT_EQ(sash->GetFocused(), nullptr);
    focuser->SetSuppressed(false);
    EXPECT_NE(focuser->GetFocusStamp(), stamp);
    EXPECT_EQ(sash->GetFocused(), focuser.Get());

    focuser->SetKey(3);
    // Setting the same key again is no change, so just one entry is recorded.
    focuser->SetKey(3);
    EXPECT_EQ(focuser->m_keyChanges, (std::vector<std::string>{"255->3"}));
    EXPECT_TRUE(sash->IsDirty());
    focuser->SetGroup(0x123456);
    EXPECT_EQ(focuser->GetGroup(), 0x123456u);
    EXPECT_EQ(focuser->GetKey(), 3);
    // A group keeps its low 24 bits, so 0xFFFFFFFF is stored as 0xFFFFFF. The bits cut off must
    // not spill into the key, which is still 3.
    focuser->SetGroup(0xFFFFFFFF);
    EXPECT_EQ(focuser->GetGroup(), 0xFFFFFFu);
    EXPECT_EQ(focuser->GetKey(), 3);
}

TEST_F(CLQFocuserTest, TheFocusQueryAndThePassesShowTheVisibleFocus)
{
    struct Case
    {
        const char* name;
        bool focused;
        bool suppressed;
        uint8_t visible;
    };
    const Case cases[] = {
        {"focused", true, false, 1},
        {"suppressed", true, true, 0},
        {"not focused", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<NoticeParent> parent = MakeRef<NoticeParent>();
        RefPtr<FocusLeaf> leaf = MakeRef<FocusLeaf>(&log, "leaf");
        RefPtr<CLQFocuser> focuser = MakeRef<CLQFocuser>(leaf.Get(), 1u);
        parent->Adopt(focuser.Get());
        focuser->SetFocused(c.focused);
        focuser->SetSuppressed(c.suppressed);
        WidgetStateRecord state;
        // The value 7 is neither possible answer, so reading back 0 or 1 proves that the focuser
        // wrote the byte.
        state.focus = 7;
        // Two notices are sent in one code. The focuser answers 0x04 itself by filling in the
        // focus and passes only 0x20 up to the parent.
        focuser->NotifyParent(0x04 | 0x20, &state, nullptr, 0);
        EXPECT_EQ(state.focus, c.visible);
        EXPECT_EQ(parent->codes, (std::vector<uint32_t>{0x20}));

        WidgetStateRecord passState;
        // A value that the focuser never sets by itself, so finding 9 after the passes shows that
        // the earlier byte came back.
        passState.focus = 9;
        ArrangeContext context;
        context.state = &passState;
        focuser->DoHorzArrange(&context, nullptr);
        focuser->DoVertArrange(&context, nullptr);
        EXPECT_EQ(passState.focus, 9) << "restored after the pass";
        const std::string seen = std::to_string(c.visible) + "/0";
        // Two equal entries, one for the horizontal and one for the vertical pass, show that the
        // inner widget saw the visible focus in both.
        EXPECT_EQ(leaf->m_passStates, (std::vector<std::string>{seen, seen}));
        // Undoes the Adopt above while the parent and the focuser are both alive.
        parent->Drop(focuser.Get());
    }
}

} // namespace
