/*
 * Exercises a mouser that wraps an edit and compares its input with the lines the recording engine
 * logs. The first fixture calls the input and drag methods directly, under a test top that counts
 * redraw requests. The second seats the mouser in a window, plays a tracking script and looks at
 * the drag lines alone. Both use a rectangle that starts at 10,20, so a window point such as 40,30
 * must be logged as 30,10.
 */
#include "gui/layouts/text/edit/CLQEditMouser.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../TextDoubles.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/support/BehaviourDoubles.h"
#include "gui/layouts/text/edit/CLQEdit.h"
#include "gui/widgets/support/RecordingTextEngine.h"

namespace {

using Edit = CLQEdit<RecordingTextEngine>;
using Mouser = CLQEditMouser<RecordingTextEngine>;

class CLQEditMouserTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        edit = RefPtr<Edit>::Adopt(new Edit(nullptr, 1));
        mouser = RefPtr<Mouser>::Adopt(new Mouser(edit.Get(), 1));
        top->Adopt(mouser.Get());
        engine = edit->GetTexter();
        // Drops whatever building and adopting logged, so a test sees only the lines it causes.
        engine->m_log.clear();
    }
    static CWidgetInputEvent Press(uint8_t button)
    {
        CWidgetInputEvent event(2, 0, button, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0);
        // The engine's points are measured from the corner 10,20: 15,25 in the event becomes 5,5.
        event.rect = CGPRect(10, 20, 110, 60);
        return event;
    }

    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<Edit> edit;
    RefPtr<Mouser> mouser;
    RecordingTextEngine* engine = nullptr;
};

TEST_F(CLQEditMouserTest, EngineInputReachesTheEditInItsCoordinates)
{
    struct Case
    {
        const char* name;
        CGPPoint point;
        bool redraws;
        const char* logged;
    };
    // The last row guards the subtraction: INT_MIN - 10 would overflow and has to stay at INT_MIN,
    // while INT_MAX - 20 fits and gives 2147483627.
    const Case kCases[] = {
        {"inside", {15, 25}, false, "pointer 5,5"},
        {"with a redraw", {40, 30}, true, "pointer 30,10"},
        {"far left and low", {INT_MIN, INT_MAX}, false, "pointer -2147483648,2147483627"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        top->m_reached.clear();
        engine->m_redraws = c.redraws;
        CWidgetInputEvent event = Press(Mouser::kEngineButton);
        EXPECT_TRUE(mouser->OnMouse(&c.point, nullptr, &event));
        EXPECT_EQ(engine->m_log.back(), c.logged);
        EXPECT_EQ(CountRequests(*top, kRequestRedraw), c.redraws ? 1 : 0);
    }
    EXPECT_EQ(mouser->GetEdit(), edit.Get());
}

// Button 1, a null point and a null event must not become pointer input. The return values are
// left unchecked, and rfind at position 0 asks whether a line starts with the word.
TEST_F(CLQEditMouserTest, OtherInputIsTheMousersOwn)
{
    CWidgetInputEvent event = Press(1);
    const CGPPoint point(15, 25);
    mouser->OnMouse(&point, nullptr, &event);
    mouser->OnMouse(nullptr, nullptr, &event);
    mouser->OnMouse(&point, nullptr, nullptr);
    for (const std::string& line : engine->m_log)
        EXPECT_NE(line.rfind("pointer", 0), 0u) << "not the engine's pointer input: " << line;
}

TEST_F(CLQEditMouserTest, MarginsAreTheEdits)
{
    mouser->SetMargins(1, 2, 3, 4);
    // Zeros differ from each expected margin, so a getter that wrote nothing would fail.
    int8_t margins[4] = {0, 0, 0, 0};
    edit->GetMargins(margins);
    // Widened to int so that a mismatch prints as numbers, not characters.
    EXPECT_EQ(std::vector<int>(margins, margins + 4), (std::vector<int>{1, 2, 3, 4}));
}

// Calls the steps by hand in the order of a drag. The log must hold exactly three lines, so End
// and OnDragEnd together may leave only one drag end. With redraws on, the three lines bring three
// requests.
TEST_F(CLQEditMouserTest, SelectionDragsGoToTheEngine)
{
    for (bool redraws : {false, true}) {
        SCOPED_TRACE(redraws);
        engine->m_log.clear();
        engine->m_redraws = redraws;
        top->m_reached.clear();
        const CGPPoint start(3, 4);
        const CGPPoint moved(9, 8);
        EXPECT_TRUE(mouser->Begin(nullptr, start, 0, 0));
        EXPECT_FALSE(mouser->Move(nullptr, start, moved, start, 0, 0)) << "the drag goes on";
        mouser->End(nullptr, moved, moved, start, 0, 0);
        EXPECT_FALSE(mouser->OnDragEnd(nullptr, start, moved, start, nullptr));
        EXPECT_EQ(engine->m_log,
                  (std::vector<std::string>{"drag start 3,4 3,4", "drag move 3,4 9,8", "drag end 3,4 9,8"}));
        EXPECT_EQ(CountRequests(*top, kRequestRedraw), redraws ? 3 : 0);
    }
}

// With a null edit, Begin still returns true, while OnMouse and SetMargins are only required to
// return.
TEST_F(CLQEditMouserTest, WithoutAnEditNothingReachesAnEngine)
{
    RefPtr<Mouser> empty = RefPtr<Mouser>::Adopt(new Mouser(nullptr, 1));
    CWidgetInputEvent event = Press(Mouser::kEngineButton);
    const CGPPoint point(1, 1);
    empty->OnMouse(&point, nullptr, &event);
    EXPECT_TRUE(empty->Begin(nullptr, point, 0, 0));
    empty->SetMargins(1, 1, 1, 1);
    EXPECT_EQ(empty->GetEdit(), nullptr);
}

// In a window a left press is the edit's: the window's tracking drives the selection steps,
// whose points reach the engine in the edit's coordinates as pointer input's do.
class CLQEditMouserPressTest : public BehaviourRootTest
{
protected:
    void SetUp() override
    {
        BehaviourRootTest::SetUp();
        edit = RefPtr<Edit>::Adopt(new Edit(nullptr, 1));
        mouser = RefPtr<Mouser>::Adopt(new Mouser(edit.Get(), 1));
        Seat(mouser.Get(), CGPRect(10, 20, 110, 60));
        Start();
    }
    std::vector<std::string> Drags() const
    {
        std::vector<std::string> drags;
        for (const std::string& line : edit->GetTexter()->m_log)
            if (line.rfind("drag", 0) == 0)
                drags.push_back(line);
        return drags;
    }

    RefPtr<Edit> edit;
    RefPtr<Mouser> mouser;
};

TEST_F(CLQEditMouserPressTest, ALeftPressDrivesTheSelectionStepsInTheEditsCoordinates)
{
    struct Case
    {
        const char* name;
        std::vector<TrackStep> script;
        std::vector<std::string> drags;
    };
    // The press at 40,30 is logged as 30,10. An end at 90,35 gives 80,15, and an end at 0,30 lies
    // left of the edit and isn't clamped, giving -10,10.
    const Case kCases[] = {
        {"a click", {TrackEnd(40, 30)}, {"drag start 30,10 30,10", "drag end 30,10 30,10"}},
        {"a drag to the right",
         {TrackMove(70, 35), TrackEnd(90, 35)},
         {"drag start 30,10 30,10", "drag move 30,10 60,15", "drag end 30,10 80,15"}},
        {"a drag out to the left", {TrackEnd(0, 30)}, {"drag start 30,10 30,10", "drag end 30,10 -10,10"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        edit->GetTexter()->m_log.clear();
        // Set before the press, whose tracking takes its steps from the script.
        window.m_script = c.script;
        Press(CGPPoint(40, 30));
        Release(c.script.back().point);
        EXPECT_EQ(Drags(), c.drags);
    }
}

} // namespace
