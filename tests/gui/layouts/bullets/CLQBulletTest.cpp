/*
 * Checks how bullets take their number, kind and format from the list around them, by comparing
 * lines of text instead of pixels. The logging format adds a line to the fixture's log for each
 * measure or draw call. The fixture puts bullets in a box under a list, arranges the tree, clears
 * the log and draws, so Draw answers draw lines only. Tests that want measure lines call
 * MeasureSize themselves and read the log directly. Formats reach the log through a raw pointer,
 * so it has to outlive them.
 */
#include "gui/layouts/bullets/CLQBullet.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDPropBag.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/bullets/CLQBulletList.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/support/TestArrange.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

using BulletLog = std::vector<std::string>;

// A format object that logs each measure and draw as "<name> draw|measure <index>/<type>",
// with "+font" when the bag holds a font; it measures 9 x 4.
class LoggingBulletFormat final : public CLQRefCountImpl<LoggingBulletFormat, CLQBulletFormat>
{
public:
    // The log is borrowed, not owned. Formats given the same pointer write into one vector, so a
    // test can see the order of calls across several formats.
    LoggingBulletFormat(std::string name, BulletLog* log) : m_name(std::move(name)), m_log(log) {}

    // Both outputs are written without a check, so a caller has to pass two valid pointers. The
    // size is the same for every bag, which keeps the expected sums simple.
    void MeasureBullet(IGPSurface*, IBDPropBag* bag, int32_t* width, int32_t* height) override
    {
        Log("measure", bag);
        *width = 9;
        *height = 4;
    }
    void DrawBullet(IGPSurface*, const CGPRect*, IBDPropBag* bag) override { Log("draw", bag); }

private:
    friend class CLQRefCountImpl<LoggingBulletFormat, CLQBulletFormat>;
    // Private, with the counting base as a friend, so a test can't delete the object directly or
    // put it on the stack; its life ends through the reference count.
    ~LoggingBulletFormat() override = default;

    void Log(const char* what, IBDPropBag* bag)
    {
        // With the name "list", index 10, type 4 and a font set, a draw gives "list draw 10/4
        // +font". The font is read as a 64-bit value and only compared with zero, so the log
        // doesn't depend on which font it is.
        m_log->push_back(m_name + " " + what + " " + std::to_string(bag->GetInt("index")) + "/" +
                         std::to_string(bag->GetInt("type")) + (bag->GetInt64("font") != 0 ? " +font" : ""));
    }

    // Starts at 1 for the creator's own reference, which is why the fixture adopts the new object.
    int m_count = 1;
    std::string m_name;
    BulletLog* m_log;
};

// Keeps each bullet made through Bullet in order of creation, so a test can build a list in one
// expression and still change its second bullet later as bullets[1].
class CLQBulletTest : public WidgetTest
{
protected:
    RefPtr<LoggingBulletFormat> Format(const std::string& name)
    {
        return RefPtr<LoggingBulletFormat>::Adopt(new LoggingBulletFormat(name, &log));
    }
    // A vertical box of the bullets under a new list around it.
    RefPtr<CLQBulletList> ListOf(const std::vector<CLQBullet*>& bullets)
    {
        RefPtr<CLKLayoutBox> box = MakeRef<CLKLayoutBox>(uint8_t{1}, 1u);
        for (CLQBullet* bullet : bullets)
            box->InsertChild(bullet, false);
        // The local reference to the box ends with this function, so from here on the tree depends
        // on the list's hold on its inner widget.
        RefPtr<CLQBulletList> list = MakeRef<CLQBulletList>(1u);
        list->SetInnerWidget(box.Get());
        return list;
    }
    RefPtr<CLQBullet> Bullet()
    {
        // The vector keeps a reference of its own, so the raw pointer from Bullet().Get() stays
        // valid once the temporary is gone. A braced list is evaluated left to right, so
        // bullets[0] is also the first bullet in the box.
        bullets.push_back(MakeRef<CLQBullet>(1u));
        return bullets.back();
    }
    // Draws the widget over (0, 0, 100, 100) and answers the log of the draw.
    BulletLog Draw(IGPWidgetImpl* widget)
    {
        const CGPRect rect(0, 0, 100, 100);
        ArrangeWidget(widget, &rect, 0, nullptr);
        // Arranging may measure the bullets and log that; clearing here, after the arrangement and
        // before the draw, keeps those lines out of the answer.
        log.clear();
        WidgetDrawContext context;
        context.clip = rect;
        context.seatRect = rect;
        // No surface is needed, because the logging format ignores it.
        widget->Draw(nullptr, &context);
        return log;
    }

    // Declared before the bullets and so destroyed after them, because a format object keeps a raw
    // pointer to this log.
    BulletLog log;
    std::vector<RefPtr<CLQBullet>> bullets;
};

TEST_F(CLQBulletTest, BulletsUnderAListAreNumberedInDrawingOrderAndFollowAFixedIndex)
{
    RefPtr<LoggingBulletFormat> format = Format("list");
    RefPtr<CLQBulletList> list = ListOf({Bullet().Get(), Bullet().Get(), Bullet().Get()});
    list->SetFormat(format.Get());
    EXPECT_EQ(list->GetStart(), 0);
    EXPECT_EQ(Draw(list.Get()),
              (BulletLog{"list draw 0/0 +font", "list draw 1/0 +font", "list draw 2/0 +font"}));

    // A fixed index also moves the list's counter: the first bullet takes 0, the second shows its
    // own 10, and the third goes on with 11 instead of 2.
    bullets[1]->SetIndex(10);
    EXPECT_EQ(Draw(list.Get()),
              (BulletLog{"list draw 0/0 +font", "list draw 10/0 +font", "list draw 11/0 +font"}));

    // The list's kind and format go to bullets without a kind of their own; a bullet's own
    // format wins.
    list->SetKind(4);
    bullets[2]->SetKind(2);
    // A bullet with a kind of its own takes nothing from the list: the default drawing, which
    // draws nothing without a surface.
    EXPECT_EQ(Draw(list.Get()), (BulletLog{"list draw 0/4 +font", "list draw 10/4 +font"}));
    RefPtr<LoggingBulletFormat> own = Format("own");
    bullets[0]->SetFormat(own.Get());
    // The third bullet now logs 11/2: its kind is its own, but its number still comes from the
    // list. A kind of its own cuts a bullet off from the list's kind and format, not from the
    // counting.
    bullets[2]->SetFormat(own.Get());
    EXPECT_EQ(Draw(list.Get()),
              (BulletLog{"own draw 0/4 +font", "list draw 10/4 +font", "own draw 11/2 +font"}));
}

TEST_F(CLQBulletTest, OutsideAnyListABulletHasIndexZeroAndItsOwnKind)
{
    RefPtr<CLQBullet> bullet = Bullet();
    RefPtr<LoggingBulletFormat> format = Format("own");
    bullet->SetFormat(format.Get());
    bullet->SetKind(5);
    EXPECT_EQ(Draw(bullet.Get()), (BulletLog{"own draw 0/5 +font"}));
    // A fixed index doesn't need a list: the number changes from 0 to 7 while the kind stays 5.
    bullet->SetIndex(7);
    EXPECT_EQ(Draw(bullet.Get()), (BulletLog{"own draw 7/5 +font"}));

    // A clone keeps the index, the kind and the format object.
    RefPtr<IQXVObject> made = RefPtr<IQXVObject>::Adopt(bullet->Clone(0));
    auto* clone = dynamic_cast<CLQBullet*>(made.Get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetIndex(), 7);
    EXPECT_EQ(clone->GetKind(), 5);
    EXPECT_EQ(clone->GetFormat(), format.Get());
}

TEST_F(CLQBulletTest, TheDefaultDrawingMeasuresByKindAndKindZeroIsEmpty)
{
    SpySurface surface;
    struct Case
    {
        uint8_t kind;
        int32_t width;
        int32_t height;
    };
    // Kind 0 is empty; numbered kinds measure "AA." or "AA)", the others "A" (7 x 13 a letter).
    constexpr Case kCases[] = {{0, 0, 0}, {4, 21, 13}, {5, 21, 13}, {2, 7, 13}};
    for (const Case& c : kCases) {
        RefPtr<CLQBullet> bullet = MakeRef<CLQBullet>(1u);
        bullet->SetKind(c.kind);
        ArrangeContext context;
        context.surface = &surface;
        // Starts at -1 so that an output left unwritten can't pass for the measured 0 of kind 0.
        int32_t size[2] = {-1, -1};
        // There is no list and no format object here, so the default drawing measures. Three
        // letters give 3 x 7 = 21 for kinds 4 and 5, and one letter gives 7 for kind 2.
        EXPECT_TRUE(bullet->GetContentSize(&context, &size[0], &size[1]));
        EXPECT_EQ(size[0], c.width) << int{c.kind};
        EXPECT_EQ(size[1], c.height) << int{c.kind};
    }
    RefPtr<CLQBullet> bullet = MakeRef<CLQBullet>(1u);
    int32_t size[2] = {-1, -1};
    EXPECT_TRUE(bullet->GetContentSize(nullptr, &size[0], &size[1]));
    EXPECT_EQ(size[0], 0);
    EXPECT_EQ(size[1], 0);
    // Both outputs may be null; the call still answers true.
    EXPECT_TRUE(bullet->GetContentSize(nullptr, nullptr, nullptr));
}

TEST_F(CLQBulletTest, NestedListsRestoreTheOuterCounterAndMeasureThroughTheListsFormat)
{
    RefPtr<LoggingBulletFormat> outerFormat = Format("outer");
    RefPtr<LoggingBulletFormat> innerFormat = Format("inner");
    RefPtr<CLQBullet> first = Bullet();
    RefPtr<CLQBullet> last = Bullet();
    RefPtr<CLQBulletList> inner = ListOf({Bullet().Get(), Bullet().Get()});
    inner->SetFormat(innerFormat.Get());
    // A start far from the outer list's numbers makes a mix-up of the two counters visible in the
    // log.
    inner->SetStart(100);
    RefPtr<CLKLayoutBox> box = MakeRef<CLKLayoutBox>(uint8_t{1}, 1u);
    box->InsertChild(first.Get(), false);
    box->InsertChild(inner.Get(), false);
    box->InsertChild(last.Get(), false);
    RefPtr<CLQBulletList> outer = MakeRef<CLQBulletList>(1u);
    outer->SetInnerWidget(box.Get());
    outer->SetFormat(outerFormat.Get());
    // The outer list gives 0 to its first bullet, the inner one counts 100 and 101, and the last
    // bullet gets 1. The nested list uses up none of the outer numbers, and its format ends with
    // it too.
    EXPECT_EQ(Draw(outer.Get()), (BulletLog{"outer draw 0/0 +font", "inner draw 100/0 +font",
                                            "inner draw 101/0 +font", "outer draw 1/0 +font"}));

    // Measured under the list, a bullet measures through the list's format with the font.
    log.clear();
    RefPtr<CLQBulletList> list = ListOf({Bullet().Get()});
    list->SetFormat(outerFormat.Get());
    list->SetStart(3);
    ArrangeContext context;
    int32_t size[2] = {0, 0};
    // The context has no surface set, which is enough because the logging format answers without
    // one. With a single bullet, the list's size is that bullet's 9 x 4.
    list->MeasureSize(&context, &size[0], &size[1]);
    EXPECT_EQ(log, (BulletLog{"outer measure 3/0 +font"}));
    EXPECT_EQ(size[0], 9);
    EXPECT_EQ(size[1], 4);
}

// The window measures its content without a context: the bullets inside a list are numbered
// and measured through the list then as well, not cached as unnumbered empty bullets.
TEST_F(CLQBulletTest, AListMeasuredWithoutAContextStillNumbersItsBullets)
{
    RefPtr<LoggingBulletFormat> format = Format("list");
    RefPtr<CLQBulletList> list = ListOf({Bullet().Get(), Bullet().Get()});
    list->SetFormat(format.Get());
    list->SetStart(1);
    list->SetKind(4);
    int32_t size[2] = {0, 0};
    list->MeasureSize(nullptr, &size[0], &size[1]);
    EXPECT_EQ(log, (BulletLog{"list measure 1/4 +font", "list measure 2/4 +font"}));
    // The box stacks its two bullets: the width is that of the widest, 9, and the heights add up
    // to 4 + 4 = 8.
    EXPECT_EQ(size[0], 9);
    EXPECT_EQ(size[1], 8);

    // The scope closes with the measure: a bullet measured afterwards is outside every list.
    log.clear();
    RefPtr<CLQBullet> alone = Bullet();
    // The width still holds 9 from the list's measure, so the 0 expected below shows that this
    // call wrote it. A format left over from the list would have added a log line.
    EXPECT_TRUE(alone->GetContentSize(nullptr, &size[0], &size[1]));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(size[0], 0);
}

TEST_F(CLQBulletTest, SetStartKeepsEveryStartInRangeAndClampsTheRest)
{
    struct Case
    {
        int32_t start;
        int32_t readBack;
    };
    constexpr Case kCases[] = {{5, 5},
                               {-3, -3},
                               {0, 0},
                               {1, 1},
                               {kBulletStartMax, kBulletStartMax},
                               {kBulletStartMin, kBulletStartMin},
                               {INT_MAX, kBulletStartMax},
                               {INT_MIN, kBulletStartMin}};
    RefPtr<CLQBulletList> list = MakeRef<CLQBulletList>(1u);
    // The flag is set before the starts are tried and read back after each one, because storing a
    // start must not disturb it, even at both ends of the range.
    list->SetFlag(true);
    for (const Case& c : kCases) {
        list->SetStart(c.start);
        EXPECT_EQ(list->GetStart(), c.readBack) << c.start;
        EXPECT_TRUE(list->GetFlag()) << c.start;
    }
    list->SetFlag(false);
    // The last case left the start at the minimum, and clearing the flag must not change it.
    // INT_MIN >> 1 is -1073741824, so this also pins the value of kBulletStartMin.
    EXPECT_EQ(list->GetStart(), INT_MIN >> 1);
    EXPECT_FALSE(list->GetFlag());

    // The first bullet takes the start.
    RefPtr<LoggingBulletFormat> format = Format("list");
    // Each start gets a new list with two new bullets. A start of -3 gives -3 and -2, so negative
    // numbers count upwards as well.
    for (int32_t start : {5, -3, 0}) {
        RefPtr<CLQBulletList> numbered = ListOf({Bullet().Get(), Bullet().Get()});
        numbered->SetFormat(format.Get());
        numbered->SetStart(start);
        EXPECT_EQ(Draw(numbered.Get()), (BulletLog{"list draw " + std::to_string(start) + "/0 +font",
                                                   "list draw " + std::to_string(start + 1) + "/0 +font"}));
    }
}

TEST_F(CLQBulletTest, AFixedIndexAtTheTopOfTheRangeDoesNotOverflowTheCounter)
{
    RefPtr<LoggingBulletFormat> format = Format("list");
    RefPtr<CLQBulletList> list = ListOf({Bullet().Get(), Bullet().Get()});
    list->SetFormat(format.Get());
    // Counting on from here would need INT_MAX + 1, which an int32_t can't hold. The counter stays
    // at the top instead, and both bullets show 2147483647.
    bullets[0]->SetIndex(INT_MAX);
    EXPECT_EQ(Draw(list.Get()), (BulletLog{"list draw 2147483647/0 +font", "list draw 2147483647/0 +font"}));
    // An empty list draws nothing.
    RefPtr<CLQBulletList> empty = MakeRef<CLQBulletList>(1u);
    // Draw clears the log first, so the two lines of the draw before can't hide in this result.
    EXPECT_TRUE(Draw(empty.Get()).empty());
}

} // namespace
