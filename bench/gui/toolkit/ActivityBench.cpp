// The window content's costs beside their yardsticks: pointer moves through the activity
// into a root holding 1,000 widgets, beside the same records handed straight to the root;
// and window rectangles computed by the arrangement setting over every size mode, beside a
// plain switch written here. Points, values and modes come from a seeded generator, so no
// two neighbouring calls take the same path.
#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "GP/QuiCreateParam.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/focus/CLQPopupSash.h"
#include "gui/painting/support/MemorySurface.h"
#include "gui/toolkit/content/CQuiActivity.h"
#include "gui/toolkit/content/CQuiPopupSash.h"
#include "gui/toolkit/content/CQuiWindowArrange.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "gui/widgets/root/CRootInputEvent.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

// Two pairs of benchmarks share this set-up. The pointer pair builds a ContentBenchTree, whose
// constructor paints once to arrange the widgets, then walks its points through OnMouseMove on the
// activity or OnInput on that activity's root. The arrange pair takes its cases from
// ArrangeBenchCases and computes a rectangle from each, by prepared CQuiWindowArrange objects or
// by PlainArrangeLength followed by PlainArrangeOffset. The seeds are fixed, so both halves of a
// pair get equal input within one build, and the set-up stays outside the timed loops.
constexpr int kContentRows = 10;
constexpr int kContentPerRow = 100;
// The widest leaf is 8 and a row holds 100, so 800 covers the leaves of any row; ten rows of at
// most 12 give 120 in the same way. A change to the size ranges in ContentBenchTree has to be
// carried over here.
constexpr int kContentWidth = kContentPerRow * 8;
constexpr int kContentHeight = kContentRows * 12;
constexpr int kPointCount = 4096;

// A leaf of a fixed size that takes the pointer.
class ContentBenchLeaf final : public CLQWidgetRect
{
public:
    ContentBenchLeaf(int32_t width, int32_t height) : CLQWidgetRect(1), m_width(width), m_height(height) {}
    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = m_width;
        *height = m_height;
        return true;
    }

private:
    // Private, so a leaf cannot stand on the stack or be deleted from outside; it lives by its
    // references, which is why it is made with MakeRef.
    ~ContentBenchLeaf() override = default;
    int32_t m_width;
    int32_t m_height;
};

// An activity whose main sash holds rows of leaves of irregular sizes, arranged once.
struct ContentBenchTree
{
    ContentBenchTree() : surface(kContentWidth, kContentHeight, 0xFFFFFFFF)
    {
        // One generator gives the leaf sizes first and the points after them, so an extra draw for
        // the leaves would shift the points too.
        std::mt19937 random(64);
        std::uniform_int_distribution<int32_t> width(4, 8);
        std::uniform_int_distribution<int32_t> height(6, 12);
        RefPtr<CLKLayoutBox> column = MakeRef<CLKLayoutBox>(uint8_t{1}, 1u);
        for (int row = 0; row < kContentRows; ++row) {
            RefPtr<CLKLayoutBox> line = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
            for (int i = 0; i < kContentPerRow; ++i)
                line->InsertChild(MakeRef<ContentBenchLeaf>(width(random), height(random)).Get(), false);
            column->InsertChild(line.Get(), false);
        }
        activity = RefPtr<CQuiActivity>::Adopt(new CQuiActivity(nullptr, nullptr));
        activity->GetMainSash()->GetSashWidget()->SetInnerWidget(column.Get());
        activity->GetMainSash()->SetAlignment(7, true);
        const CGPRect all(0, 0, kContentWidth, kContentHeight);
        // The paint comes after the content and alignment are set, because it is what gives the
        // leaves their places before the first timed move.
        activity->OnPaint(nullptr, &surface, &all, &all);
        std::uniform_int_distribution<int32_t> x(0, kContentWidth - 1);
        std::uniform_int_distribution<int32_t> y(0, kContentHeight - 1);
        for (int i = 0; i < kPointCount; ++i)
            points.emplace_back(x(random), y(random));
    }
    ~ContentBenchTree()
    {
        // Members are destroyed after this body has run, so the activity is dropped by hand;
        // otherwise it would still hold its widgets while the registry is freed.
        activity = nullptr;
        FreeWidgetRegistry();
    }

    MemorySurface surface;
    RefPtr<CQuiActivity> activity;
    std::vector<CGPPoint> points;
};

void BM_PointerMovesThroughActivity(benchmark::State& state)
{
    ContentBenchTree tree;
    size_t at = 0;
    // The index runs on and wraps by remainder: a million iterations over 4,096 points go round
    // the list about 244 times.
    for (auto _ : state)
        benchmark::DoNotOptimize(tree.activity->OnMouseMove(nullptr, &tree.points[at++ % kPointCount]));
}
BENCHMARK(BM_PointerMovesThroughActivity)->Iterations(1000000);

void BM_PointerMovesStraightToRoot(benchmark::State& state)
{
    ContentBenchTree tree;
    CLKLayoutRooter* root = tree.activity->GetRoot();
    size_t at = 0;
    for (auto _ : state) {
        // A new record for each move keeps whatever one call leaves in it from reaching the next;
        // making it is part of the measured time.
        CRootInputEvent record(3, 0, 1, 0, 0);
        benchmark::DoNotOptimize(root->OnInput(nullptr, &tree.points[at++ % kPointCount], &record));
    }
}
BENCHMARK(BM_PointerMovesStraightToRoot)->Iterations(1000000);

struct ArrangeBenchCase
{
    uint8_t horzMode;
    uint8_t vertMode;
    int32_t horzValue;
    int32_t vertValue;
    uint8_t horzAlign;
    uint8_t vertAlign;
    CGPRect reference;
    int32_t preferredWidth;
    int32_t preferredHeight;
};

std::vector<ArrangeBenchCase> ArrangeBenchCases()
{
    std::mt19937 random(105);
    std::uniform_int_distribution<int> mode(0, 16);
    // Taken as ten-thousandths, these values run from below zero to twice the length (20000 /
    // 10000), so the clamp at zero gets used as well.
    std::uniform_int_distribution<int32_t> value(-200, 20000);
    std::uniform_int_distribution<int32_t> length(1, 2000);
    const uint8_t aligns[] = {1, 2, 3, 7};
    std::uniform_int_distribution<int> align(0, 3);
    std::vector<ArrangeBenchCase> cases(kPointCount);
    for (ArrangeBenchCase& c : cases) {
        c.horzMode = static_cast<uint8_t>(mode(random));
        c.vertMode = static_cast<uint8_t>(mode(random));
        c.horzValue = value(random);
        c.vertValue = value(random);
        c.horzAlign = aligns[align(random)];
        c.vertAlign = aligns[align(random)];
        // Right and bottom depend on left and top, so they are filled in afterwards. A left of 50
        // and a draw of 300 give a right of 350, and since draws start at 1 the rectangle is never
        // empty.
        c.reference = CGPRect(length(random), length(random), 0, 0);
        c.reference.right = c.reference.left + length(random);
        c.reference.bottom = c.reference.top + length(random);
        c.preferredWidth = length(random);
        c.preferredHeight = length(random);
    }
    return cases;
}

// The yardstick: the same table of lengths and offsets as one plain switch, without the
// widget mode (no widget is held in the cases) and with the default bounds.
int32_t PlainArrangeLength(uint8_t mode, int32_t value, int32_t reference, int32_t preferred)
{
    // Modes without a case below (0, 3, 9, 14, 15 and 16 of those drawn) keep the preferred
    // length.
    int64_t length = preferred;
    switch (mode) {
    case 1:
        length = value;
        break;
    case 2:
        // The value counts ten-thousandths of the reference: 333 * 5000 = 1665000, over 10000 is
        // 166.5, and the cast cuts it to 166. The product of two 32-bit numbers can need 64 bits,
        // hence the cast before multiplying.
        length = static_cast<int64_t>(static_cast<double>(static_cast<int64_t>(reference) * value) / 10000.0);
        break;
    case 4:
        length = static_cast<int64_t>(static_cast<double>(static_cast<int64_t>(preferred) * value) / 10000.0);
        break;
    case 5:
    case 6:
        length = std::min(reference, preferred);
        break;
    case 7:
        length = reference;
        break;
    case 8:
        // A negative value shrinks the length: 100 with -200 gives -100, which the final clamp
        // turns into 0.
        length = static_cast<int64_t>(preferred) + value;
        break;
    case 10:
        length = std::min<int64_t>(reference, static_cast<int64_t>(preferred) + value);
        break;
    case 11:
        length = std::min(reference, value);
        break;
    case 12:
        length = std::max<int64_t>(reference, static_cast<int64_t>(preferred) + value);
        break;
    case 13:
        length = std::max(reference, value);
        break;
    default:
        break;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(length, 0, 2147483647));
}

int32_t PlainArrangeOffset(uint8_t alignment, int32_t total, int32_t length)
{
    // Room is negative when the length exceeds the total. For a total of 100 and a length of 150
    // it is -50: alignment 2 starts at -25, spilling over both sides, alignment 3 starts at -50 so
    // that the far edges meet, and 7 stays at 0.
    const int64_t room = static_cast<int64_t>(total) - length;
    switch (alignment) {
    case 2:
        return static_cast<int32_t>(room / 2);
    case 3:
        return static_cast<int32_t>(room);
    case 7:
        return room > 0 ? static_cast<int32_t>(room / 2) : 0;
    default:
        return 0;
    }
}

void BM_ComputeWindowRect(benchmark::State& state)
{
    const std::vector<ArrangeBenchCase> cases = ArrangeBenchCases();
    std::vector<std::unique_ptr<CQuiWindowArrange>> settings;
    for (const ArrangeBenchCase& c : cases) {
        // Settings are pushed in the order of the cases, so one index finds both the setting and
        // the reference it belongs to.
        settings.push_back(std::make_unique<CQuiWindowArrange>());
        settings.back()->SetHorzMode(c.horzMode, c.horzValue);
        settings.back()->SetVertMode(c.vertMode, c.vertValue);
        settings.back()->SetHorzAlign(c.horzAlign);
        settings.back()->SetVertAlign(c.vertAlign);
    }
    size_t at = 0;
    tagQuiCreateParam record;
    for (auto _ : state) {
        const size_t index = at++ % kPointCount;
        const ArrangeBenchCase& c = cases[index];
        settings[index]->ComputeWindowRect(&c.reference, c.preferredWidth, c.preferredHeight, &record);
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_ComputeWindowRect);

void BM_PlainSwitchWindowRect(benchmark::State& state)
{
    const std::vector<ArrangeBenchCase> cases = ArrangeBenchCases();
    size_t at = 0;
    tagQuiCreateParam record;
    for (auto _ : state) {
        const ArrangeBenchCase& c = cases[at++ % kPointCount];
        const int32_t totalWidth = c.reference.right - c.reference.left;
        const int32_t totalHeight = c.reference.bottom - c.reference.top;
        record.width = PlainArrangeLength(c.horzMode, c.horzValue, totalWidth, c.preferredWidth);
        record.height = PlainArrangeLength(c.vertMode, c.vertValue, totalHeight, c.preferredHeight);
        // The offset needs the finished length, so width and height come first. For a reference
        // from 10 to 110, mode 2 with 5000 gives width 50, and alignment 2 adds 50 / 2 = 25, so
        // left is 35.
        record.left = c.reference.left + PlainArrangeOffset(c.horzAlign, totalWidth, record.width);
        record.top = c.reference.top + PlainArrangeOffset(c.vertAlign, totalHeight, record.height);
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_PlainSwitchWindowRect);

} // namespace
