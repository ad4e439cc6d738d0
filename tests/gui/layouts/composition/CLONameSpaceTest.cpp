/*
 * Checks that a name space keeps its own table of the widgets inside it, looked up by name or id
 * and separate from the table of the top widget. The fixture nests one space in another, with a
 * leaf in each, and the tests search a space directly, by a path through the nested one, and after
 * widgets leave, join or are renamed. Two further tests follow the spaces in location texts, which
 * run from the inside out, and in the stacker's path, which runs from the outside in.
 */
#include "gui/layouts/composition/CLONameSpace.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/IGPWidgetStackerImpl.h"
#include "gui/widgets/core/WidgetLocation.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// A leaf that records the stacker's path texts, by name and by id, when it is arranged.
class PathReadingLeaf final : public TestWidget
{
public:
    void DoHorzArrange(ArrangeContext* context, ArrangeContext*) override
    {
        std::string names;
        std::string ids;
        const auto* stacker = static_cast<const IGPWidgetStackerImpl*>(context->stacker);
        // One entry for each pass, names first and then ids, such as "a/b 3/4".
        m_paths.push_back(std::string(WidgetStackPathText(stacker, names, false)) + " " +
                          WidgetStackPathText(stacker, ids, true));
    }
    std::vector<std::string> m_paths;

private:
    ~PathReadingLeaf() override = default;
};

// top > outer name space "outer" (id 40) > container > {ok (id 5), inner name space "inner"
// (id 41) > container > deep (id 6)}.
class CLONameSpaceTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        top = MakeRef<TestTop>();
        outer = MakeRef<CLONameSpace>(1u);
        outer->SetLookupMode(kNamesBoth);
        outer->SetName("outer");
        outer->SetId(40);
        inner = MakeRef<CLONameSpace>(1u);
        inner->SetLookupMode(kNamesBoth);
        inner->SetName("inner");
        inner->SetId(41);
        RefPtr<TestContainer> outerBody = MakeRef<TestContainer>();
        RefPtr<TestContainer> innerBody = MakeRef<TestContainer>();
        ok = MakeRef<PathReadingLeaf>();
        ok->SetName("ok");
        ok->SetId(5);
        deep = MakeRef<PathReadingLeaf>();
        deep->SetName("deep");
        deep->SetId(6);
        innerBody->Adopt(deep.Get());
        inner->SetInnerWidget(innerBody.Get());
        outerBody->Adopt(ok.Get());
        outerBody->Adopt(inner.Get());
        outer->SetInnerWidget(outerBody.Get());
        top->Adopt(outer.Get());
    }

    RefPtr<TestTop> top;
    RefPtr<CLONameSpace> outer;
    RefPtr<CLONameSpace> inner;
    RefPtr<PathReadingLeaf> ok;
    RefPtr<PathReadingLeaf> deep;
};

TEST_F(CLONameSpaceTest, WidgetsInsideAreFoundFromTheNameSpaceOnly)
{
    EXPECT_TRUE(outer->IsTypeOf(kKindNameSpace));
    EXPECT_EQ(outer->FindChild(0, "ok", nullptr, 0), ok.Get());
    // Names match whatever their case, and an empty path counts as no path.
    EXPECT_EQ(outer->FindChild(0, "OK", "", 0), ok.Get());
    EXPECT_EQ(outer->FindChild(5, nullptr, nullptr, 0), ok.Get());
    // The top's table knows the outer space itself but not the leaf that stands inside it.
    EXPECT_EQ(top->m_table.FindByName("ok"), nullptr);
    EXPECT_EQ(top->m_table.FindById(5), nullptr);
    EXPECT_EQ(top->m_table.FindByName("outer"), outer.Get());
    // The nested space keeps its own widgets; the outer one only knows the space.
    EXPECT_EQ(outer->GetNameSpace(kNamesNames)->FindByName("deep"), nullptr);
    EXPECT_EQ(outer->GetNameSpace(kNamesNames)->FindByName("inner"), inner.Get());
    EXPECT_EQ(inner->FindChild(0, "deep", nullptr, 0), deep.Get());
    // Kind flags take the plain child search.
    EXPECT_EQ(outer->FindChild(0, nullptr, nullptr, kKindNameSpace), inner.Get());
}

TEST_F(CLONameSpaceTest, PathSearchesGoOnOnlyInsideNestedNameSpaces)
{
    struct Case
    {
        uint32_t id;
        const char* name;
        const char* path;
        IGPWidgetImpl* expected;
    };
    // The path is taken part by part: a search by name matches the parts against names, a search
    // by id against ids, so 6 with "41" finds the deep leaf. Either kind of slash may end the
    // path. "ok" and "5" lead to a leaf that is no space, so nothing lies behind them, and with
    // neither id nor name there is nothing to look for.
    const Case cases[] = {
        {0, "deep", "inner", deep.Get()},   {0, "deep", "inner/", deep.Get()},
        {0, "deep", "INNER\\", deep.Get()}, {6, nullptr, "41", deep.Get()},
        {0, "deep", "ok", nullptr},         {0, "deep", "missing", nullptr},
        {0, "deep", "/", nullptr},          {0, "deep", "inner//x", nullptr},
        {6, nullptr, "5", nullptr},         {6, nullptr, "x41", nullptr},
        {0, nullptr, "inner", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + (c.name != nullptr ? c.name : "-"));
        EXPECT_EQ(outer->FindChild(c.id, c.name, c.path, 0), c.expected);
    }
    // The path is 6000 characters long. Its first part leads into the inner space, which has no
    // "inner" of its own, so the search must end without a result.
    std::string longPath;
    for (int index = 0; index < 1000; ++index)
        longPath += "inner/";
    EXPECT_EQ(outer->FindChild(0, "deep", longPath.c_str(), 0), nullptr);
}

TEST_F(CLONameSpaceTest, LeavingWidgetsLeaveTheTableAndNewcomersJoinIt)
{
    auto* body = static_cast<TestContainer*>(outer->GetInnerWidget());
    RefPtr<PathReadingLeaf> keep = ok;
    body->Drop(ok.Get());
    EXPECT_EQ(outer->FindChild(0, "ok", nullptr, 0), nullptr);
    RefPtr<TestWidget> late = MakeRef<TestWidget>();
    late->SetName("late");
    body->Adopt(late.Get());
    EXPECT_EQ(outer->FindChild(0, "late", nullptr, 0), late.Get());
    // A rename after joining has to reach the table of the space that holds the widget, while the
    // top's table still knows nothing of it.
    late->SetName("renamed");
    EXPECT_EQ(outer->FindChild(0, "renamed", nullptr, 0), late.Get());
    EXPECT_EQ(top->m_table.FindByName("renamed"), nullptr);
}

TEST_F(CLONameSpaceTest, ALocationRequestGetsEachSpacesIdAndNameAppended)
{
    // The id text starts as "/"; the inner space adds "41/" and then the outer one "40/". The name
    // text starts as null and is built up in the same order.
    WidgetLocation location{0, nullptr};
    location.pathTexts[0] = "/";
    location.pathTexts[1] = nullptr;
    deep->DescribeLocation(&location);
    EXPECT_STREQ(location.pathTexts[0], "/41/40/");
    EXPECT_STREQ(location.pathTexts[1], "inner/outer/");
    EXPECT_EQ(location.widgetId, 6u);
}

TEST_F(CLONameSpaceTest, ArrangingPutsEachSpaceOnTheWidgetPathForItsInnerPassOnly)
{
    RefPtr<CLONameSpace> a = MakeRef<CLONameSpace>(1u);
    a->SetName("a");
    a->SetId(3);
    RefPtr<CLONameSpace> b = MakeRef<CLONameSpace>(1u);
    b->SetName("b");
    b->SetId(4);
    RefPtr<PathReadingLeaf> leaf = MakeRef<PathReadingLeaf>();
    b->SetInnerWidget(leaf.Get());
    a->SetInnerWidget(b.Get());
    const CGPRect rect{0, 0, 100, 50};
    ArrangeWidgetSimple(a.Get(), &rect, &top->m_context);
    EXPECT_EQ(leaf->m_paths, (std::vector<std::string>{"a/b 3/4"}));
    // Arranging b by itself adds a second entry without "a", so the earlier arrangement has left
    // nothing behind on the path.
    ArrangeWidgetSimple(b.Get(), &rect, &top->m_context);
    EXPECT_EQ(leaf->m_paths, (std::vector<std::string>{"a/b 3/4", "b 4"}));
}

} // namespace
