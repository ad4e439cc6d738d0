/*
 * Checks the table that offers Alt keys to listed widgets before the widget tree gets them. The
 * fixture builds a rooter over one box and keeps three leaves outside that box, so a leaf is
 * reached through the table alone. Box and leaves write to one shared log, which shows both who
 * was asked and in what order. Most tests list leaves in the rooter's own table and send keys
 * through OnKey; the last calls Dispatch on a table of its own.
 */
#include "gui/widgets/root/CWindowKeyHandlers.h"

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "gui/widgets/support/RootDoubles.h"

namespace {

class WindowKeyHandlersTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        top = MakeRef<RootBox>(&log, "top");
        h1 = MakeRef<RootLeaf>(&log, "h1");
        h2 = MakeRef<RootLeaf>(&log, "h2");
        h3 = MakeRef<RootLeaf>(&log, "h3");
        root = RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(top.Get(), nullptr, nullptr));
    }
    void TearDown() override
    {
        // The rooter goes first, because its table holds references to the leaves.
        root = nullptr;
        top = nullptr;
        h1 = h2 = h3 = nullptr;
        WidgetTest::TearDown();
    }
    // The three handlers listed under "a" in address order, h2 handling the key.
    std::vector<RootLeaf*> ListUnderA()
    {
        CWindowKeyHandlers* handlers = root->GetKeyHandlers();
        for (RootLeaf* leaf : {h1.Get(), h2.Get(), h3.Get()})
            handlers->AddCharKeys("a", leaf);
        std::vector<RootLeaf*> order{h1.Get(), h2.Get(), h3.Get()};
        // Allocation decides which leaf has the lowest address, so tests index this order instead
        // of naming h1 to h3.
        std::sort(order.begin(), order.end());
        return order;
    }

    RootLog log;
    RefPtr<RootBox> top;
    RefPtr<RootLeaf> h1;
    RefPtr<RootLeaf> h2;
    RefPtr<RootLeaf> h3;
    RefPtr<CLKLayoutRooter> root;
};

TEST_F(WindowKeyHandlersTest, AddRemoveAndMergeKeepOneReferencePerEntry)
{
    CWindowKeyHandlers* handlers = root->GetKeyHandlers();
    EXPECT_EQ(root->GetKeyHandlers(), handlers);
    const int start = CountOf(h1.Get());
    handlers->AddCharKeys("ab", h1.Get());
    // Listing the same pairs again adds nothing: one entry each for "a" and "b", so two
    // references.
    handlers->AddCharKeys("ab", h1.Get());
    EXPECT_EQ(handlers->GetCharCount("a"), 1);
    EXPECT_EQ(handlers->GetCharCount("b"), 1);
    EXPECT_EQ(CountOf(h1.Get()), start + 2);

    // The double space makes no empty word. "save" and "all" bring the references to 2 + 2 = 4.
    handlers->AddWordKeys("save  all", h1.Get());
    EXPECT_EQ(handlers->GetWordCount("save"), 1);
    EXPECT_EQ(handlers->GetWordCount("all"), 1);
    EXPECT_EQ(handlers->GetWordCount(""), 0);
    EXPECT_EQ(CountOf(h1.Get()), start + 4);

    // "z" was never listed and is passed over; only the "b" entry gives up its reference, 4 - 1 =
    // 3.
    handlers->RemoveCharKeys("bz", h1.Get());
    EXPECT_EQ(handlers->GetCharCount("b"), 0);
    EXPECT_EQ(CountOf(h1.Get()), start + 3);

    RefPtr<CLKLayoutRooter> other =
        RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(nullptr, nullptr, nullptr));
    // Merging copies "a", "save" and "all" and leaves the source as it was, so 3 + 3 = 6
    // references.
    other->GetKeyHandlers()->MergeCharKeys(handlers);
    other->GetKeyHandlers()->MergeWordKeys(handlers);
    EXPECT_TRUE(other->GetKeyHandlers()->IsListed("a", h1.Get()));
    EXPECT_EQ(other->GetKeyHandlers()->GetWordCount("save"), 1);
    EXPECT_EQ(CountOf(h1.Get()), start + 6);
    other = nullptr;
    EXPECT_EQ(CountOf(h1.Get()), start + 3);
    root = nullptr;
    EXPECT_EQ(CountOf(h1.Get()), start);
}

TEST_F(WindowKeyHandlersTest, AltKeysAreOfferedInOrderUntilOneHandlesThem)
{
    std::vector<RootLeaf*> order = ListUnderA();
    // Key 65 is a capital A, yet it finds the leaves listed under "a". The second one handles it,
    // so neither the third nor the box is asked.
    order[1]->m_handlesKey = true;
    EXPECT_TRUE(root->OnKey(nullptr, 65, 0x10, 0));
    EXPECT_EQ(log, (RootLog{order[0]->m_name + ".key65", order[1]->m_name + ".key65"}));
    EXPECT_EQ(order[0]->m_dispatchSeen, (std::vector<uint8_t>{1}));
    EXPECT_EQ(order[1]->m_dispatchSeen, (std::vector<uint8_t>{1}));
}

TEST_F(WindowKeyHandlersTest, OtherKeysGoToTheTree)
{
    (void)ListUnderA();
    struct Case
    {
        const char* name;
        uint32_t code;
        uint32_t modifiers;
    };
    const Case cases[] = {
        {"below 8", 7, 0x10},
        {"above 123", 124, 0x10},
        {"key down", 0x7f000041, 0x10},
        {"without Alt", 65, 0},
        {"all ones", 0xFFFFFFFF, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        (void)root->OnKey(nullptr, c.code, c.modifiers, 0);
        EXPECT_EQ(log, (RootLog{"top.key" + std::to_string(c.code)}));
    }
}

TEST_F(WindowKeyHandlersTest, AHandlerRemovingItselfLetsTheNextOneBeAsked)
{
    std::vector<RootLeaf*> order = ListUnderA();
    CWindowKeyHandlers* handlers = root->GetKeyHandlers();
    // Both removals count at once in the table, but the round of offers under way still asks
    // order[1]. Nobody handles the key, so it ends at the box.
    order[0]->m_onKey = [&] {
        handlers->RemoveCharKeys("a", order[0]);
        handlers->RemoveCharKeys("a", order[1]);
    };
    EXPECT_FALSE(root->OnKey(nullptr, 'a', 0x10, 0));
    EXPECT_EQ(log, (RootLog{order[0]->m_name + ".key97", order[1]->m_name + ".key97",
                            order[2]->m_name + ".key97", "top.key97"}));
    EXPECT_EQ(handlers->GetCharCount("a"), 1);
}

TEST_F(WindowKeyHandlersTest, TheKeyEventsDispatchByteIsSetOnlyDuringTheOffers)
{
    CWindowKeyHandlers handlers;
    // Listed as a capital and found by the small letter.
    handlers.AddCharKeys("A", h1.Get());
    CWidgetKeyEvent event(nullptr, 1, nullptr, nullptr);
    EXPECT_FALSE(handlers.Dispatch('a', 0x10, 0, &event));
    EXPECT_EQ(event.dispatch, 0);
    EXPECT_EQ(h1->m_dispatchSeen, (std::vector<uint8_t>{1}));
    EXPECT_FALSE(handlers.Dispatch('a', 0x10, 0, nullptr));
}

} // namespace
