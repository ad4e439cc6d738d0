#include "gui/widgets/anchorets/CLQAnchoret.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GP/IGPWidgetVisiter.h"
#include "common/object/RefPtr.h"
#include "common/values/CLQValue.h"
#include "gui/widgets/anchorets/CLQAnchoretValue.h"
#include "gui/widgets/core/WidgetVisitRecord.h"

namespace {

// Records each step of a visit with the record's fifth byte at that moment.
class MarkVisiter final : public IGPWidgetVisiter
{
public:
    explicit MarkVisiter(const WidgetVisitRecord* record) : m_record(record) {}
    std::vector<std::string> steps;

    bool IsStopped() override { return false; }
    bool Enter(IGPWidgetImpl*, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override
    {
        Log("Enter");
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

TEST(CLQAnchoretTest, TestsItsKindByteKeptBesideTheCount)
{
    struct Case
    {
        const char* name;
        uint8_t kind;
        uint32_t asked;
        bool expected;
    };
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
    anchoret->AddRef();
    EXPECT_EQ(anchoret->GetKind(), 3);
    EXPECT_EQ(anchoret->Release(), 1);
    EXPECT_EQ(anchoret->GetKind(), 3);
    anchoret->SetKind(9);
    EXPECT_EQ(anchoret->GetKind(), 9);
    EXPECT_TRUE(anchoret->TestWidget(9));
    anchoret->AddRef();
    EXPECT_EQ(anchoret->Release(), 1) << "the kind does not leak into the count";
    EXPECT_EQ(anchoret->Release(), 0);
}

TEST(CLQAnchoretTest, MeasuresNothing)
{
    auto anchoret = RefPtr<CLQAnchoret>::Adopt(new CLQAnchoret(3, 1));
    int32_t width = 0xDEAD;
    int32_t height = 0xDEAD;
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
    const Case kCases[] = {
        {"visited", 0, {"Enter 2", "AfterEnter 2", "BeforeLeave 2", "Leave 2"}},
        {"skipped", 1, {}},
    };
    auto anchoret = RefPtr<CLQAnchoret>::Adopt(new CLQAnchoret(3, 1));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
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
        const uint8_t sentinel = 0xAB;
        value->SetByte(&sentinel);
        anchoret->ReportState(c.flag, value.Get());
        EXPECT_EQ(value->GetByte(), c.expectedByte);
    }
    anchoret->ReportState(0, nullptr);
}

TEST(CLQAnchoretValueTest, ValueGetCopiesTheCarriedValue)
{
    auto anchoret = RefPtr<CLQAnchoretValue>::Adopt(new CLQAnchoretValue(1));
    const int32_t carried = 42;
    anchoret->GetValue()->SetInt(&carried);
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
    EXPECT_EQ(anchoret->GetValue(), value);
    EXPECT_EQ(value->GetType(), 1);
    EXPECT_EQ(value->GetInt(), 0);
    value->AddRef();
    EXPECT_EQ(value->Release(), 1) << "answered without a reference for the caller";
}

} // namespace
