/*
 * Checks the small kind byte of CLQAnchoret, which is matched, replaced, reported to a value and
 * accepted from one without disturbing the reference count, and then its relatives that carry a
 * value or close an end marker. Most objects are made with a count of 1 and handed to
 * RefPtr::Adopt, which takes over that reference. The doubles record calls as text, and outputs
 * start with filler values, so both a missing and an unwanted write show up. Tables of cases run
 * the same steps with one input changed.
 */
#include "gui/widgets/anchorets/CLQAnchoret.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GP/IGPWidgetVisiter.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/values/CLQValue.h"
#include "gui/widgets/anchorets/CLQAnchoretEnding.h"
#include "gui/widgets/anchorets/CLQAnchoretValue.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/arrange/WidgetEndMarker.h"
#include "gui/widgets/core/WidgetVisitRecord.h"
#include "gui/widgets/lists/TreeFoldNode.h"
#include "gui/widgets/support/TestSeats.h"

namespace {

// Records each step of a visit with the record's fifth byte at that moment.
class MarkVisiter final : public IGPWidgetVisiter
{
public:
    // Keeps the pointer, not a copy, because the steps must show the mark as it is during the
    // visit. The record has to outlive the visiter.
    explicit MarkVisiter(const WidgetVisitRecord* record) : m_record(record) {}
    std::vector<std::string> steps;

    bool IsStopped() override { return false; }
    bool Enter(IGPWidgetImpl*, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override
    {
        Log("Enter");
        // True lets the visit go on to the later steps.
        return true;
    }
    void AfterEnter(IGPWidgetImpl*, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override
    {
        Log("AfterEnter");
    }
    void BeforeLeave(IGPWidgetImpl*, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override
    {
        Log("BeforeLeave");
    }
    void Leave(IGPWidgetImpl*, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override { Log("Leave"); }

private:
    void Log(const char* step) { steps.push_back(std::string(step) + " " + std::to_string(m_record->mark)); }
    const WidgetVisitRecord* m_record;
};

using Log = std::vector<std::string>;

// Records each close with its value.
class RecordingEndMarker final : public WidgetEndMarker
{
public:
    void Close(uint8_t value) override { log.push_back("close " + std::to_string(value)); }
    Log log;
};

// A seat of a tree layout that is a fold node and records what it is asked.
class FoldSeat final : public IGPWidgetSeatImpl, public TreeFoldNode
{
public:
    explicit FoldSeat(IGPWidget2* owner) : IGPWidgetSeatImpl(owner, 1) {}

    bool IsExpanded() override
    {
        log.push_back("expanded");
        // Fixed answers, true here and 77 in FillValue, that differ from the false and -1 the fold
        // test starts with.
        return true;
    }
    void FillValue(int32_t* value) override
    {
        log.push_back("fill");
        *value = 77;
    }
    void Move(int32_t value, bool flag) override
    {
        log.push_back("move " + std::to_string(value) + (flag ? " flagged" : ""));
    }

    Log log;
};

TEST(CLQAnchoretTest, TestsItsKindByteKeptBesideTheCount)
{
    struct Case
    {
        const char* name;
        uint8_t kind;
        uint32_t asked;
        bool expected;
    };
    // The kind asked for is cut to its low byte: 0x103 is 256 + 3 and so matches kind 3. The rows
    // with 0 and 255 cover both ends of the byte.
    constexpr Case kCases[] = {
        {"same kind", 3, 3, true}, {"other kind", 3, 4, false},  {"only the low byte", 3, 0x103, true},
        {"kind 0", 0, 0, true},    {"kind 255", 255, 255, true}, {"kind 255 asked 0", 255, 0, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto anchoret = RefPtr<CLQAnchoret>::Adopt(new CLQAnchoret(c.kind, 1));
        EXPECT_EQ(anchoret->TestWidget(c.asked), c.expected);
    }
}

TEST(CLQAnchoretTest, CountingLeavesTheKindAndSetKindReplacesIt)
{
    auto* anchoret = new CLQAnchoret(3, 1);
    // The count goes from 1 to 2, and the Release below answers the 1 that is left.
    anchoret->AddRef();
    EXPECT_EQ(anchoret->GetKind(), 3);
    EXPECT_EQ(anchoret->Release(), 1);
    EXPECT_EQ(anchoret->GetKind(), 3);
    anchoret->SetKind(9);
    EXPECT_EQ(anchoret->GetKind(), 9);
    EXPECT_TRUE(anchoret->TestWidget(9));
    // The same round again with kind 9 in place. A kind that spilled into the count would change
    // the answer of 1. The last Release answers 0 and ends the object, so nothing may touch it
    // afterwards.
    anchoret->AddRef();
    EXPECT_EQ(anchoret->Release(), 1) << "the kind does not leak into the count";
    EXPECT_EQ(anchoret->Release(), 0);
}

TEST(CLQAnchoretTest, MeasuresNothing)
{
    auto anchoret = RefPtr<CLQAnchoret>::Adopt(new CLQAnchoret(3, 1));
    int32_t width = 0xDEAD;
    int32_t height = 0xDEAD;
    // A null context is allowed here, and both outputs are written with 0, not left as they were.
    anchoret->MeasureSize(nullptr, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

TEST(CLQAnchoretTest, AVisitMarksTheAnchoretAndRestoresTheRecord)
{
    struct Case
    {
        const char* name;
        uint8_t skipMarked;
        std::vector<std::string> expected;
    };
    // During a visit the mark is 2 at every step, and afterwards it must be 7 again. With the skip
    // byte set no step is reported at all, not even Enter.
    const Case kCases[] = {
        {"visited", 0, {"Enter 2", "AfterEnter 2", "BeforeLeave 2", "Leave 2"}},
        {"skipped", 1, {}},
    };
    auto anchoret = RefPtr<CLQAnchoret>::Adopt(new CLQAnchoret(3, 1));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Filled by position: the second value is the skip byte and the fifth is the mark, set to
        // 7 so that restoring it can be told from clearing it.
        WidgetVisitRecord record{0, c.skipMarked, 0, 0, 7};
        MarkVisiter visiter(&record);
        anchoret->Visit(&record, &visiter, 0, 0, 0, 0);
        EXPECT_EQ(visiter.steps, c.expected);
        EXPECT_EQ(record.mark, 7);
    }
}

TEST(CLQAnchoretTest, ValueGetWritesTheKindByteOnlyWithAClearFlag)
{
    struct Case
    {
        const char* name;
        uint32_t flag;
        int expectedByte;
    };
    constexpr Case kCases[] = {{"clear flag", 0, 3}, {"flag set", 1, 0xAB}};
    auto anchoret = RefPtr<CLQAnchoret>::Adopt(new CLQAnchoret(3, 1));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto value = RefPtr<CLQValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, 1));
        // Differs from the kind 3, so a value left untouched still reads 0xAB when the flag is
        // set.
        const uint8_t sentinel = 0xAB;
        value->SetByte(&sentinel);
        anchoret->ReportState(c.flag, value.Get());
        EXPECT_EQ(value->GetByte(), c.expectedByte);
    }
    // A null value must be accepted even with a clear flag, where a kind would otherwise be
    // written.
    anchoret->ReportState(0, nullptr);
}

TEST(CLQAnchoretValueTest, ValueGetCopiesTheCarriedValue)
{
    auto anchoret = RefPtr<CLQAnchoretValue>::Adopt(new CLQAnchoretValue(1));
    const int32_t carried = 42;
    anchoret->GetValue()->SetInt(&carried);
    // Starts as a text value, so the copy has to change its type as well as its content.
    auto value = RefPtr<CLQValue>::Adopt(new CLQValue("text", CLQValue::Flag::Clear));
    anchoret->ReportState(0, value.Get());
    EXPECT_EQ(value->GetType(), anchoret->GetValue()->GetType());
    EXPECT_EQ(value->GetInt(), 42);
}

TEST(CLQAnchoretValueTest, IsKindSixWithOneValueMadeOnFirstUse)
{
    auto anchoret = RefPtr<CLQAnchoretValue>::Adopt(new CLQAnchoretValue(1));
    EXPECT_EQ(anchoret->GetKind(), kAnchoretValueKind);
    EXPECT_TRUE(anchoret->TestWidget(6));
    CLQValue* value = anchoret->GetValue();
    ASSERT_NE(value, nullptr);
    // The second call answers the same object, so what a caller stores in it stays with the
    // anchoret.
    EXPECT_EQ(anchoret->GetValue(), value);
    EXPECT_EQ(value->GetType(), 1);
    EXPECT_EQ(value->GetInt(), 0);
    // Raises the count from 1 to 2, so the 1 answered below proves that GetValue added no
    // reference. A caller that wants to keep the value must add its own.
    value->AddRef();
    EXPECT_EQ(value->Release(), 1) << "answered without a reference for the caller";
}

TEST(CLQAnchoretValueTest, ValueSetCopiesIntoTheCarriedValueMadeWithTheValuesKind)
{
    auto anchoret = RefPtr<CLQAnchoretValue>::Adopt(new CLQAnchoretValue(1));
    auto value = RefPtr<CLQValue>::Adopt(new CLQValue("text", CLQValue::Flag::Clear));
    // A set flag and then a null value come first, and neither may disturb the anchoret; only the
    // third call, with a clear flag and a value, copies the text.
    anchoret->AcceptState(1, value.Get());
    EXPECT_EQ(anchoret->GetKind(), kAnchoretValueKind);
    anchoret->AcceptState(0, nullptr);
    anchoret->AcceptState(0, value.Get());
    EXPECT_EQ(anchoret->GetValue()->GetType(), value->GetType());
    EXPECT_STREQ(anchoret->GetValue()->GetString(), "text");
    EXPECT_EQ(anchoret->GetKind(), kAnchoretValueKind) << "the value anchoret keeps kind 6";
}

TEST(CLQAnchoretTest, ValueSetTakesTheValuesByteAsTheKindOnlyWithAClearFlag)
{
    struct Case
    {
        const char* name;
        uint32_t flag;
        uint8_t byte;
        uint8_t expectedKind;
    };
    // With a clear flag the byte becomes the kind over its whole range, 0 and 255 included. With
    // the flag set the anchoret keeps the 3 it was made with.
    constexpr Case kCases[] = {
        {"byte 5", 0, 5, 5},
        {"byte 0", 0, 0, 0},
        {"byte 255", 0, 255, 255},
        {"flag set", 1, 5, 3},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, because accepting a byte changes the kind for good.
        auto anchoret = RefPtr<CLQAnchoret>::Adopt(new CLQAnchoret(3, 1));
        auto value = RefPtr<CLQValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, 1));
        value->SetByte(&c.byte);
        anchoret->AcceptState(c.flag, value.Get());
        EXPECT_EQ(anchoret->GetKind(), c.expectedKind);
        anchoret->AddRef();
        EXPECT_EQ(anchoret->Release(), 1) << "the kind does not leak into the count";
    }
}

TEST(CLQAnchoretEndingTest, ClosesTheMarkerWhenMeasuredDrawnOrArranged)
{
    auto ending = RefPtr<CLQAnchoretEnding>::Adopt(new CLQAnchoretEnding(kAnchoretEndingKind, 1));
    RecordingEndMarker marker;
    ArrangeContext arrange;
    // The marker is reached through the context of each call, so both the arrange and the draw
    // context have to carry it.
    arrange.endMarker = &marker;
    WidgetDrawContext draw;
    draw.endMarker = &marker;

    int32_t width = 0xDEAD;
    int32_t height = 0xDEAD;
    ending->MeasureSize(&arrange, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(marker.log, (Log{"close 1"}));
    // Draw closes the marker like the others, yet answers false.
    EXPECT_FALSE(ending->Draw(nullptr, &draw));
    ending->DoHorzArrange(&arrange, nullptr);
    ending->DoVertArrange(&arrange, nullptr);
    // One entry from each of measuring, drawing, horizontal and vertical arranging: the marker is
    // closed anew every time, not once per object.
    EXPECT_EQ(marker.log, (Log{"close 1", "close 1", "close 1", "close 1"}));
}

TEST(CLQAnchoretEndingTest, WithoutAMarkerNothingIsClosedAndTheKindStays)
{
    auto ending = RefPtr<CLQAnchoretEnding>::Adopt(new CLQAnchoretEnding(kAnchoretEndingKind, 1));
    ArrangeContext arrange;
    WidgetDrawContext draw;
    int32_t width = 0xDEAD;
    // Each output is optional: the width is still set to 0 when the height pointer is null, and
    // the next call passes no context and no outputs at all.
    ending->MeasureSize(&arrange, &width, nullptr);
    ending->MeasureSize(nullptr, nullptr, nullptr);
    EXPECT_EQ(width, 0);
    EXPECT_FALSE(ending->Draw(nullptr, &draw));
    EXPECT_FALSE(ending->Draw(nullptr, nullptr));
    ending->DoHorzArrange(nullptr, nullptr);
    ending->DoVertArrange(&arrange, nullptr);
    // Has no effect on this class, which keeps the kind it was made with.
    ending->SetKind(9);
    EXPECT_EQ(ending->GetKind(), kAnchoretEndingKind);
    EXPECT_TRUE(ending->TestWidget(kAnchoretEndingKind));
}

// The three bound-value hooks of a kind-1 anchoret reach its seat's fold node with argument
// 2 only; other kinds, other arguments and other seats do nothing.
TEST(CLQAnchoretTest, AFoldAnchoretAsksTheFoldNodeOfItsSeat)
{
    struct Case
    {
        const char* name;
        uint8_t kind;
        uint32_t argument;
        bool foldSeat;
        Log expected;
        bool expectedOut;
        int32_t expectedValue;
    };
    // Only the first row reaches the fold node. In the others the outputs must keep their starting
    // values false and -1, and the log must stay empty.
    const Case kCases[] = {
        {"kind 1, argument 2", 1, 2, true, {"expanded", "fill", "move 5 flagged"}, true, 77},
        {"kind 1, argument 3", 1, 3, true, {}, false, -1},
        {"kind 3, argument 2", 3, 2, true, {}, false, -1},
        {"a plain seat", 1, 2, false, {}, false, -1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RefPtr<TestLayout> layout = MakeRef<TestLayout>();
        auto anchoret = RefPtr<CLQAnchoret>::Adopt(new CLQAnchoret(c.kind, 1));
        auto* fold = new FoldSeat(layout.Get());
        layout->Keep(fold);
        // The layout keeps the seat from here on, so the test gives up its own reference but can
        // still read the log below.
        fold->Release();
        // The fold seat exists in both branches. For a plain seat the anchoret sits on another
        // seat of the same layout, so the empty log shows that only its own seat is asked.
        if (c.foldSeat)
            fold->SetWidget(anchoret.Get());
        else
            layout->AddSeat(anchoret.Get());
        bool out = false;
        int32_t value = -1;
        anchoret->IsBoundHidden(nullptr, c.argument, 0, &out);
        anchoret->GetBoundValue(nullptr, c.argument, &value);
        anchoret->SetBoundValue(nullptr, c.argument, 5, true);
        // Null outputs must not reach the fold node: the expected log has just one "expanded" and
        // one "fill", both from the calls above.
        anchoret->IsBoundHidden(nullptr, c.argument, 0, nullptr);
        anchoret->GetBoundValue(nullptr, c.argument, nullptr);
        EXPECT_EQ(fold->log, c.expected);
        EXPECT_EQ(out, c.expectedOut);
        EXPECT_EQ(value, c.expectedValue);
    }
    // An anchoret without a seat has no fold node to ask, so the call just has to return.
    auto loose = RefPtr<CLQAnchoret>::Adopt(new CLQAnchoret(1, 1));
    loose->SetBoundValue(nullptr, 2, 5, true);
}

} // namespace
