#include "gui/widgets/painters/CGPPainterManager.h"

#include <gtest/gtest.h>

#include "GP/IGPPainter.h"
#include "GP/PainterContext.h"
#include "common/object/MakeRef.h"
#include "gui/painting/lookup/CLQDefaultPainterProvider.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// A widget that paints through its own painter-manager part.
class ManagedPaintingWidget final : public TestWidget, public CGPPainterManager
{
public:
    explicit ManagedPaintingWidget(const char* type) : m_type(type) {}

    IQXVObject* Clone(uint32_t) override { return new ManagedPaintingWidget(*this); }
    CLQPainterManager* GetPainterManager() override { return this; }
    const char* GetPainterType() override { return m_type; }

private:
    ManagedPaintingWidget(ManagedPaintingWidget& source)
        : TestWidget(source), CGPPainterManager(source), m_type(source.m_type)
    {
    }
    ~ManagedPaintingWidget() override = default;

    const char* m_type;
};

class CGPPainterManagerTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        GetDefaultPainterProvider()->RegisterPainter("counted", nullptr, &MakeCountedPainter);
        m_live = CountedPainter::Live();
    }
    void TearDown() override
    {
        EXPECT_EQ(CountedPainter::Live(), m_live);
        WidgetTest::TearDown();
    }

    int m_live = 0;
};

// The painter is answered only when it is of the manager's type; a widget without a
// painter is answered null without the kind test.
TEST_F(CGPPainterManagerTest, GetPainterForChecksThePainterKind)
{
    struct Case
    {
        const char* name;
        const char* painterKind; // null: the provider answers no painter
        bool answered;
        int kindQueries;
    };
    constexpr Case kCases[] = {
        {"same type", "counted", true, 1},
        {"another type", "border", false, 1},
        {"none", nullptr, false, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        NamedPainter painter(c.painterKind != nullptr ? c.painterKind : "unused");
        LoggingProvider provider;
        provider.answer = c.painterKind != nullptr ? &painter : nullptr;
        RefPtr<ManagedPaintingWidget> widget = MakeRef<ManagedPaintingWidget>("counted");
        widget->SetFirstProvider(&provider);
        EXPECT_EQ(widget->GetPainterFor(widget.Get(), 0), c.answered ? &painter : nullptr);
        EXPECT_EQ(CGPPainterManager::GetWidgetPainter(widget.Get(), 0), c.answered ? &painter : nullptr);
        EXPECT_EQ(painter.kindQueries, 2 * c.kindQueries);
        widget->SetFirstProvider(nullptr);
    }
    RefPtr<ManagedPaintingWidget> widget = MakeRef<ManagedPaintingWidget>("counted");
    EXPECT_EQ(widget->GetPainterFor(nullptr, 0), nullptr);
}

// A clone looks its painter up again and gets a new one; both are freed with their
// widgets.
TEST_F(CGPPainterManagerTest, CloneLooksItsPainterUpAgain)
{
    RefPtr<ManagedPaintingWidget> widget = MakeRef<ManagedPaintingWidget>("counted");
    IGPPainter* painter = widget->GetPainter(0, nullptr);
    ASSERT_NE(painter, nullptr);
    RefPtr<IQXVObject> clone = RefPtr<IQXVObject>::Adopt(widget->Clone(0));
    auto* cloned = static_cast<ManagedPaintingWidget*>(clone.Get());
    EXPECT_EQ(cloned->GetFirstProvider(), nullptr);
    IGPPainter* again = cloned->GetPainter(0, nullptr);
    EXPECT_NE(again, nullptr);
    EXPECT_NE(again, painter);
    EXPECT_EQ(CountedPainter::Live(), m_live + 2);
}

// Painters made for widgets are freed with them: many widgets made, drawn and destroyed
// leave no painter behind. One whose painter came from a chained provider, or was
// installed from outside, leaves that painter alive.
TEST_F(CGPPainterManagerTest, PaintersAreFreedWithTheirWidgets)
{
    const CGPRect rect(0, 0, 10, 10);
    for (int i = 0; i < 10000; ++i) {
        RefPtr<ManagedPaintingWidget> widget = MakeRef<ManagedPaintingWidget>("counted");
        PainterContext context{0, widget.Get(), nullptr, nullptr, nullptr};
        IGPPainter* painter = widget->GetPainter(0, nullptr);
        ASSERT_NE(painter, nullptr);
        painter->Draw(nullptr, &rect, &context);
        widget->DrawExtraPainters(nullptr, &rect, &context);
    }
    EXPECT_EQ(CountedPainter::Live(), m_live);

    CountedPainter chainedPainter;
    CountedPainter installed;
    LoggingProvider chained;
    chained.answer = &chainedPainter;
    GetDefaultPainterProvider()->SetChainedProvider(&chained);
    {
        RefPtr<ManagedPaintingWidget> fromChained = MakeRef<ManagedPaintingWidget>("counted");
        EXPECT_EQ(fromChained->GetPainter(0, nullptr), &chainedPainter);
        RefPtr<ManagedPaintingWidget> withInstalled = MakeRef<ManagedPaintingWidget>("counted");
        withInstalled->SetFirstProvider(&installed);
        EXPECT_EQ(withInstalled->GetPainter(0, nullptr), &installed);
    }
    GetDefaultPainterProvider()->ReleaseChained();
    EXPECT_EQ(CountedPainter::Live(), m_live + 2);
    EXPECT_EQ(chained.count, 1);
}

} // namespace
