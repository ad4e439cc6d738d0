/*
 * Checks the painter library's factory from the outside: which class each maker and each
 * registered name gives, which inputs give null, and who owns what comes back. Two tables pair
 * names or member function pointers with class checks, and loops run them through a fresh
 * CQXVPainterImpl. Made painters go into OwnPainter, which holds them until the scope ends, while
 * drawers and brush drawings are released by hand so that their counts show. SpySurface records
 * drawing calls for comparison. The last tests work on state shared by the whole process, the kept
 * factory and the default provider, and call ReleasePainterLibrary so that nothing carries over.
 */
#include "painter/entry/CQXVPainterImpl.h"

#include <climits>
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "GP/IGPArrangeAdjuster.h"
#include "GP/IGPBitmap.h"
#include "GP/IGPBrushDrawing.h"
#include "GP/IGPDrawer.h"
#include "GP/IGPPainterManager.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "gui/graph/chart/CExChartPainterImpl.h"
#include "gui/painting/lookup/CLQDefaultPainterProvider.h"
#include "gui/painting/painters/CLQBackgroundPainterDefault.h"
#include "gui/painting/painters/CLQBorderPainterDefault.h"
#include "gui/painting/painters/CLQCalendarPainterDefault.h"
#include "gui/painting/painters/CLQDraggerPainterDefault.h"
#include "gui/painting/painters/CLQEditPainterDefault.h"
#include "gui/painting/painters/CLQExTablePainterDefault.h"
#include "gui/painting/painters/CLQGanttPainterDefault.h"
#include "gui/painting/painters/CLQImagePainterDefault.h"
#include "gui/painting/painters/CLQLinkPainterDefault.h"
#include "gui/painting/painters/CLQPagePainterDefault.h"
#include "gui/painting/painters/CLQRulerPainterDefault.h"
#include "gui/painting/painters/CLQSeparatorPainterDefault.h"
#include "gui/painting/painters/CLQStaticPainterDefault.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/painters/CLQMenuPainterDefault.h"
#include "painter/entry/PainterLibrary.h"
#include "painter/painters/CLQBackgroundPainterDefaultChat.h"
#include "painter/painters/CLQBackgroundPainterDefaultOutbar.h"
#include "painter/painters/CLQBackgroundPainterDefaultSheet.h"
#include "painter/painters/CLQBackgroundPainterDefaultTabPages.h"
#include "painter/painters/CLQBackgroundPainterDefaultTool.h"
#include "painter/painters/CLQCompositePainterDefault.h"
#include "painter/painters/CLQDropperPainterDefault.h"
#include "painter/painters/CLQFlashPainterDefault.h"
#include "painter/painters/CLQGridPainterDefault.h"
#include "painter/painters/CLQGridPainterForm.h"
#include "painter/painters/CLQHeaderPainterDefault.h"
#include "painter/painters/CLQSeparatorPainterDefaultOutbar.h"
#include "painter/painters/CLQShowPainterMoney.h"
#include "painter/support/OwnedPainter.h"
#include "painter/workflow/CLQWorkflowPainterDefault.h"

#include <gtest/gtest.h>

namespace {

using PainterCheck = bool (*)(IGPPainter*);

// A registry name and the check for the class it must make. The check is a plain function pointer,
// so one array can hold a PainterIs instance for each class.
struct NamedPainterRow
{
    // Both the key passed to GetPainterByName and the label in a failure trace.
    const char* name;
    PainterCheck isClass;
};

// The library's registry, in registration order.
const NamedPainterRow kRegisteredPainters[] = {
    {"background", &PainterIs<CLQBackgroundPainterDefault>},
    {"border", &PainterIs<CLQBorderPainterDefault>},
    {"static", &PainterIs<CLQStaticPainterDefault>},
    {"edit", &PainterIs<CLQEditPainterDefault>},
    {"image", &PainterIs<CLQImagePainterDefault>},
    {"header", &PainterIs<CLQHeaderPainterDefault>},
    {"flash", &PainterIs<CLQFlashPainterDefault>},
    {"link", &PainterIs<CLQLinkPainterDefault>},
    {"grid", &PainterIs<CLQGridPainterDefault>},
    {"separator", &PainterIs<CLQSeparatorPainterDefault>},
    {"dragger", &PainterIs<CLQDraggerPainterDefault>},
    {"dropper", &PainterIs<CLQDropperPainterDefault>},
    {"menu", &PainterIs<CLQMenuPainterDefault>},
    {"page", &PainterIs<CLQPagePainterDefault>},
    {"calendar", &PainterIs<CLQCalendarPainterDefault>},
    {"ruler", &PainterIs<CLQRulerPainterDefault>},
    {"extable", &PainterIs<CLQExTablePainterDefault>},
    {"composite", &PainterIs<CLQCompositePainterDefault>},
    {"grid.form", &PainterIs<CLQGridPainterForm>},
    {"show_money", &PainterIs<CLQShowPainterMoney>},
};

// Looks up each name twice. A painter registered under a new name needs a row in the table above
// to be covered here; the rows are found by name, so their order does not affect the result.
TEST(CQXVPainterImplTest, EveryRegisteredNameMakesANewPainterOfItsClass)
{
    CQXVPainterImpl factory;
    std::set<std::string> names;
    for (const NamedPainterRow& row : kRegisteredPainters) {
        SCOPED_TRACE(row.name);
        // Guards the table itself: insert reports false for a name already seen, which would
        // otherwise just test one painter twice.
        EXPECT_TRUE(names.insert(row.name).second) << "listed twice";
        auto first = OwnPainter(factory.GetPainterByName(row.name, 0));
        auto second = OwnPainter(factory.GetPainterByName(row.name, 0));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_TRUE(row.isClass(first->GetPainterPart()));
        // Both painters are still owned at this point, so equal addresses can only mean one shared
        // object. Had the first been freed already, the second could have reused its address.
        EXPECT_NE(first.get(), second.get());
    }
}

TEST(CQXVPainterImplTest, NamesTheLibraryDoesNotRegisterGiveNull)
{
    CQXVPainterImpl factory;
    // The toolkit registers these four; this registry has only its own twenty.
    for (const char* name : {"tree", "cover", "shadow", "focuser", "", "grid.", "nothing"}) {
        SCOPED_TRACE(name);
        // Names have to match in full: "grid." begins like the registered "grid.form" and extends
        // "grid", yet gives null.
        EXPECT_EQ(factory.GetPainterByName(name, 0), nullptr);
    }
    EXPECT_EQ(factory.GetPainterByName(nullptr, 0), nullptr);
}

TEST(CQXVPainterImplTest, TheExTableFactoryTakesNoOwnerFromTheParameter)
{
    // A number passed by name is never read as an object.
    CQXVPainterImpl factory;
    auto painter = OwnPainter(factory.GetPainterByName("extable", 0x12345678));
    ASSERT_NE(painter, nullptr);
    SpySurface spy;
    const CGPRect rect(0, 0, 40, 30);
    // Draw is the step that could follow a kept owner. If the painter had stored 0x12345678 as a
    // pointer, using it here would touch an arbitrary address; the test asks only that the call
    // returns.
    painter->GetPainterPart()->Draw(&spy, &rect, nullptr);
}

// Pairs a maker of the factory with the class it must give. The makers share one signature, so a
// maker with other parameters, such as NewTabPageBackgroundPainter, cannot have a row and has its
// own test.
struct MakerRow
{
    // Only a label for the failure trace, not a registry key: "form grid" here is "grid.form" in
    // the registry.
    const char* name;
    IGPPainter* (CQXVPainterImpl::*make)(const char*);
    PainterCheck isClass;
};

// Includes makers whose painters have no row in the registry table, such as the gantt and the two
// outbar ones. The workflow and chart makers are checked in tests of their own.
const MakerRow kPainterMakers[] = {
    {"background", &CQXVPainterImpl::NewBackgroundPainter, &PainterIs<CLQBackgroundPainterDefault>},
    {"border", &CQXVPainterImpl::NewBorderPainter, &PainterIs<CLQBorderPainterDefault>},
    {"static", &CQXVPainterImpl::NewStaticPainter, &PainterIs<CLQStaticPainterDefault>},
    {"edit", &CQXVPainterImpl::NewEditPainter, &PainterIs<CLQEditPainterDefault>},
    {"image", &CQXVPainterImpl::NewImagePainter, &PainterIs<CLQImagePainterDefault>},
    {"header", &CQXVPainterImpl::NewHeaderPainter, &PainterIs<CLQHeaderPainterDefault>},
    {"flash", &CQXVPainterImpl::NewFlashPainter, &PainterIs<CLQFlashPainterDefault>},
    {"link", &CQXVPainterImpl::NewLinkPainter, &PainterIs<CLQLinkPainterDefault>},
    {"grid", &CQXVPainterImpl::NewGridPainter, &PainterIs<CLQGridPainterDefault>},
    {"separator", &CQXVPainterImpl::NewSeparatorPainter, &PainterIs<CLQSeparatorPainterDefault>},
    {"dragger", &CQXVPainterImpl::NewDraggerPainter, &PainterIs<CLQDraggerPainterDefault>},
    {"menu", &CQXVPainterImpl::NewMenuPainter, &PainterIs<CLQMenuPainterDefault>},
    {"page", &CQXVPainterImpl::NewPagePainter, &PainterIs<CLQPagePainterDefault>},
    {"calendar", &CQXVPainterImpl::NewCalendarPainter, &PainterIs<CLQCalendarPainterDefault>},
    {"ruler", &CQXVPainterImpl::NewRulerPainter, &PainterIs<CLQRulerPainterDefault>},
    {"extable", &CQXVPainterImpl::NewExTablePainter, &PainterIs<CLQExTablePainterDefault>},
    {"gantt", &CQXVPainterImpl::NewGanttPainter, &PainterIs<CLQGanttPainterDefault>},
    {"composite", &CQXVPainterImpl::NewCompositePainter, &PainterIs<CLQCompositePainterDefault>},
    {"dropper", &CQXVPainterImpl::NewDropperPainter, &PainterIs<CLQDropperPainterDefault>},
    {"form grid", &CQXVPainterImpl::NewFormGridPainter, &PainterIs<CLQGridPainterForm>},
    {"outbar background", &CQXVPainterImpl::NewOutbarBackgroundPainter,
     &PainterIs<CLQBackgroundPainterDefaultOutbar>},
    {"outbar separator", &CQXVPainterImpl::NewOutbarSeparatorPainter,
     &PainterIs<CLQSeparatorPainterDefaultOutbar>},
};

TEST(CQXVPainterImplTest, EachMakerAnswersANewPainterOfItsClass)
{
    CQXVPainterImpl factory;
    for (const MakerRow& row : kPainterMakers) {
        SCOPED_TRACE(row.name);
        // One call passes a string and the next passes null; a maker has to answer with a new
        // painter for both.
        auto first = OwnPainter((factory.*row.make)(""));
        auto second = OwnPainter((factory.*row.make)(nullptr));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_TRUE(row.isClass(first->GetPainterPart()));
        EXPECT_NE(first.get(), second.get());
    }
}

// The library's own painters take null surfaces, rectangles and contexts, and rectangles
// at the ends of the coordinate range, without a fault (the sanitizers watch).
TEST(CQXVPainterImplTest, ItsOwnPaintersTakeNullsAndFarRectangles)
{
    CQXVPainterImpl factory;
    // Collects 33 painters: seven by name, the two outbar ones and 24 tab page ones, from four
    // kinds at six positions each. The vector owns them all until the test ends.
    std::vector<std::unique_ptr<CLQMadePainter>> painters;
    for (const char* name : {"header", "flash", "grid", "dropper", "composite", "grid.form", "show_money"})
        painters.push_back(OwnPainter(factory.GetPainterByName(name, 0)));
    painters.push_back(OwnPainter(factory.NewOutbarBackgroundPainter("")));
    painters.push_back(OwnPainter(factory.NewOutbarSeparatorPainter("")));
    for (uint32_t kind = 1; kind <= 4; ++kind)
        for (uint8_t position : {0, 1, 2, 3, 4, 255})
            painters.push_back(OwnPainter(factory.NewTabPageBackgroundPainter(kind, position)));
    // The first rectangle ends at INT32_MAX, so adding a margin to its right or bottom edge would
    // overflow; the second starts at INT32_MIN, where subtracting one would. The third is
    // inverted, with left 40 and right 10 giving a width of -30, and the fourth is empty.
    const CGPRect kRects[] = {
        CGPRect(INT32_MAX - 30, INT32_MAX - 20, INT32_MAX, INT32_MAX),
        CGPRect(INT32_MIN, INT32_MIN, INT32_MIN + 25, INT32_MIN + 17),
        CGPRect(40, 30, 10, 5),
        CGPRect(3, 3, 3, 3),
    };
    for (const auto& made : painters) {
        ASSERT_NE(made, nullptr);
        IGPPainter* painter = made->GetPainterPart();
        SCOPED_TRACE(painter->GetTypeName());
        SpySurface spy;
        // None of the calls in this loop has its result checked; the test passes when they all
        // return without a fault. Each of the first four leaves out a different set of arguments.
        painter->Draw(nullptr, &kRects[0], nullptr);
        painter->Draw(&spy, nullptr, nullptr);
        painter->AdjustContentRect(&spy, nullptr, nullptr, 0, nullptr);
        painter->Measure(&spy, nullptr, nullptr, nullptr);
        for (const CGPRect& rect : kRects) {
            painter->Draw(&spy, &rect, nullptr);
            // The content rectangle is changed in place, so each round works on a copy and kRects
            // stays as it was for the next painter.
            CGPRect content = rect;
            painter->AdjustContentRect(&spy, nullptr, &content, 0, nullptr);
        }
        // The adjuster is optional, and painters that answer null skip this block.
        if (IGPArrangeAdjuster* adjuster = painter->GetArrangeAdjuster()) {
            // At INT32_MAX, any amount added to the width or height without a limit overflows a
            // signed integer, which the sanitizers report.
            int32_t width = INT32_MAX, height = INT32_MAX;
            adjuster->AdjustPreferredSize(nullptr, nullptr, &width, &height);
            adjuster->AdjustPreferredSize(nullptr, nullptr, nullptr, nullptr);
            // This copy goes through AdjustItemSizes and then AdjustItemRect, so the second call
            // gets whatever the first left in it.
            CGPRect item = kRects[0];
            int32_t added = 0;
            adjuster->AdjustItemSizes(nullptr, nullptr, INT32_MAX, INT32_MAX, &item, &added);
            adjuster->AdjustItemSizes(nullptr, nullptr, 1, 1, nullptr, nullptr);
            adjuster->AdjustItemRect(nullptr, 0, &item);
            adjuster->AdjustItemRect(nullptr, 1, nullptr);
        }
    }
}

TEST(CQXVPainterImplTest, TheReservedSlotAnswersNull)
{
    CQXVPainterImpl factory;
    // The argument makes no difference: no bits set and all bits set both give null.
    EXPECT_EQ(factory.Reserved(0), nullptr);
    EXPECT_EQ(factory.Reserved(~uintptr_t{0}), nullptr);
}

TEST(CQXVPainterImplTest, NewWorkflowPainterMakesTheWorkflowPainter)
{
    CQXVPainterImpl factory;
    auto workflow = OwnPainter(factory.NewWorkflowPainter(""));
    ASSERT_NE(workflow, nullptr);
    // The cast has to succeed before the object's own methods are used; the pointer it gives does
    // not own the painter, which stays with workflow.
    auto* made = dynamic_cast<CLQWorkflowPainterDefault*>(workflow.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetKind(), 8004);
    // The painter is its own arrange adjuster, so the adjuster pointer is good only as long as the
    // painter lives.
    EXPECT_EQ(made->GetArrangeAdjuster(), static_cast<IGPArrangeAdjuster*>(made));
}

TEST(CQXVPainterImplTest, NewChartPainterMakesTheChartPainter)
{
    CQXVPainterImpl factory;
    auto chart = OwnPainter(factory.NewChartPainter(""));
    ASSERT_NE(chart, nullptr);
    // The chart painter is in neither table above, so its class is checked here by a cast.
    EXPECT_NE(dynamic_cast<CExChartPainterImpl*>(chart.get()), nullptr);
}

TEST(CQXVPainterImplTest, NewSurfaceDrawerMakesABitmapOfItsSizeOrNothing)
{
    CQXVPainterImpl factory;
    IGPDrawer* drawer = factory.NewSurfaceDrawer(12, 7, 0xFF00FF00);
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->GetBitmap()->GetWidth(), 12);
    EXPECT_EQ(drawer->GetBitmap()->GetHeight(), 7);
    EXPECT_NE(drawer->GetSurface(), nullptr);
    // The drawer arrives with one count that belongs to the caller. This release brings it to 0,
    // so the bitmap and surface have to be looked at before it.
    EXPECT_EQ(drawer->Release(), 0);
    // Both sizes have to be positive: a zero width or a negative height gives null, and there is
    // then nothing to release.
    EXPECT_EQ(factory.NewSurfaceDrawer(0, 7, 0), nullptr);
    EXPECT_EQ(factory.NewSurfaceDrawer(12, -1, 0), nullptr);
}

TEST(CQXVPainterImplTest, AGridByItsMakerAndOneByNameDrawTheSame)
{
    CQXVPainterImpl factory;
    auto made = OwnPainter(factory.NewGridPainter(""));
    auto named = OwnPainter(factory.GetPainterByName("grid", 0));
    ASSERT_NE(made, nullptr);
    ASSERT_NE(named, nullptr);
    const CGPRect rect(3, 4, 90, 70);
    SpySurface madeSpy;
    SpySurface namedSpy;
    made->GetPainterPart()->Draw(&madeSpy, &rect, nullptr);
    named->GetPainterPart()->Draw(&namedSpy, &rect, nullptr);
    // Two empty records would also compare equal, so the test first makes sure that the grid drew
    // something.
    EXPECT_FALSE(madeSpy.calls.empty());
    EXPECT_EQ(madeSpy.calls, namedSpy.calls);
}

TEST(CQXVPainterImplTest, TabPageKindsMakeTheirClassesAtTheGivenPosition)
{
    CQXVPainterImpl factory;
    // Indexed by kind - 1 because kinds start at 1: kind 1 is checked against the tab pages class
    // at index 0, kind 4 against the chat class at index 3.
    const PainterCheck kKinds[] = {
        &PainterIs<CLQBackgroundPainterDefaultTabPages>, &PainterIs<CLQBackgroundPainterDefaultSheet>,
        &PainterIs<CLQBackgroundPainterDefaultTool>, &PainterIs<CLQBackgroundPainterDefaultChat>};
    for (uint32_t kind = 1; kind <= 4; ++kind) {
        for (uint8_t position : {0, 1, 2, 3, 4, 255}) {
            // The position is turned into an int because a uint8_t would be streamed as a
            // character, and a value such as 3 would not be readable.
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", position " << int{position});
            auto painter = OwnPainter(factory.NewTabPageBackgroundPainter(kind, position));
            ASSERT_NE(painter, nullptr);
            EXPECT_TRUE(kKinds[kind - 1](painter->GetPainterPart()));
            auto* tab = dynamic_cast<CLQTabPagesPainterBase*>(painter.get());
            ASSERT_NE(tab, nullptr);
            // The position is kept as given, without a range check: even 255 comes back unchanged.
            EXPECT_EQ(tab->GetPosition(), position);
            EXPECT_EQ(tab->GetKind(), 1001);
        }
    }
    auto sheet = OwnPainter(factory.NewTabPageBackgroundPainter(2, 3));
    // Kind 2 is the sheet, so the painter must also be reachable through that class, still at
    // position 3.
    auto* bottomSheet = dynamic_cast<CLQBackgroundPainterDefaultSheet*>(sheet.get());
    ASSERT_NE(bottomSheet, nullptr);
    EXPECT_EQ(bottomSheet->GetPosition(), 3);
}

TEST(CQXVPainterImplTest, OtherTabPageKindsGiveNull)
{
    CQXVPainterImpl factory;
    // Valid kinds are 1 to 4, so 0 and 5 are the nearest values outside. Zero matters for any
    // lookup by kind - 1, which wraps to 0xFFFFFFFF in unsigned arithmetic.
    for (uint32_t kind : {0u, 5u, 255u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(factory.NewTabPageBackgroundPainter(kind, 1), nullptr);
    }
}

// A provider with a real count, to see what the manager holds.
class CountedTestProvider final
    : public CLQRefCountImpl<CountedTestProvider, CLQObjectImpl<IGPPainterProvider>>
{
public:
    // The tests look only at the count and at which provider is held, so no painter is given out.
    IGPPainter* GetPainter(const char*, IGPWidget*, const char*, int) override { return nullptr; }
    // Starts at 1 for the test itself, which keeps the object on its stack. Balanced references
    // bring it back to 1 and never to 0.
    int m_count = 1;
};

TEST(CQXVPainterImplTest, APainterManagerAsksForNullPaintersAndCountsItsProviderOnce)
{
    CQXVPainterImpl factory;
    CountedTestProvider provider;
    // The caller owns the manager and deletes it rather than releasing a count. It is declared
    // after the provider, so it goes first even when an assertion leaves the test early.
    std::unique_ptr<IGPPainterManager> manager(factory.NewPainterManager(&provider));
    ASSERT_NE(manager, nullptr);
    EXPECT_STREQ(manager->GetPainterType(), "null");
    EXPECT_EQ(manager->GetFirstProvider(), &provider);
    // The manager takes one reference, 1 to 2, and its destructor has to give back exactly that
    // one.
    EXPECT_EQ(provider.m_count, 2);
    manager.reset();
    EXPECT_EQ(provider.m_count, 1);

    std::unique_ptr<IGPPainterManager> empty(factory.NewPainterManager(nullptr));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetFirstProvider(), nullptr);
}

TEST(CQXVPainterImplTest, BrushDrawingsStartWithTheirCount)
{
    CQXVPainterImpl factory;
    // The last argument is the starting count. With 2, the first Release answers 1 and the second
    // 0, after which the pointer must not be used.
    IGPBrushDrawing* image = factory.NewBrushDrawingImage(nullptr, 7, 2);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetFlag(), 7);
    EXPECT_EQ(image->Release(), 1);
    EXPECT_EQ(image->Release(), 0);
    IGPBrushDrawing* painter = factory.NewBrushDrawingPainter(nullptr, 1);
    ASSERT_NE(painter, nullptr);
    // This maker takes no flag, and the drawing reports 0.
    EXPECT_EQ(painter->GetFlag(), 0);
    EXPECT_EQ(painter->Release(), 0);
}

TEST(PainterLibraryTest, TheFactoryIsKeptUntilTheLibraryIsReleased)
{
    IQXVPainter* first = GetPainterLibraryFactory();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetPainterLibraryFactory(), first);
    ReleasePainterLibrary();
    IQXVPainter* next = GetPainterLibraryFactory();
    ASSERT_NE(next, nullptr);
    // The new factory is compared with itself and not with first, since the freed address may be
    // handed out again. The release that follows leaves no factory behind for the next test.
    EXPECT_EQ(GetPainterLibraryFactory(), next);
    ReleasePainterLibrary();
}

TEST(PainterLibraryTest, ReleasingTheLibraryReleasesTheChainedProvider)
{
    CountedTestProvider provider;
    // The default provider is shared by the process while this one lives on the stack. The chain
    // takes a reference, 1 to 2, and has to be cut before the test returns, or it would point at a
    // dead object.
    GetDefaultPainterProvider()->SetChainedProvider(&provider);
    EXPECT_EQ(provider.m_count, 2);
    ReleasePainterLibrary();
    EXPECT_EQ(provider.m_count, 1);
    // The default provider can still be asked after the release; only its chain is gone.
    EXPECT_EQ(GetDefaultPainterProvider()->GetChainedProvider(), nullptr);
}

TEST(PainterLibraryTest, TheDegreeFactorIsSetAtLoad)
{
    // Read without asking for a factory first, so the value may not depend on one having been
    // made. The factor is about 0.0174533: 180 degrees times it gives pi.
    EXPECT_DOUBLE_EQ(GetPainterDegreesToRadians(), std::numbers::pi / 180.0);
}

} // namespace
