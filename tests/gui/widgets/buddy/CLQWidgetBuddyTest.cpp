/*
 * Tests a buddy, a widget that wraps at most one other widget in a private seat and surrounds it
 * with spacing and margins. Size, drawing, hit test, keys and state changes go through the buddy
 * to the wrapped widget, and its place comes from a layouter that the buddy either makes itself or
 * borrows. The helper classes stand in for the buddy's partners and record what reaches them. Two
 * rules matter throughout: the buddy does not destroy a borrowed layouter, and the clip and
 * rectangle of a draw context come back as they were given.
 */
#include "gui/widgets/buddy/CLQWidgetBuddy.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/CLQObjectIterator.h"
#include "common/object/MakeRef.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"
#include "gui/widgets/layouters/CLQBuddyLayouterDefault.h"
#include "gui/widgets/support/TestLayouts.h"
#include "gui/widgets/support/TestPainters.h"
#include "gui/widgets/support/TestSeats.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// A layouter from elsewhere: it places the seat as the default one does, records what it
// answered and counts its destruction.
class SpyLayouter final : public IGPLayouterBuddy
{
public:
    // destroyed is borrowed and written by the destructor, so the counter must outlive the
    // layouter.
    explicit SpyLayouter(int* destroyed) : m_destroyed(destroyed) {}
    ~SpyLayouter() override { ++*m_destroyed; }

    void* GetInfo() override { return nullptr; }
    // Lets the default layouter do the placing and keeps its answer, the length the seat got: 30
    // for the 30 x 10 leaf here, 10 in ArrangeVert.
    int32_t ArrangeHorz(IGPWidgetImpl* buddy, const CGPRect* rect, IGPWidgetSeatImpl* seat,
                        ArrangeContext* context, ArrangeContext* parent) override
    {
        m_answers.push_back(m_default.ArrangeHorz(buddy, rect, seat, context, parent));
        return m_answers.back();
    }
    int32_t ArrangeVert(IGPWidgetImpl* buddy, const CGPRect* rect, IGPWidgetSeatImpl* seat,
                        ArrangeContext* context, ArrangeContext* parent) override
    {
        m_answers.push_back(m_default.ArrangeVert(buddy, rect, seat, context, parent));
        return m_answers.back();
    }

    std::vector<int32_t> m_answers;

private:
    int* m_destroyed;
    CLQBuddyLayouterDefault m_default;
};

// A leaf that records the clip and current rectangles of the draw context it is drawn
// with, then spoils them, as a careless child would.
class DrawnLeaf final : public TestWidget
{
public:
    // Copies the values first and overwrites them afterwards, so that the buddy has to restore its
    // caller's context itself.
    bool Draw(IGPSurface*, WidgetDrawContext* context) override
    {
        m_clips.push_back(context->clip);
        m_rects.push_back(context->rect);
        context->clip = CGPRect(-1, -1, -1, -1);
        context->rect = CGPRect(-2, -2, -2, -2);
        return true;
    }

    std::vector<CGPRect> m_clips;
    std::vector<CGPRect> m_rects;
};

// A leaf that records the keys and texts that reach it and answers true.
class KeyedLeaf final : public TestWidget
{
public:
    bool OnKey(uint32_t code, uint32_t, uint32_t, CWidgetKeyEvent*) override
    {
        m_seen.push_back("key " + std::to_string(code));
        return true;
    }
    bool OnChar(const char* text, CWidgetKeyEvent*) override
    {
        m_seen.push_back(std::string("text ") + text);
        return true;
    }

    std::vector<std::string> m_seen;
};

// The copy constructor is the decorations' (through Clone); the test reaches it the same way.
RefPtr<CLQWidgetBuddy> CopyOf(CLQWidgetBuddy* source)
{
    // Adopt takes over the reference that Clone hands out, without adding one.
    return RefPtr<CLQWidgetBuddy>::Adopt(static_cast<CLQWidgetBuddy*>(source->Clone(1)));
}

class CLQWidgetBuddyTest : public WidgetTest
{
protected:
    // wrapped may be null, which gives an empty buddy. The new object's first reference goes to
    // Adopt.
    RefPtr<CLQWidgetBuddy> MakeBuddy(IGPWidgetImpl* wrapped)
    {
        return RefPtr<CLQWidgetBuddy>::Adopt(new CLQWidgetBuddy(wrapped, 1));
    }
};

TEST_F(CLQWidgetBuddyTest, TheContentIsTheWrappedWidgetWithGapsAndSpacing)
{
    struct Case
    {
        const char* name;
        bool wrapped;
        uint8_t display;
        int32_t width;
        int32_t height;
    };
    // Spacing is 1 + 3 across and 2 + 4 down, and the gaps add 5 and 6: 9 x 12 around nothing, 39
    // x 22 around the leaf. Display 2 takes away spacing and gaps as well, leaving 0 x 0.
    constexpr Case kCases[] = {
        {"without wrapped widget", false, 0, 9, 12},
        {"around a 30 x 10 leaf", true, 0, 39, 22},
        {"not displayed", true, 2, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto leaf = MakeRef<FixedLeaf>(nullptr, "leaf", 30, 10);
        RefPtr<CLQWidgetBuddy> buddy = MakeBuddy(c.wrapped ? leaf.Get() : nullptr);
        buddy->GetHelper().SetOptions(1, 2, 3, 4);
        buddy->GetPrivateSeat()->SetGapSetting(0, false, false, 5);
        buddy->GetPrivateSeat()->SetGapSetting(1, false, false, 6);
        WidgetStateRecord state;
        state.display = c.display;
        ArrangeContext context;
        context.state = &state;
        // Preset to a value no row expects, so that an output left unwritten shows, also where the
        // answer is 0.
        int32_t width = 0xDEAD;
        int32_t height = 0xDEAD;
        EXPECT_TRUE(buddy->GetContentSize(&context, &width, &height));
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}

TEST_F(CLQWidgetBuddyTest, MarginsIncludeTheInnerSpacing)
{
    RefPtr<CLQWidgetBuddy> buddy = MakeBuddy(nullptr);
    buddy->GetHelper().SetOptions(2, 2, 2, 2);
    buddy->SetMargins(3, 3, 3, 3);
    CGPRect rect(0, 0, 100, 50);
    // On each side 2 of spacing and 3 of margin are taken: 0 + 5 = 5 and 100 - 5 = 95.
    buddy->ApplyMargins(&rect);
    EXPECT_EQ(rect, CGPRect(5, 5, 95, 45));
}

TEST_F(CLQWidgetBuddyTest, ArrangesTheWrappedWidgetThroughItsLayouter)
{
    auto leaf = MakeRef<FixedLeaf>(nullptr, "leaf", 30, 10);
    RefPtr<CLQWidgetBuddy> buddy = MakeBuddy(leaf.Get());
    buddy->GetPrivateSeat()->SetAligns(2, 2);
    // The buddy makes its layouter when one is first needed: arranging does so here, and
    // GetLayouter then gives the same object again.
    EXPECT_FALSE(buddy->OwnsLayouter());
    const CGPRect rect(0, 0, 100, 50);
    ArrangeWidgetSimple(buddy.Get(), &rect, nullptr);
    // Aligned 2 on both axes, the leaf sits in the middle: (100 - 30) / 2 = 35 and (50 - 10) / 2 =
    // 20.
    EXPECT_EQ(RectOf(buddy->GetPrivateSeat()), CGPRect(35, 20, 65, 30));
    EXPECT_TRUE(buddy->OwnsLayouter());
    IGPLayouterBuddy* made = buddy->GetLayouter();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(buddy->GetLayouter(), made);

    int destroyed = 0;
    {
        SpyLayouter foreign(&destroyed);
        buddy->SetLayouter(&foreign);
        EXPECT_FALSE(buddy->OwnsLayouter());
        EXPECT_EQ(buddy->GetLayouter(), &foreign);
        // The rectangle is the one already arranged, so the cached sizes are dropped before the
        // foreign layouter is asked.
        buddy->DropSizeCache(true);
        ArrangeWidgetSimple(buddy.Get(), &rect, nullptr);
        EXPECT_EQ(foreign.m_answers, (std::vector<int32_t>{30, 10}));
        // The buddy ends while the foreign layouter still lives on the stack: the count of 0 shows
        // it was not deleted, and it turns 1 when the block ends.
        buddy.Reset();
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST_F(CLQWidgetBuddyTest, SettingTheCurrentLayouterAgainChangesNothing)
{
    RefPtr<CLQWidgetBuddy> buddy = MakeBuddy(nullptr);
    IGPLayouterBuddy* made = buddy->GetLayouter();
    // Handing the buddy its own layouter must neither delete it nor turn it into a borrowed one,
    // or made would dangle or leak.
    buddy->SetLayouter(made);
    EXPECT_TRUE(buddy->OwnsLayouter());
    EXPECT_EQ(buddy->GetLayouter(), made);
}

TEST_F(CLQWidgetBuddyTest, ACopySharesAForeignLayouterButNotOneItMade)
{
    int destroyed = 0;
    // Declared before the buddies that borrow it, so that it outlives them.
    SpyLayouter foreign(&destroyed);
    auto leaf = MakeRef<FixedLeaf>(nullptr, "leaf", 30, 10);
    RefPtr<CLQWidgetBuddy> sharing = MakeBuddy(leaf.Get());
    sharing->GetHelper().SetOptions(1, 2, 3, 4);
    sharing->SetLayouter(&foreign);
    RefPtr<CLQWidgetBuddy> copy = CopyOf(sharing.Get());
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->OwnsLayouter());
    EXPECT_EQ(copy->GetLayouter(), &foreign);
    EXPECT_NE(copy->GetWrappedWidget(), nullptr);
    // A widget has one parent, so the copy needs a wrapped widget of its own.
    EXPECT_NE(copy->GetWrappedWidget(), leaf.Get());
    EXPECT_EQ(copy->GetWrappedWidget()->GetParent(), copy.Get());
    EXPECT_EQ(copy->GetPrivateSeat()->GetOwner(), copy.Get());
    int32_t size[2] = {0, 0};
    copy->GetContentSize(nullptr, &size[0], &size[1]);
    // 30 + 1 + 3 = 34 and 10 + 2 + 4 = 16: the copy took over the spacing. No gaps were set here.
    EXPECT_EQ(size[0], 34);
    EXPECT_EQ(size[1], 16);

    RefPtr<CLQWidgetBuddy> owning = MakeBuddy(nullptr);
    IGPLayouterBuddy* made = owning->GetLayouter();
    RefPtr<CLQWidgetBuddy> fresh = CopyOf(owning.Get());
    ASSERT_TRUE(fresh);
    // A copy of a buddy with its own layouter starts without one and makes another on demand. If
    // both owned made, both would destroy it.
    EXPECT_FALSE(fresh->OwnsLayouter());
    IGPLayouterBuddy* own = fresh->GetLayouter();
    EXPECT_NE(own, made);
    EXPECT_TRUE(fresh->OwnsLayouter());
    EXPECT_EQ(owning->GetLayouter(), made);
}

TEST_F(CLQWidgetBuddyTest, RemovesOnlyTheWrappedWidget)
{
    auto top = MakeRef<TestTop>();
    auto leaf = MakeRef<RecordingWidget>();
    auto other = MakeRef<RecordingWidget>();
    RefPtr<CLQWidgetBuddy> buddy = MakeBuddy(leaf.Get());
    top->Adopt(buddy.Get());
    EXPECT_EQ(leaf->GetParent(), buddy.Get());

    // Adopting may have sent requests already, so the list is emptied before the calls that must
    // send none.
    top->m_reached.clear();
    buddy->RemoveChild(other.Get());
    buddy->RemoveChild(nullptr);
    EXPECT_EQ(buddy->GetWrappedWidget(), leaf.Get());
    EXPECT_TRUE(top->m_reached.empty());

    buddy->RemoveChild(leaf.Get());
    EXPECT_EQ(buddy->GetWrappedWidget(), nullptr);
    EXPECT_EQ(leaf->GetParent(), nullptr);
    bool arrangeAsked = false;
    // Other requests may reach the top as well; it is enough that one of them asks for arranging.
    for (const TestTop::Reached& reached : top->m_reached)
        arrangeAsked = arrangeAsked || reached.code == kRequestArrange;
    EXPECT_TRUE(arrangeAsked);
    top->Drop(buddy.Get());
}

TEST_F(CLQWidgetBuddyTest, DrawsTheWrappedWidgetInsideSpacingAndMargins)
{
    auto leaf = MakeRef<DrawnLeaf>();
    RefPtr<CLQWidgetBuddy> buddy = MakeBuddy(leaf.Get());
    buddy->GetHelper().SetOptions(2, 2, 2, 2);
    buddy->SetMargins(3, 3, 3, 3);
    WidgetDrawContext context;
    context.clip = CGPRect(0, 0, 60, 100);
    context.rect = CGPRect(0, 0, 100, 50);
    const CGPRect rect(0, 0, 100, 50);
    EXPECT_TRUE(buddy->OnDrawChildren(nullptr, &rect, &context));
    ASSERT_EQ(leaf->m_clips.size(), 1u);
    // Spacing 2 and margin 3 inset the rectangle by 5. The clip is that result cut with the clip
    // given: its right edge stays 60, below 95, and its bottom becomes 45, not 100.
    EXPECT_EQ(leaf->m_clips[0], CGPRect(5, 5, 60, 45));
    EXPECT_EQ(leaf->m_rects[0], CGPRect(5, 5, 95, 45));
    EXPECT_EQ(context.clip, CGPRect(0, 0, 60, 100));
    EXPECT_EQ(context.rect, CGPRect(0, 0, 100, 50));
}

TEST_F(CLQWidgetBuddyTest, SkipsTheChildrenWhenTheContextSaysSo)
{
    struct Case
    {
        const char* name;
        uint8_t mode;
        bool drawn;
        uint8_t modeAfter;
    };
    // Mode 1 suppresses the children once: nothing is drawn and the mode goes back to 0. Modes 0
    // and 3 draw and stay.
    constexpr Case kCases[] = {{"mode 0", 0, true, 0}, {"mode 1", 1, false, 0}, {"mode 3", 3, true, 3}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto leaf = MakeRef<DrawnLeaf>();
        RefPtr<CLQWidgetBuddy> buddy = MakeBuddy(leaf.Get());
        WidgetDrawContext context;
        context.childrenMode = c.mode;
        const CGPRect rect(0, 0, 10, 10);
        EXPECT_TRUE(buddy->OnDrawChildren(nullptr, &rect, &context));
        EXPECT_EQ(leaf->m_clips.size(), c.drawn ? 1u : 0u);
        EXPECT_EQ(context.childrenMode, c.modeAfter);
    }
}

TEST_F(CLQWidgetBuddyTest, ItsIteratorsAndGriddingAnswerTheWrappedWidgetAndSeat)
{
    auto leaf = MakeRef<RecordingWidget>();
    RefPtr<CLQWidgetBuddy> buddy = MakeBuddy(nullptr);
    // On an empty buddy the inserted widget becomes the wrapped one, and the answer is the private
    // seat.
    EXPECT_EQ(buddy->InsertChild(leaf.Get(), false), buddy->GetPrivateSeat());
    EXPECT_EQ(buddy->GetWrappedWidget(), leaf.Get());

    // The iterators are given up through Destroy, so that call must stay paired with
    // NewChildIterator and NewSeatIterator.
    IQXVObjectIterator* children = buddy->NewChildIterator(0);
    ASSERT_NE(children, nullptr);
    children->First(0);
    EXPECT_EQ(children->GetCurrent(), static_cast<IGPWidgetImpl*>(leaf.Get()));
    children->Next();
    EXPECT_TRUE(children->IsEnd(0));
    children->Destroy();
    IQXVObjectIterator* seats = buddy->NewSeatIterator(1);
    ASSERT_NE(seats, nullptr);
    seats->First(0);
    EXPECT_EQ(seats->GetCurrent(), buddy->GetPrivateSeat());
    seats->Destroy();

    IGPGridding* grid = buddy->GetGridding(nullptr);
    // The buddy is its own gridding of one row, and row 0 and column 0 both answer the wrapped
    // widget.
    ASSERT_EQ(grid, static_cast<IGPGridding*>(buddy.Get()));
    EXPECT_EQ(grid->GetRowCount(), 1);
    EXPECT_EQ(grid->GetRowWidget(0), leaf.Get());
    EXPECT_EQ(grid->GetColumnWidget(0), leaf.Get());

    buddy->OnStateChanged(4, 1, 0);
    ASSERT_FALSE(leaf->m_log.empty());
    EXPECT_EQ(leaf->m_log.back(), "state(4,1,0)");
}

// The private seat's hit test finds the wrapped widget (deep: the deepest child under the
// point); a miss, or an event without a surface, finds nothing.
TEST_F(CLQWidgetBuddyTest, ChildAtIsThePrivateSeatsHitTest)
{
    RefPtr<PaintedBox> inner = MakeRef<PaintedBox>("inner", nullptr);
    RefPtr<PaintedBox> leaf = MakeRef<PaintedBox>("leaf", nullptr);
    inner->Add(leaf.Get(), CGPRect(2, 2, 6, 6));
    RefPtr<CLQWidgetBuddy> buddy = MakeBuddy(inner.Get());
    // Set by hand because nothing is arranged here. The leaf covers 2..6 inside 0..10, so (3, 3)
    // hits both widgets and (8, 8) the inner one alone.
    buddy->GetPrivateSeat()->SetOwnRect(CGPRect(0, 0, 10, 10));
    SpySurface spy;
    struct Case
    {
        const char* name;
        CGPPoint point;
        bool deep;
        bool withSurface;
        IGPWidgetImpl* expected;
    };
    const Case cases[] = {
        {"hit", CGPPoint(3, 3), false, true, inner.Get()},
        {"hit deep", CGPPoint(3, 3), true, true, leaf.Get()},
        {"deep beside the leaf", CGPPoint(8, 8), true, true, inner.Get()},
        {"miss", CGPPoint(20, 3), true, true, nullptr},
        {"no surface", CGPPoint(3, 3), false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWidgetInputEvent event(kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0);
        event.surface = c.withSurface ? &spy : nullptr;
        EXPECT_EQ(buddy->ChildAt(&c.point, c.deep, &event), c.expected);
    }
}

// Keys and texts reach the wrapped widget through the private seat, which answers false
// whatever the widget answered; a buddy without a wrapped widget passes nothing.
TEST_F(CLQWidgetBuddyTest, KeysAndTextGoThroughThePrivateSeat)
{
    RefPtr<KeyedLeaf> leaf = MakeRef<KeyedLeaf>();
    RefPtr<CLQWidgetBuddy> buddy = MakeBuddy(leaf.Get());
    CWidgetKeyEvent record(nullptr, 1, nullptr, nullptr);
    EXPECT_FALSE(buddy->OnKey(13, 0, 0, &record));
    EXPECT_FALSE(buddy->OnChar("x", &record));
    // The false answers alone would not tell delivery from silence; the leaf's list proves that
    // both arrived, in order.
    EXPECT_EQ(leaf->m_seen, (std::vector<std::string>{"key 13", "text x"}));
    RefPtr<CLQWidgetBuddy> empty = MakeBuddy(nullptr);
    EXPECT_FALSE(empty->OnKey(13, 0, 0, &record));
    EXPECT_FALSE(empty->OnChar("x", &record));
}

// The seat's false answer hides nothing from the widgets that offer in order: a key or text
// the wrapped widget took marks the record, and the offer answers true, so that the widget
// after the buddy (the next field on its own ground) is not offered the same letter.
TEST_F(CLQWidgetBuddyTest, AKeyOrTextTakenInsideEndsTheOffer)
{
    struct Case
    {
        const char* name;
        bool leafTakes;
        bool text;
    };
    const Case cases[] = {
        {"key taken", true, false},
        {"text taken", true, true},
        {"key refused", false, false},
        {"text refused", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both branches are turned into the same pointer type, which the conditional operator
        // needs. KeyedLeaf takes what reaches it; the plain TestWidget refuses.
        RefPtr<IGPWidgetImpl> leaf = c.leafTakes ? RefPtr<IGPWidgetImpl>(MakeRef<KeyedLeaf>())
                                                 : RefPtr<IGPWidgetImpl>(MakeRef<TestWidget>());
        RefPtr<CLQWidgetBuddy> buddy = MakeBuddy(leaf.Get());
        // Made anew for each row: handled is set on it and would carry over into the rows that
        // expect 0.
        CWidgetKeyEvent record(nullptr, 1, nullptr, nullptr);
        const bool offered = c.text ? buddy->OfferChar("x", &record) : buddy->OfferKey(13, 0, 1, &record);
        EXPECT_EQ(offered, c.leafTakes);
        EXPECT_EQ(record.handled, c.leafTakes ? 1 : 0);
    }
}

} // namespace
