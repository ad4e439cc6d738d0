/*
 * Checks a bundle that keeps one seat per page of a style scheme and shows the page matching the
 * current state. State reaches it in two ways: OnStateChanged updates a packed state word, picks
 * the page and passes the change to that page's widget, while an arrangement picks the page from a
 * queried record and leaves the word alone. The leaves write to one shared log, so a test can read
 * which page was told what. A state whose page is empty or absent falls back to the widget of page
 * 0.
 */
#include "gui/layouts/statebundle/CLQStateBundle.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "gui/painting/styles/StyleVariants.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/support/RootDoubles.h"

namespace {

// A bundle whose own state query hands arrangement a record of the given mouse state.
class ArrangedBundle final : public CLQStateBundle
{
public:
    explicit ArrangedBundle(uint8_t scheme) : CLQStateBundle(scheme, 1) {}
    // The base call runs first so that the test's mouse byte replaces whatever the base wrote. A
    // call without a record has nothing to fill and is only passed on.
    void NotifyParent(uint32_t code, void* record, void* detail, uintptr_t value) override
    {
        CLQStateBundle::NotifyParent(code, record, detail, value);
        if (record != nullptr)
            static_cast<WidgetStateRecord*>(record)->mouseState = m_mouse;
    }
    uint8_t m_mouse = 0;
};

WidgetStateRecord MouseRecord(uint8_t mouse)
{
    WidgetStateRecord record;
    record.mouseState = mouse;
    return record;
}

TEST(CLQStateBundlePagesTest, MakesOneEmptyPagePerVariantOfItsScheme)
{
    struct Case
    {
        const char* name;
        uint8_t scheme;
        int32_t pages;
    };
    // The low six bits of the byte choose the scheme, and bits 6 and 7 are options that can add
    // pages: 0xC1 is scheme 1 with both options, and its 4 pages become 7. 0xFF is the unknown
    // scheme 63 with both options and gets 32 pages, as scheme 7 does.
    constexpr Case kCases[] = {
        {"simple", 0, 1},
        {"mouse", 1, 4},
        {"mouse, both options", 0xC1, 7},
        {"select", 2, 2},
        {"focus, option 6", 0x43, 3},
        {"clicked, option 7", 0x84, 6},
        {"enable", 5, 3},
        {"active", 6, 2},
        {"most", 7, 32},
        {"full", 8, 192},
        {"unknown 63", 0xFF, 32},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CLQStateBundle::PageCountOf(c.scheme), c.pages);
        auto bundle = MakeRef<CLQStateBundle>(c.scheme, 1u);
        EXPECT_EQ(bundle->GetSeatCount(), c.pages);
        // Before any state is told, the word holds nothing but the scheme byte.
        EXPECT_EQ(bundle->GetStateWord(), c.scheme);
        EXPECT_EQ(bundle->GetWidgetAt(0), nullptr);
        EXPECT_GE(c.pages, static_cast<int32_t>(StyleVariantCount(c.scheme))) << "every variant has a page";
    }
}

// A mouse-scheme bundle with pages for the normal, hover and pressed states; the
// pressed-outside page left empty.
class CLQStateBundleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* names[] = {"normal", "hover", "pressed"};
        for (uint8_t state = 0; state < 3; ++state) {
            pages.push_back(MakeRef<RootLeaf>(&log, names[state]));
            IGPWidgetSeatImpl* seat =
                bundle->SetStateWidget(state, false, 0, false, false, false, pages.back().Get());
            ASSERT_NE(seat, nullptr);
            EXPECT_EQ(seat->GetWidget(), pages.back().Get());
        }
        // Drops whatever the seating logged, so that a test sees only its own calls.
        log.clear();
    }

    // Declared first and so destroyed last: the leaves held by the bundle and by pages were given
    // its address.
    RootLog log;
    RefPtr<ArrangedBundle> bundle = MakeRef<ArrangedBundle>(uint8_t{1});
    std::vector<RefPtr<RootLeaf>> pages;
};

TEST_F(CLQStateBundleTest, AStateChangeShowsItsPageAndTellsItsWidget)
{
    struct Step
    {
        const char* name;
        uint32_t index;
        uint32_t oldValue;
        uint32_t newValue;
        int32_t current;
        uint32_t word;
        std::vector<std::string> log;
    };
    // The steps build on each other, so their order matters. The word keeps the scheme in its low
    // byte, index 0 from bit 8, index 1 from bit 12 and index 2 from bit 16: pressed gives 0x001 +
    // (2 << 8) = 0x201, and the mark 2 later adds 0x2000. The value 0xFF at index 2 is cut to 3 in
    // the word and adds 0x30000, yet the widget is still told 255.
    const Step kSteps[] = {
        {"hover", 0, 0, 1, 1, 0x101, {"hover.state(0,0,1)"}},
        {"index 6 changes nothing", 6, 0, 2, 1, 0x101, {}},
        {"index 255 changes nothing", 255, 0, 2, 1, 0x101, {}},
        {"pressed", 0, 1, 2, 2, 0x201, {"pressed.state(0,1,2)"}},
        {"pressed outside: empty page, page 0", 0, 2, 3, 0, 0x301, {"normal.state(0,2,3)"}},
        {"a mark leaves the mouse page", 1, 0, 2, 0, 0x2301, {"normal.state(1,0,2)"}},
        {"a value wider than its bits is cut", 2, 0, 0xFF, 0, 0x32301, {"normal.state(2,0,255)"}},
        {"normal", 0, 3, 0, 0, 0x32001, {"normal.state(0,3,0)"}},
    };
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.name);
        log.clear();
        bundle->OnStateChanged(step.index, step.oldValue, step.newValue);
        EXPECT_EQ(bundle->GetIndex(), step.current);
        EXPECT_EQ(bundle->GetStateWord(), step.word);
        EXPECT_EQ(log, step.log);
    }
}

TEST_F(CLQStateBundleTest, LooksUpPagesWithTheFallbackToPageZero)
{
    struct Case
    {
        const char* name;
        uint8_t mouse;
        const char* widget;
        int32_t seatPosition;
    };
    // The widget lookup and the seat lookup differ for an empty page: mouse state 3 yields the
    // widget of page 0 but seat 3, so a caller can still fill the page that belongs to the state.
    constexpr Case kCases[] = {
        {"normal", 0, "normal", 0},
        {"pressed", 2, "pressed", 2},
        {"empty page: widget of page 0, its own seat", 3, "normal", 3},
        {"out-of-range mouse byte counts as 0", 255, "normal", 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const WidgetStateRecord record = MouseRecord(c.mouse);
        auto* page = static_cast<RootLeaf*>(bundle->GetPageWidget(&record));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->m_name, c.widget);
        ASSERT_NE(bundle->GetPageSeat(&record), nullptr);
        EXPECT_EQ(bundle->GetPageSeat(&record)->GetPosition(), c.seatPosition);
    }
    EXPECT_EQ(bundle->SetPageWidget(nullptr, nullptr), nullptr) << "a null widget seats nothing";
    EXPECT_EQ(bundle->GetPageWidget(nullptr), pages[0].Get());
}

// A state whose page the bundle does not hold (a scheme of more variants than pages) never
// indexes past the seats.
TEST(CLQStateBundleOutsideTest, AStateBeyondThePagesShowsPageZeroAndSeatsNothing)
{
    class ShortBundle final : public CLQStateBundle
    {
    public:
        // Scheme 1 makes four seats. Removing from the end takes 3, 2 and 1 and leaves only seat
        // 0.
        ShortBundle() : CLQStateBundle(1, 1)
        {
            while (GetSeatCount() > 1)
                RemoveAt(GetSeatCount() - 1);
        }
    };
    RootLog log;
    auto bundle = MakeRef<ShortBundle>();
    auto first = MakeRef<RootLeaf>(&log, "first");
    auto stray = MakeRef<RootLeaf>(&log, "stray");
    const WidgetStateRecord normal = MouseRecord(0);
    const WidgetStateRecord pressed = MouseRecord(2);
    ASSERT_NE(bundle->SetPageWidget(&normal, first.Get()), nullptr);
    // Setting does not fall back as looking up does: pressed wants page 2, and redirecting it
    // would replace the widget of page 0.
    EXPECT_EQ(bundle->SetPageWidget(&pressed, stray.Get()), nullptr);
    EXPECT_EQ(bundle->GetWidgetAt(0), first.Get()) << "page 0 keeps its widget";
    EXPECT_EQ(bundle->GetPageWidget(&pressed), first.Get());
    EXPECT_EQ(bundle->GetPageSeat(&pressed), bundle->GetSeatAt(0));
    // The index stays 0, but the widget of page 0 is told the real new value 2.
    bundle->OnStateChanged(0, 0, 2);
    EXPECT_EQ(bundle->GetIndex(), 0);
    EXPECT_EQ(log, (RootLog{"first.state(0,0,2)"}));
}

TEST_F(CLQStateBundleTest, AnArrangementShowsThePageOfItsRecordQuietly)
{
    const CGPRect rect(0, 0, 60, 20);
    struct Case
    {
        const char* name;
        uint8_t mouse;
        int32_t current;
    };
    constexpr Case kCases[] = {{"hover", 1, 1}, {"empty page", 3, 0}, {"pressed", 2, 2}, {"normal", 0, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // The arrangement reads this byte through the bundle's NotifyParent, so no OnStateChanged
        // call is involved.
        bundle->m_mouse = c.mouse;
        ArrangeWidget(bundle.Get(), &rect, 0, nullptr);
        EXPECT_EQ(bundle->GetIndex(), c.current);
        // Arranging may log other lines, so the test rules out only changes of index 0 instead of
        // asking for an empty log.
        for (const std::string& line : log)
            EXPECT_EQ(line.find(".state(0,"), std::string::npos)
                << "no page is told a state change: " << line;
        EXPECT_EQ(bundle->GetStateWord(), 1u) << "the word keeps what it was told";
    }
}

TEST_F(CLQStateBundleTest, ACloneKeepsTheSchemeTheWordAndThePages)
{
    bundle->OnStateChanged(0, 0, 2);
    // Adopt takes over the reference that Clone returns without adding one, so the clone is freed
    // with this pointer.
    auto clone = RefPtr<CLQStateBundle>::Adopt(static_cast<CLQStateBundle*>(bundle->Clone(0)));
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetStateWord(), 0x201u);
    EXPECT_EQ(clone->GetSeatCount(), 4);
    EXPECT_NE(clone->GetWidgetAt(2), nullptr);
    // The page must be a copy: a widget shared by both bundles would be the same pointer here.
    EXPECT_NE(clone->GetWidgetAt(2), pages[2].Get());
    EXPECT_EQ(clone->GetWidgetAt(3), nullptr);
}

} // namespace
