/*
 * Checks that a changer turns its flip to the next page on a click or the Enter key, and that a
 * page change reaches subscribers as one event with code 2. The fixture seats a changer over three
 * pages and records events both on the changer and on the container above it. A test calls Make,
 * then Start to bring up the window, and then clicks or presses a key. Tests that leave out Start
 * drive the changer directly through OnAction.
 */
#include "gui/layouts/changer/CLQChanger.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/flip/CLKLayoutFlip.h"
#include "gui/layouts/support/BehaviourDoubles.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"

namespace {

const CGPRect kChangerSeat{10, 10, 50, 30};
inline constexpr uint32_t kChangerKeyEnter = 0x7F00000D;

// A changer over three quiet pages seated in a window root; subscribers on the changer and
// on the container above it.
class CLQChangerTest : public BehaviourRootTest
{
protected:
    // The bind argument decides whether the changer's action turns its flip; without it a click
    // leaves the page as it is.
    void Make(bool bind)
    {
        changer = MakeRef<CLQChanger>(bind, 1u);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(changer->GetFlip(), nullptr);
        for (const char* name : {"a", "b", "c"}) {
            // The pages are kept so that a test can compare an event's sender with the page it
            // expects.
            pages.push_back(MakeRef<QuietLeaf>(&log, name));
            (void)changer->GetFlip()->InsertChild(pages.back().Get(), false);
        }
        changer->AddEventer(&heard, 0, false);
        top->AddEventer(&above, 0, false);
        Seat(changer.Get(), kChangerSeat);
    }
    void TearDown() override
    {
        if (changer) {
            // The subscribers are members of the fixture, so they are taken off here, before the
            // base class tears down its widgets.
            changer->RemoveEventer(&heard);
            top->RemoveEventer(&above);
        }
        BehaviourRootTest::TearDown();
    }
    void Click()
    {
        // The end of the mouse tracking is scripted before the press that starts it. The point
        // (20, 20) lies inside the seat from (10, 10) to (50, 30).
        window.m_script = {TrackEnd(20, 20)};
        Press(CGPPoint(20, 20));
    }
    // The codes among 2, 17 and 18 the subscriber heard.
    static std::vector<uint32_t> PageCodes(const HearingEventer& eventer)
    {
        std::vector<uint32_t> codes;
        for (uint32_t code : eventer.Codes()) {
            if (code == 2 || code == 17 || code == 18)
                codes.push_back(code);
        }
        return codes;
    }

    RefPtr<CLQChanger> changer;
    std::vector<RefPtr<QuietLeaf>> pages;
    HearingEventer heard;
    HearingEventer above;
};

TEST_F(CLQChangerTest, EachClickShowsTheNextPageAndRaisesOneClickEvent)
{
    Make(true);
    Start();
    EXPECT_EQ(changer->GetInnerWidget(), changer->GetFlip());
    // Four clicks over three pages, so the third goes from page 2 back to 0 and the fourth shows
    // that turning goes on after that.
    const int32_t expected[] = {1, 2, 0, 1};
    for (int32_t index : expected) {
        SCOPED_TRACE("to page " + std::to_string(index));
        // Read before the click, because the event names the page being left and the index has
        // moved on by the time it is checked.
        const int32_t before = changer->GetFlip()->GetIndex();
        heard.m_heard.clear();
        above.m_heard.clear();
        Click();
        EXPECT_EQ(changer->GetFlip()->GetIndex(), index);
        EXPECT_EQ(heard.Codes(), (std::vector<uint32_t>{1, 6, 2, 3}));
        // The filter would also let codes 17 and 18 through, so this shows that neither of them
        // reaches the container above.
        EXPECT_EQ(PageCodes(above), (std::vector<uint32_t>{2}));
        for (const HeardEvent& event : heard.m_heard) {
            if (event.code != 2)
                continue;
            // The flip's sender (the page shown before) and no bag.
            EXPECT_EQ(event.sender, static_cast<IGPWidget2*>(pages[static_cast<size_t>(before)].Get()));
            EXPECT_FALSE(event.bag);
        }
    }
}

TEST_F(CLQChangerTest, TheEnterKeyAlsoRaisesOneClickEventPerPageChange)
{
    Make(true);
    Start();
    CWidgetKeyEvent record(&window, 1, Context(), root.Get());
    EXPECT_TRUE(changer->OnKey(kChangerKeyEnter, 0, 1, &record)); // a key-down: state 1
    EXPECT_EQ(changer->GetFlip()->GetIndex(), 1);
    EXPECT_EQ(PageCodes(heard), (std::vector<uint32_t>{2}));
    EXPECT_EQ(PageCodes(above), (std::vector<uint32_t>{2}));
}

TEST_F(CLQChangerTest, WithoutBindingAClickChangesNothingAndRaisesNoClick)
{
    Make(false);
    Start();
    Click();
    EXPECT_EQ(changer->GetFlip()->GetIndex(), 0);
    // The codes of a bound click without the 2: the press itself is still reported, only the page
    // change is missing.
    EXPECT_EQ(heard.Codes(), (std::vector<uint32_t>{1, 6, 3}));
    EXPECT_TRUE(PageCodes(above).empty());
}

TEST_F(CLQChangerTest, APageChangeByCodeIsAClickEventToo)
{
    Make(true);
    Start();
    (void)changer->GetFlip()->SetCurrent(2, true);
    EXPECT_EQ(PageCodes(heard), (std::vector<uint32_t>{2}));
    // Without notice the flip raises only its page-changing event, which stops here.
    heard.m_heard.clear();
    (void)changer->GetFlip()->SetCurrent(0, false);
    EXPECT_EQ(PageCodes(heard), (std::vector<uint32_t>{}));
    // The same page: nothing.
    heard.m_heard.clear();
    (void)changer->GetFlip()->SetCurrent(0, true);
    // Reads the whole record instead of the filtered codes, so an event with another code would
    // fail the test too.
    EXPECT_TRUE(heard.m_heard.empty());
}

TEST_F(CLQChangerTest, ACloneAdvancesItsOwnFace)
{
    Make(true);
    // Clone hands over a reference of its own, so the result is adopted. The cast goes through the
    // common base because Clone's type need not be the changer's.
    auto copy =
        RefPtr<CLQChanger>::Adopt(static_cast<CLQChanger*>(static_cast<IQXVObject*>(changer->Clone(0))));
    ASSERT_TRUE(copy);
    ASSERT_NE(copy->GetFlip(), nullptr);
    ASSERT_NE(copy->GetFlip(), changer->GetFlip());
    EXPECT_EQ(copy->GetInnerWidget(), copy->GetFlip());
    EXPECT_EQ(copy->GetFlip()->GetSeatCount(), 3);
    // The copy has to be bound to its own flip. A binding taken over from the source would make
    // the copy's action turn the original's page.
    EXPECT_FALSE(copy->GetBindings()->IsBound(changer->GetFlip()));
    EXPECT_TRUE(copy->GetBindings()->IsBound(copy->GetFlip()));
    copy->OnAction(nullptr, nullptr);
    EXPECT_EQ(copy->GetFlip()->GetIndex(), 1);
    EXPECT_EQ(changer->GetFlip()->GetIndex(), 0);
}

TEST_F(CLQChangerTest, WithoutAWindowTheFaceStillTurns)
{
    Make(true);
    // Two actions without Start move the page from 0 by way of 1 to 2. The subscriber has been
    // attached since Make, so its empty record means that no event was raised.
    changer->OnAction(nullptr, nullptr);
    changer->OnAction(nullptr, nullptr);
    EXPECT_EQ(changer->GetFlip()->GetIndex(), 2);
    EXPECT_TRUE(heard.m_heard.empty());
}

} // namespace
