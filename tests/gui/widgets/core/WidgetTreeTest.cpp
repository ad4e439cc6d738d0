/*
 * Checks the tree queries CommonAncestorWidget, IsAncestorWidget and TopWidgetOf against two
 * small, separate widget trees. The fixture links the widgets before each test, and the tests then
 * compare the answers by pointer. The ancestor search must also leave no transient marks behind.
 */
#include "gui/widgets/core/WidgetTree.h"

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// top <- {left <- {a, b}, right <- c}; other <- d.
class WidgetTreeTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        top->Adopt(left.Get());
        top->Adopt(right.Get());
        left->Adopt(a.Get());
        left->Adopt(b.Get());
        right->Adopt(c.Get());
        // Nothing links other to top, so d shares no ancestor with a, b or c.
        other->Adopt(d.Get());
    }

    RefPtr<TestContainer> top = MakeRef<TestContainer>();
    RefPtr<TestContainer> left = MakeRef<TestContainer>();
    RefPtr<TestContainer> right = MakeRef<TestContainer>();
    RefPtr<TestContainer> other = MakeRef<TestContainer>();
    RefPtr<TestWidget> a = MakeRef<TestWidget>();
    RefPtr<TestWidget> b = MakeRef<TestWidget>();
    RefPtr<TestWidget> c = MakeRef<TestWidget>();
    RefPtr<TestWidget> d = MakeRef<TestWidget>();
};

TEST_F(WidgetTreeTest, CommonAncestors)
{
    struct Case
    {
        const char* name;
        IGPWidget2* a;
        IGPWidget2* b;
        IGPWidget2* expected;
    };
    // Without a shared ancestor the answer is the top of the second argument's tree: a with d
    // gives other. A null argument yields the remaining one.
    const Case cases[] = {
        {"widget and parent", a.Get(), left.Get(), left.Get()},
        {"parent and widget", left.Get(), a.Get(), left.Get()},
        {"siblings", a.Get(), b.Get(), left.Get()},
        {"cousins", a.Get(), c.Get(), top.Get()},
        {"two trees", a.Get(), d.Get(), other.Get()},
        {"null first", nullptr, b.Get(), b.Get()},
        {"null second", a.Get(), nullptr, a.Get()},
        {"same", a.Get(), a.Get(), a.Get()},
        {"with the top", top.Get(), c.Get(), top.Get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CommonAncestorWidget(c.a, c.b), c.expected);
        // The casts give the braced list the single element type that range-for needs; this->c is
        // the fixture's widget, which the loop's c hides.
        for (TestWidget* widget :
             {static_cast<TestWidget*>(top.Get()), static_cast<TestWidget*>(left.Get()),
              static_cast<TestWidget*>(right.Get()), static_cast<TestWidget*>(a.Get()),
              static_cast<TestWidget*>(b.Get()), static_cast<TestWidget*>(this->c.Get())})
            EXPECT_FALSE(widget->GetTransientMark());
    }
}

TEST_F(WidgetTreeTest, AncestorsAndTops)
{
    // The second argument is the supposed ancestor, and a widget counts as its own.
    EXPECT_TRUE(IsAncestorWidget(a.Get(), a.Get()));
    EXPECT_TRUE(IsAncestorWidget(a.Get(), top.Get()));
    EXPECT_FALSE(IsAncestorWidget(a.Get(), right.Get()));
    EXPECT_FALSE(IsAncestorWidget(a.Get(), nullptr));
    EXPECT_FALSE(IsAncestorWidget(nullptr, a.Get()));
    EXPECT_EQ(TopWidgetOf(c.Get()), top.Get());
    EXPECT_EQ(TopWidgetOf(top.Get()), top.Get());
    EXPECT_EQ(TopWidgetOf(nullptr), nullptr);
}

} // namespace
