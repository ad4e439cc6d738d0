/*
 * Makes decorating controls through a test kit and checks each from two sides: its public
 * interface, reached by dynamic_cast from the IQuiControl, and the widget behind it, reached by
 * WidgetFromControl. A table pairs every creator with a check function, and the later tests take
 * one kind or a few at a time through their setters, sizes, drawing, pointer handling or saving.
 * Drawing is judged by logs of text, either from the window's surface after Seat and Redraw or
 * from a SpySurface handed straight to a widget's Draw. Pointer tests seat and redraw a control
 * before they touch it. A second fixture adds a seated tooltip, a popupper that logs its calls and
 * a clock the tests move by hand.
 */
#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDValueList.h"
#include "GP/IGPPopupperProvider.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiBoard.h"
#include "QUI/IQuiBorder.h"
#include "QUI/IQuiButton.h"
#include "QUI/IQuiControlIterator.h"
#include "QUI/IQuiCover.h"
#include "QUI/IQuiFold.h"
#include "QUI/IQuiGray.h"
#include "QUI/IQuiHyperLink.h"
#include "QUI/IQuiInset.h"
#include "QUI/IQuiMagician.h"
#include "QUI/IQuiShadow.h"
#include "QUI/IQuiStyleSheet.h"
#include "QUI/IQuiTooltip.h"
#include "QUI/IQuiTransparence.h"
#include "QUI/QuiHandlers.h"
#include "common/graphics/CGPRectList.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/MakeRef.h"
#include "common/support/FakePlatform.h"
#include "gui/controls/common/CQuiBullet.h"
#include "gui/controls/common/CQuiBulletList.h"
#include "gui/controls/decorations/CQuiBackground.h"
#include "gui/controls/decorations/CQuiBoard.h"
#include "gui/controls/decorations/CQuiBorder.h"
#include "gui/controls/decorations/CQuiCover.h"
#include "gui/controls/decorations/CQuiCursorSupply.h"
#include "gui/controls/decorations/CQuiEmptyTip.h"
#include "gui/controls/decorations/CQuiFold.h"
#include "gui/controls/decorations/CQuiGray.h"
#include "gui/controls/decorations/CQuiHyperLink.h"
#include "gui/controls/decorations/CQuiMagician.h"
#include "gui/controls/decorations/CQuiShadow.h"
#include "gui/controls/decorations/CQuiStateBundle.h"
#include "gui/controls/decorations/CQuiStateSupply.h"
#include "gui/controls/decorations/CQuiStyleSheet.h"
#include "gui/controls/decorations/CQuiTooltip.h"
#include "gui/controls/decorations/CQuiTransparence.h"
#include "gui/controls/layouts/CQuiInset.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/controls/support/SavedForm.h"
#include "gui/controls/text/CQuiStatic.h"
#include "gui/graph/magician/CLWMagician.h"
#include "gui/layouts/bullets/CLQBullet.h"
#include "gui/layouts/bullets/CLQBulletList.h"
#include "gui/layouts/decorations/CLWBoard.h"
#include "gui/layouts/decorations/CLWBorder.h"
#include "gui/layouts/decorations/CLWCover.h"
#include "gui/layouts/decorations/CLWGray.h"
#include "gui/layouts/decorations/CLWHyperLink.h"
#include "gui/layouts/decorations/CLWShadow.h"
#include "gui/layouts/decorations/CLWStyleSheet.h"
#include "gui/layouts/decorations/CLWTransparence.h"
#include "gui/layouts/layer/CLKLayoutLayer.h"
#include "gui/layouts/statebundle/CLQStateBundle.h"
#include "gui/layouts/supplies/CLQCursorSupply.h"
#include "gui/layouts/supplies/CLQStateSupply.h"
#include "gui/layouts/text/edit/CLQStatic.h"
#include "gui/painting/shapes/CGPMatrix.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/decorations/CLWBackground.h"
#include "gui/widgets/fold/CLWFold.h"
#include "gui/widgets/popups/IGPPopupperImpl.h"
#include "gui/widgets/support/RecordingTextEngine.h"
#include "gui/widgets/support/TestWidgets.h"

// The decoration kinds through the control test kit: what each creator makes, the buddy
// kinds' calls, and the wrappers' drawing and clicks.

namespace {

// A 100 x 40 seat. The expected drawing logs spell it out as "(10,10,110,50)", so a change here
// has to be made in those texts too.
const CGPRect kDecoratedRect{10, 10, 110, 50};
// The centre of kDecoratedRect: (10 + 110) / 2 = 60 and (10 + 50) / 2 = 30, so a pointer event
// here lands on whatever is seated there.
const CGPPoint kDecoratedInside{60, 30};
// The fill colour of the wrapped faces. Logs write it as the hex text FF2040C0, which is how a
// test tells the face's own fill from drawing by the decoration around it.
constexpr uint32_t kDecorationFace = 0xFF2040C0;

// A platform that records the targets handed to the shell.
// A link handler that takes every click over with an object that hears what it is told.
class TakingHandler final : public IGPHyperLinkHandler
{
public:
    // Answering with an object instead of null is what marks the click as taken; the click test
    // then expects the platform to have opened nothing.
    IQXVObject* OnLinkClick(const CGPPoint*, int32_t, int32_t, uintptr_t) override
    {
        ++clicks;
        return &taker;
    }
    void AddRef() override { ++count; }
    // Counts down without deleting, because the handler is a local of the test. The count is only
    // there to be read.
    int Release() override { return --count; }

    // An object with no lifetime of its own: it is a member of the handler in one test and a plain
    // local in another, so its reference calls must not delete it.
    class Taker final : public CLQObjectImpl<IQXVObject>
    {
    public:
        void AddRef() override {}
        int Release() override { return 1; }
    };

    Taker taker;
    int clicks = 0;
    // Starts at 1 for the test's own hold, so the value reads 2 while a link keeps the handler and
    // 1 again after the link lets go.
    int count = 1;
};

// A leaf that records the state changes it is told and the marks it is drawn with.
class StateHearingLeaf final : public TestWidget
{
public:
    // Stores each notice as "code,previous,value". A change of state 4 from 0 to 1 is kept as
    // "4,0,1", so one string comparison checks all three numbers.
    void OnStateChanged(uint32_t code, uint32_t previous, uint32_t value) override
    {
        changes.push_back(std::to_string(code) + "," + std::to_string(previous) + "," +
                          std::to_string(value));
    }
    bool Draw(IGPSurface* surface, WidgetDrawContext*) override
    {
        // Writes into the same log as the wrapper's own calls, so the position of "inner" shows
        // which effects were open while the content was drawn. On any other kind of surface the
        // leaf draws nothing and still reports success.
        if (auto* spy = dynamic_cast<SpySurface*>(surface))
            spy->calls.push_back("inner");
        return true;
    }

    std::vector<std::string> changes;
};

// Builds the least a direct Draw call needs: the seat and an enabled state. The other fields keep
// their defaults, and a test that wants another state overwrites them afterwards.
WidgetDrawContext DrawContextAt(const CGPRect& rect)
{
    WidgetDrawContext context;
    context.seatRect = rect;
    context.state.enabled = 1;
    return context;
}

class DecorationControlsTest : public ControlKitTest
{
protected:
    void SetUp() override
    {
        ControlKitTest::SetUp();
        UseKitPluginPlatform();
    }
    static KitPlatform& Platform() { return GetKitPlatform(); }

    // Held by the fixture rather than by a test body, so the wrapped face outlives the locals of
    // the test, the wrapper around it included.
    RefPtr<IQuiControl> face;
};

// ---- creators ----

struct CreatorCase
{
    // Used twice: to make the control by kind, and as the name that the control made by its
    // creator must report.
    const char* kind;
    const char* creator;
    QuiCreator create;
    // Checks the widget and the defaults the creator gives.
    void (*check)(IQuiControl* control);
};

// The check functions use ASSERT in a void helper, so a failed assertion leaves only the helper.
// The failure is recorded, and the loop that called it goes on with the next way of making the
// control.
void CheckBackground(IQuiControl* control)
{
    auto* widget = dynamic_cast<CLWBackground*>(WidgetFromControl(control));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetWrappedWidget(), nullptr);
    EXPECT_NE(dynamic_cast<IQuiBackground*>(control)->GetPainterManager(), nullptr);
}

void CheckBoard(IQuiControl* control)
{
    auto* widget = dynamic_cast<CLWBoard*>(WidgetFromControl(control));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetWrappedWidget(), nullptr);
    EXPECT_FALSE(dynamic_cast<IQuiBoard*>(control)->IsBoardOver());
}

void CheckBorder(IQuiControl* control)
{
    auto* widget = dynamic_cast<CLWBorder*>(WidgetFromControl(control));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetWrappedWidget(), nullptr);
}

void CheckCover(IQuiControl* control)
{
    ASSERT_NE(dynamic_cast<CLWCover*>(WidgetFromControl(control)), nullptr);
    EXPECT_EQ(dynamic_cast<IQuiCover*>(control)->GetCoverMode(), 0);
}

void CheckShadow(IQuiControl* control)
{
    auto* widget = dynamic_cast<CLWShadow*>(WidgetFromControl(control));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetWrappedWidget(), nullptr);
}

void CheckInset(IQuiControl* control)
{
    IGPWidgetImpl* widget = WidgetFromControl(control);
    ASSERT_NE(widget, nullptr);
    // typeid compares the exact class. A class derived from CLQWidgetBuddy would pass a
    // dynamic_cast but fails here, so the inset cannot gain a widget class of its own unnoticed.
    EXPECT_EQ(typeid(*widget), typeid(CLQWidgetBuddy)) << "a plain buddy";
    EXPECT_EQ(dynamic_cast<IQuiInset*>(control)->GetOptions(), 0u);
    EXPECT_EQ(dynamic_cast<IQuiInset*>(control)->GetControl(), nullptr);
}

void CheckGray(IQuiControl* control)
{
    ASSERT_NE(dynamic_cast<CLWGray*>(WidgetFromControl(control)), nullptr);
    auto* gray = dynamic_cast<IQuiGray*>(control);
    // Preset to a value that is not the default, so the 0 read below proves that the getter wrote
    // it.
    uint8_t parameter = 9;
    EXPECT_EQ(gray->GetGrayNormal(&parameter), 60);
    EXPECT_EQ(parameter, 0);
    // The parameter is optional: with null the getter still answers the amount.
    EXPECT_EQ(gray->GetGrayDisabled(nullptr), 60);
    EXPECT_EQ(gray->GetGrayState2(nullptr), 60);
    EXPECT_EQ(gray->GetGrayState3(nullptr), 60);
}

void CheckMagician(IQuiControl* control)
{
    auto* widget = dynamic_cast<CLWMagician*>(WidgetFromControl(control));
    ASSERT_NE(widget, nullptr);
    EXPECT_NE(dynamic_cast<IQuiMagician*>(control), nullptr);
    EXPECT_EQ(widget->GetList().GetCount(), 0) << "an empty transform list";
    EXPECT_EQ(widget->GetInnerWidget(), nullptr);
}

void CheckHyperLink(IQuiControl* control)
{
    ASSERT_NE(dynamic_cast<CLWHyperLink*>(WidgetFromControl(control)), nullptr);
    auto* link = dynamic_cast<IQuiHyperLink*>(control);
    EXPECT_STREQ(link->GetLink(), "");
    EXPECT_EQ(link->GetLinkKind(), 0);
    EXPECT_FALSE(link->IsVisited());
    EXPECT_EQ(link->GetLinkHandler(), nullptr);
}

void CheckTransparence(IQuiControl* control)
{
    auto* widget = dynamic_cast<CLWTransparence*>(WidgetFromControl(control));
    ASSERT_NE(widget, nullptr);
    // The alpha region test starts from this same 6 and checks it again after a null region, so a
    // new default has to be changed in both places.
    EXPECT_EQ(widget->GetOptions(), 6);
    EXPECT_EQ(widget->GetTransparence().GetKind(), CGPTransparence::Kind::Alpha);
    EXPECT_EQ(dynamic_cast<IQuiTransparence*>(control)->GetAlpha(), 255);
}

void CheckStyleSheet(IQuiControl* control)
{
    auto* widget = dynamic_cast<CLWStyleSheet*>(WidgetFromControl(control));
    ASSERT_NE(widget, nullptr);
    // A style sheet made with a true argument holds a kind number where the inner widget would be.
    // Without the argument that place must not read as kind 1.
    EXPECT_FALSE(CLQWidgetIncarnate::HoldsKind1(widget)) << "no scope opener without argument";
    EXPECT_NE(dynamic_cast<IQuiStyleSheet*>(control)->GetStyleSheet(), nullptr);
}

void CheckFold(IQuiControl* control)
{
    auto* widget = dynamic_cast<CLWFold*>(WidgetFromControl(control));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetInnerWidget(), nullptr);
    EXPECT_EQ(widget->GetFirstFold(), nullptr);
}

void CheckTooltip(IQuiControl* control)
{
    auto* widget = dynamic_cast<CLWTooltip*>(WidgetFromControl(control));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetTipWidget(), nullptr);
    // In the timing test below, these defaults show as 9000 ms until the tip hides and 360 ms of
    // hovering before it opens.
    EXPECT_EQ(widget->GetDelay(), 9);
    EXPECT_EQ(widget->GetHoverDelay(), 6);
}

void CheckStateSupply(IQuiControl* control)
{
    auto* widget = dynamic_cast<CLQStateSupply*>(WidgetFromControl(control));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetInnerWidget(), nullptr);
    EXPECT_EQ(widget->GetOptions(), kStateSupplyPolling) << "flag word 32";
    EXPECT_EQ(widget->GetLastState9(), 1);
}

void CheckCursorSupply(IQuiControl* control)
{
    auto* widget = dynamic_cast<CLQCursorSupply*>(WidgetFromControl(control));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetCursor(), nullptr);
}

void CheckEmptyTip(IQuiControl* control)
{
    auto* widget = dynamic_cast<CLKLayoutLayer*>(WidgetFromControl(control));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetSeatCount(), 2);
    EXPECT_EQ(widget->GetOptions() & kLayerHidesBottom, 0) << "option 0";
}

void CheckStateBundle(IQuiControl* control)
{
    auto* widget = dynamic_cast<CLQStateBundle*>(WidgetFromControl(control));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetSeatCount(), 1) << "scheme 0: one page";
}

void CheckBullet(IQuiControl* control)
{
    auto* widget = dynamic_cast<CLQBullet*>(WidgetFromControl(control));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetIndex(), 0);
    EXPECT_EQ(widget->GetFormat(), nullptr);
}

void CheckBulletList(IQuiControl* control)
{
    auto* widget = dynamic_cast<CLQBulletList*>(WidgetFromControl(control));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetStart(), 0);
    EXPECT_FALSE(widget->GetFlag());
    EXPECT_EQ(widget->GetFormat(), nullptr);
}

// A new kind needs its kind name, its creator's registered name, the creating function and a
// check. The rows are independent, so their order does not matter.
const CreatorCase kDecorationCreators[] = {
    {"background", "CreateBackground", CQuiBackground::Create, CheckBackground},
    {"board", "CreateBoard", CQuiBoard::Create, CheckBoard},
    {"border", "CreateBorder", CQuiBorder::Create, CheckBorder},
    {"cover", "CreateCover", CQuiCover::Create, CheckCover},
    {"shadow", "CreateShadow", CQuiShadow::Create, CheckShadow},
    {"inset", "CreateInset", CQuiInset::Create, CheckInset},
    {"gray", "CreateGray", CQuiGray::Create, CheckGray},
    {"hyper_link", "CreateHyperLink", CQuiHyperLink::Create, CheckHyperLink},
    {"magician", "CreateMagician", CQuiMagician::Create, CheckMagician},
    {"transparence", "CreateTransparence", CQuiTransparence::Create, CheckTransparence},
    {"style_sheet", "CreateStyleSheet", CQuiStyleSheet::Create, CheckStyleSheet},
    {"fold", "CreateFold", CQuiFold::Create, CheckFold},
    {"tooltip", "CreateTooltip", CQuiTooltip::Create, CheckTooltip},
    {"state_supply", "CreateStateSupply", CQuiStateSupply::Create, CheckStateSupply},
    {"cursor_supply", "CreateCursorSupply", CQuiCursorSupply::Create, CheckCursorSupply},
    {"empty_tip", "CreateEmptyTip", CQuiEmptyTip::Create, CheckEmptyTip},
    {"state_bundle", "CreateStateBundle", CQuiStateBundle::Create, CheckStateBundle},
    {"bullet", "CreateBullet", CQuiBullet::Create, CheckBullet},
    {"bullet_list", "CreateBulletList", CQuiBulletList::Create, CheckBulletList},
};

// Makes every kind in three ways: by the bare function with no argument list, by kind name and by
// creator name. The check function runs on the two named ways, while the bare one is tested for
// its reference count.
TEST_F(DecorationControlsTest, EachCreatorMakesItsWidgetWithItsDefaultsWithAndWithoutAList)
{
    for (const CreatorCase& c : kDecorationCreators) {
        SCOPED_TRACE(c.kind);
        // The creator hands over a reference the caller owns, so it is adopted. Taking a second
        // one here would leak the control and make the count below 2.
        RefPtr<IQuiControl> made = RefPtr<IQuiControl>::Adopt(c.create(nullptr));
        ASSERT_TRUE(made);
        EXPECT_EQ(KitCountOf(WidgetFromControl(made.Get())), 1) << "the creator's reference only";
        RefPtr<IQuiControl> byKind = MakeKitControl(c.kind, "d");
        ASSERT_TRUE(byKind);
        c.check(byKind.Get());
        RefPtr<IQuiControl> byCreator = MakeKitControlByCreator(c.creator, "d");
        ASSERT_TRUE(byCreator);
        c.check(byCreator.Get());
        // The control came from the creator's name, so this ties the two name columns of a row
        // together: both have to lead to the same kind.
        EXPECT_STREQ(OuterFromInterface(byCreator.Get())->GetKindName(), c.kind);
    }
}

// The same one-item list goes to two kinds that read it differently: the board takes it as its
// over flag, the style sheet as the request to be a scope opener.
TEST_F(DecorationControlsTest, TheBoardAndTheStyleSheetReadTheirFirstArgument)
{
    RefPtr<IBDValueList> yes = KitArguments({KitBool(true)});
    RefPtr<IQuiControl> board = MakeKitControl("board", "b", yes.Get());
    EXPECT_TRUE(dynamic_cast<IQuiBoard*>(board.Get())->IsBoardOver());
    EXPECT_TRUE(dynamic_cast<CLWBoard*>(WidgetFromControl(board.Get()))->IsOver());

    RefPtr<IQuiControl> opener = MakeKitControl("style_sheet", "s", yes.Get());
    auto* sheet = dynamic_cast<CLWStyleSheet*>(WidgetFromControl(opener.Get()));
    EXPECT_TRUE(CLQWidgetIncarnate::HoldsKind1(sheet));
    // The opener's kind number sits in the place of the inner widget, and the getter has to answer
    // null rather than pass that number on as a pointer.
    EXPECT_EQ(sheet->GetInnerWidget(), nullptr);

    // Arguments beyond the first are not read; a false first one is as none.
    RefPtr<IBDValueList> more = KitArguments({KitBool(false), KitBool(true), KitText("x")});
    // The second argument is true, so a board that looked past the first would report true. The
    // temporary control lives to the end of the full expression, which keeps the cast pointer
    // valid for the call.
    EXPECT_FALSE(dynamic_cast<IQuiBoard*>(MakeKitControl("board", "b", more.Get()).Get())->IsBoardOver());
}

// Calls go in through the public interface and are counted in the widget's own list, so each row
// proves that one call reaches the widget as one command, or as none when it is refused.
TEST_F(DecorationControlsTest, TheMagicianAppendsOneCommandPerCall)
{
    RefPtr<IQuiControl> made = MakeKitControl("magician", "m");
    ASSERT_TRUE(made);
    auto* magician = dynamic_cast<IQuiMagician*>(made.Get());
    ASSERT_NE(magician, nullptr);
    // A reference into the widget, valid only while made keeps the control alive. It must be the
    // live list, as a copy would not grow with the calls.
    MagicianList& list = dynamic_cast<CLWMagician*>(WidgetFromControl(made.Get()))->GetList();
    struct Case
    {
        const char* name;
        void (*call)(IQuiMagician*);
        // How far the list grows: 1 for each accepted call, 0 for the null matrix, which is
        // dropped. A rotation by 0 still counts, though it has no effect when drawn.
        int added;
    };
    const Case kCases[] = {
        {"edges", [](IQuiMagician* m) { m->AddEdges(1, 2, 3, 4); }, 1},
        {"edges by axis", [](IQuiMagician* m) { m->AddEdgesHV(5, 6); }, 1},
        {"offset", [](IQuiMagician* m) { m->AddOffset(1, 1); }, 1},
        {"rotation 0 is kept", [](IQuiMagician* m) { m->AddRotate(0.0f); }, 1},
        {"zoom", [](IQuiMagician* m) { m->AddZoom(2.0f, 2.0f); }, 1},
        {"flip", [](IQuiMagician* m) { m->AddFlip(1); }, 1},
        {"shear", [](IQuiMagician* m) { m->AddShear(10.0f, 0.0f); }, 1},
        {"affine", [](IQuiMagician* m) { m->AddAffine(1, 0, 0, 1, 2, 3); }, 1},
        {"matrix",
         [](IQuiMagician* m) {
             const CGPMatrix identity;
             m->AddMatrix(&identity);
         },
         1},
        {"null matrix", [](IQuiMagician* m) { m->AddMatrix(nullptr); }, 0},
        {"gray", [](IQuiMagician* m) { m->AddGray(50); }, 1},
        {"alpha", [](IQuiMagician* m) { m->AddAlpha(128); }, 1},
        {"histogram", [](IQuiMagician* m) { m->AddHistogram(1, 2); }, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The rows share one magician and its list keeps growing, so each row is measured against
        // the count just before its own call.
        const int before = list.GetCount();
        c.call(magician);
        EXPECT_EQ(list.GetCount(), before + c.added);
    }
}

// AddEdgesHV(3, 4) counts 3 on the left and right and 4 at the top and bottom, while AddEdges
// takes four sides. Both commands add up: the width goes from 10 to 28 and the height from 20 to
// 42.
TEST_F(DecorationControlsTest, TheMagiciansEdgesGrowItsMeasureByBothSides)
{
    RefPtr<IQuiControl> made = MakeKitControl("magician", "m");
    auto* magician = dynamic_cast<IQuiMagician*>(made.Get());
    ASSERT_NE(magician, nullptr);
    magician->AddEdgesHV(3, 4);
    magician->AddEdges(5, 6, 7, 8);
    int32_t width = 10;
    int32_t height = 20;
    // Measure works in place: it reads the content's size from the two variables and writes the
    // size with all the commands applied back into them.
    dynamic_cast<CLWMagician*>(WidgetFromControl(made.Get()))->GetList().Measure(&width, &height);
    EXPECT_EQ(width, 10 + 3 + 3 + 5 + 7);
    EXPECT_EQ(height, 20 + 4 + 4 + 6 + 8);
}

TEST_F(DecorationControlsTest, TheMagiciansEffectsOpenAroundTheWrappedControl)
{
    // Set before anything is drawn, since the zoom is expected in the log as calls on the
    // surface's transformer.
    window.m_surface.offersTransformer = true;
    RefPtr<IQuiControl> face;
    RefPtr<IQuiControl> made = MakeKitWrapping("magician", kDecorationFace, &face);
    auto* magician = dynamic_cast<IQuiMagician*>(made.Get());
    ASSERT_NE(magician, nullptr);
    magician->AddRotate(0.0f);
    magician->AddZoom(2.0f, 2.0f);
    // Edges are added after the zoom and are therefore not zoomed themselves: the width is 10 * 2
    // + 1 + 3 = 24, where the other order would give (10 + 1 + 3) * 2 = 28.
    magician->AddEdges(1, 2, 3, 4);
    ArrangeContext arrange;
    int32_t width = 0;
    int32_t height = 0;
    WidgetFromControl(made.Get())->MeasureSize(&arrange, &width, &height);
    EXPECT_EQ(width, 10 * 2 + 1 + 3) << "the face's 10 x 10 zoomed, then the edges added";
    EXPECT_EQ(height, 10 * 2 + 2 + 4);

    // The seat is the measured 24 x 26, so (10,10,34,36). The zoom's growth of 10 comes off as 5 a
    // side, giving (15,15,29,31); the edges 1, 2, 3, 4 then leave (16,17,26,27), the face's own 10
    // x 10.
    Seat(made.Get(), CGPRect(10, 10, 10 + width, 10 + height));
    Redraw();
    // The zoom's growth is taken off around the face, which then stands inside the edges at
    // its own size; the rotation by 0 opens nothing.
    const std::vector<std::string> expected = {
        "Transformer.BeginZoom (15,15,29,31),2,2",
        "FillRect 16,17,26,27,brush(1,0,FF2040C0,FFFFFFFF)",
        "Transformer.EndZoom",
    };
    EXPECT_EQ(KitCallsStartingWith(window.m_surface.calls, {"Transformer.", "Fill"}), expected);
}

// ---- constructors over existing widgets ----

TEST_F(DecorationControlsTest, BackgroundBorderAndCoverGiveAnExistingWidgetItsPublicControl)
{
    struct Case
    {
        const char* name;
        // The two functions of a row must name the same class: attach casts back with static_cast,
        // which does not check that the widget is the one makeWidget built.
        IGPWidgetImpl* (*makeWidget)();
        IQuiControl* (*attach)(IGPWidgetImpl*);
    };
    const Case kCases[] = {
        {"background", [] { return static_cast<IGPWidgetImpl*>(new CLWBackground(nullptr, 1)); },
         [](IGPWidgetImpl* w) { return (new CQuiBackground(static_cast<CLWBackground*>(w)))->GetInner(); }},
        {"border", [] { return static_cast<IGPWidgetImpl*>(new CLWBorder(nullptr, 1)); },
         [](IGPWidgetImpl* w) { return (new CQuiBorder(static_cast<CLWBorder*>(w)))->GetInner(); }},
        {"cover", [] { return static_cast<IGPWidgetImpl*>(new CLWCover(1)); },
         [](IGPWidgetImpl* w) { return (new CQuiCover(static_cast<CLWCover*>(w)))->GetInner(); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The composite's own widget, with the one reference the composite holds.
        RefPtr<IGPWidgetImpl> widget = RefPtr<IGPWidgetImpl>::Adopt(c.makeWidget());
        // The lookup with false must not find a control before the attach. The same call
        // afterwards answers the attached one, so the pair shows that it is the constructor that
        // links the two.
        EXPECT_EQ(ControlFromWidget(widget.Get(), false), nullptr) << "no public face yet";
        // Kept as a bare pointer. The widget's RefPtr is the only hold on the pair, as the count
        // of 1 below confirms.
        IQuiControl* control = c.attach(widget.Get());
        EXPECT_EQ(ControlFromWidget(widget.Get(), false), control);
        EXPECT_EQ(WidgetFromControl(control), widget.Get());
        EXPECT_EQ(KitCountOf(widget.Get()), 1) << "the control adds no reference";
        auto* buddy = dynamic_cast<IQuiBuddy*>(control);
        ASSERT_NE(buddy, nullptr);
        RefPtr<IQuiControl> wrapped = MakeKitFace(kDecorationFace);
        // A control attached to an existing widget has to work like a created one, so it is asked
        // to wrap a face and give it back.
        buddy->SetControl(wrapped.Get());
        EXPECT_EQ(buddy->GetControl(), wrapped.Get());
    } // each widget goes with its control
}

// ---- buddy kinds ----

TEST_F(DecorationControlsTest, BuddyKindsTakeTheirControlByNameAndAnswerIt)
{
    for (const char* kind : {"background", "board", "border", "cover", "shadow", "inset"}) {
        SCOPED_TRACE(kind);
        RefPtr<IQuiControl> control = MakeKitControl(kind, "d");
        auto* buddy = dynamic_cast<IQuiBuddy*>(control.Get());
        ASSERT_NE(buddy, nullptr);
        RefPtr<IQuiControl> wrapped = MakeKitFace(kDecorationFace, 7);
        RefPtr<IBDValueList> one = KitArguments({KitObject(wrapped.Get())});
        // The first number of the answer is the result: 0 when the call is taken, 1 for a wrong
        // number of arguments and 2 for an argument of the wrong kind.
        EXPECT_EQ(KitCall(control.Get(), "SetControl", one.Get()), "0 0");
        EXPECT_EQ(buddy->GetControl(), wrapped.Get());
        RefPtr<IBDValueList> two = KitArguments({KitObject(wrapped.Get()), KitInt(1)});
        EXPECT_EQ(KitCall(control.Get(), "SetControl", two.Get()), "1 0") << "a wrong count";
        RefPtr<IBDValueList> text = KitArguments({KitText("x")});
        EXPECT_EQ(KitCall(control.Get(), "SetControl", text.Get()), "2 0") << "a wrong kind";
        EXPECT_EQ(buddy->GetControl(), wrapped.Get()) << "refused calls change nothing";
        buddy->SetControl(nullptr);
        EXPECT_EQ(buddy->GetControl(), nullptr);
        // Uses the list that SetControl accepted, so the refusal can only come from the method
        // name. Only the refusal is checked, not its number.
        EXPECT_NE(KitCall(control.Get(), "AddItem", one.Get()), "0 0") << "buddies have no AddItem";
    }
}

// Sets edges through the interface of the kind and reads them from CLQEdgeBase, the widget base
// that border and shadow share. The rows include -1 and both 16-bit limits, 32767 and -32768,
// which have to come back unchanged.
TEST_F(DecorationControlsTest, BorderAndShadowEdgesGoToTheWidget)
{
    struct Case
    {
        const char* kind;
        bool hv;
        // The expected edges, and also the source of the arguments. In the rows with hv only left
        // and top are passed, so right and bottom must repeat them, as in (2, 3, 2, 3).
        CGPEdge edges;
    };
    const Case kCases[] = {
        {"border", true, CGPEdge(2, 3, 2, 3)},
        {"border", false, CGPEdge(-1, 0, 32767, -32768)},
        {"shadow", true, CGPEdge(2, 3, 2, 3)},
        {"shadow", false, CGPEdge(4, 5, 6, 7)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.kind) + (c.hv ? " hv" : ""));
        RefPtr<IQuiControl> control = MakeKitControl(c.kind, "e");
        auto* edge = dynamic_cast<CLQEdgeBase*>(WidgetFromControl(control.Get()));
        ASSERT_NE(edge, nullptr);
        // The setters are called with 16-bit values. Every number in the table fits, so these
        // casts lose nothing; a larger one would be cut here and then fail the comparison.
        auto l = static_cast<int16_t>(c.edges.left);
        auto t = static_cast<int16_t>(c.edges.top);
        auto r = static_cast<int16_t>(c.edges.right);
        auto b = static_cast<int16_t>(c.edges.bottom);
        // The interface that the control answers picks the setter, so a row needs nothing more
        // than its kind name.
        if (auto* border = dynamic_cast<IQuiBorder*>(control.Get()))
            c.hv ? border->SetEdgesHV(l, t) : border->SetEdges(l, t, r, b);
        else if (auto* shadow = dynamic_cast<IQuiShadow*>(control.Get()))
            c.hv ? shadow->SetEdgesHV(l, t) : shadow->SetEdges(l, t, r, b);
        const CGPEdge got = edge->GetEdges();
        EXPECT_EQ(got.left, c.edges.left);
        EXPECT_EQ(got.top, c.edges.top);
        EXPECT_EQ(got.right, c.edges.right);
        EXPECT_EQ(got.bottom, c.edges.bottom);
    }
}

TEST_F(DecorationControlsTest, AShadowWithoutWidthsDrawsOnlyItsControl)
{
    RefPtr<IQuiControl> control = MakeKitControl("shadow", "s");
    auto* shadow = dynamic_cast<IQuiShadow*>(control.Get());
    face = MakeKitFace(kDecorationFace);
    shadow->SetControl(face.Get());
    shadow->SetEdges(0, 0, 0, 0);
    Seat(control.Get(), kDecoratedRect);
    Redraw();
    // The prefixes cover several ways of putting something on the surface, not only fills, so a
    // shadow painted in one of these ways would show up as a second entry.
    const std::vector<std::string> drawn =
        KitCallsStartingWith(window.m_surface.calls, {"Fill", "Draw", "Blt", "Shadow", "Pieces."});
    // An assertion rather than an expectation, because the lines after it read drawn[0].
    ASSERT_EQ(drawn.size(), 1u) << ::testing::PrintToString(drawn);
    // rfind from position 0 finds the text only at the very start, so this is a test for a prefix.
    EXPECT_EQ(drawn[0].rfind("FillRect ", 0), 0u) << drawn[0];
    EXPECT_NE(drawn[0].find("FF2040C0"), std::string::npos) << "the control's face: " << drawn[0];
}

TEST_F(DecorationControlsTest, TheCoverModeIsAByteBesideTheCount)
{
    RefPtr<IQuiControl> control = MakeKitControl("cover", "c");
    auto* cover = dynamic_cast<IQuiCover*>(control.Get());
    IGPWidgetImpl* widget = WidgetFromControl(control.Get());
    const int count = KitCountOf(widget);
    // The mode goes in signed and comes out as an unsigned byte: -1 is read as 255 and -128 as
    // 128. These patterns set many or all bits, so a write that spilled over into the reference
    // count would show.
    for (const int8_t mode : {int8_t{-1}, int8_t{2}, int8_t{-128}, int8_t{0}}) {
        SCOPED_TRACE(int(mode));
        cover->SetCoverMode(mode);
        EXPECT_EQ(cover->GetCoverMode(), static_cast<uint8_t>(mode));
        EXPECT_EQ(KitCountOf(widget), count);
    }
    EXPECT_NE(cover->GetPainterManager(), nullptr);
}

TEST_F(DecorationControlsTest, ABoardOverItsControlSetsBitSixAndIsNeverOpaque)
{
    RefPtr<IQuiControl> control = MakeKitControl("board", "b");
    auto* board = dynamic_cast<IQuiBoard*>(control.Get());
    auto* widget = dynamic_cast<CLWBoard*>(WidgetFromControl(control.Get()));
    EXPECT_EQ(board->GetPainterManager(), nullptr) << "a board made alone has no painters";
    board->SetBoardOver(true);
    EXPECT_TRUE(board->IsBoardOver());
    EXPECT_NE(widget->GetOptions() & kBoardOver, 0);
    EXPECT_FALSE(widget->IsOpaque());
    board->SetBoardOver(false);
    EXPECT_EQ(widget->GetOptions() & kBoardOver, 0);
    int source = 0;
    // The int only lends its address. The test checks that the pointer is stored and handed back,
    // which works as long as the board never calls through it; a board that counted references on
    // its source would break here.
    board->SetBoardSource(reinterpret_cast<IQXVObject*>(&source));
    EXPECT_EQ(widget->GetSource(), reinterpret_cast<IQXVObject*>(&source));
    board->SetBoardSource(nullptr);
    EXPECT_EQ(widget->GetSource(), nullptr);
}

// ---- gray ----

TEST_F(DecorationControlsTest, TheGrayDrawsWithTheSettingTheStateChooses)
{
    RefPtr<IQuiControl> control = MakeKitControl("gray", "g");
    auto* gray = dynamic_cast<IQuiGray*>(control.Get());
    auto* widget = dynamic_cast<CLWGray*>(WidgetFromControl(control.Get()));
    RefPtr<StateHearingLeaf> leaf = MakeRef<StateHearingLeaf>();
    widget->SetInnerWidget(leaf.Get());
    struct Case
    {
        const char* name;
        uint8_t active;
        uint8_t mark;
        const char* fresh;   // a new gray: (60, 0) whatever the state
        const char* changed; // after SetGrayDisabled(10, 1)
    };
    // Only the row with active 0 follows SetGrayDisabled and turns to "10,1". The other rows read
    // settings that nobody changed, so they stay at "60,0" for marks 2, 3 and 255 alike.
    const Case kCases[] = {
        {"inactive window", 0, 0, "BeginGray 60,0", "BeginGray 10,1"},
        {"mark 2", 1, 2, "BeginGray 60,0", "BeginGray 60,0"},
        {"mark 3", 1, 3, "BeginGray 60,0", "BeginGray 60,0"},
        {"mark 255", 1, 255, "BeginGray 60,0", "BeginGray 60,0"},
        {"every byte 255", 255, 255, "BeginGray 60,0", "BeginGray 60,0"},
    };
    // The unchanged pass has to come first: both passes use the same gray, and the changed setting
    // stays on it.
    for (bool changed : {false, true}) {
        if (changed)
            gray->SetGrayDisabled(10, 1);
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + (changed ? ", changed" : ""));
            // A new spy for each row, so its log holds a single draw and can be compared whole.
            SpySurface spy;
            WidgetDrawContext context = DrawContextAt(kDecoratedRect);
            context.state.enabled = c.active;
            context.state.mark = c.mark;
            widget->Draw(&spy, &context);
            EXPECT_EQ(spy.calls, (SpySurface::Calls{changed ? c.changed : c.fresh, "inner", "EndGray"}));
        }
    }
}

// Sets all four settings before reading any, with a different pair for each. A setter that wrote
// to its neighbour, or a getter that read it, would answer another row's numbers.
TEST_F(DecorationControlsTest, TheGraySettingsKeepBothBytes)
{
    RefPtr<IQuiControl> control = MakeKitControl("gray", "g");
    auto* gray = dynamic_cast<IQuiGray*>(control.Get());
    gray->SetGrayNormal(255, 255);
    gray->SetGrayDisabled(1, 2);
    gray->SetGrayState2(3, 4);
    gray->SetGrayState3(5, 6);
    struct Case
    {
        // A pointer to the getter lets one loop body test all four, each with and without a place
        // for the parameter.
        uint8_t (IQuiGray::*get)(uint8_t*);
        uint8_t amount;
        uint8_t parameter;
    };
    const Case kCases[] = {{&IQuiGray::GetGrayNormal, 255, 255},
                           {&IQuiGray::GetGrayDisabled, 1, 2},
                           {&IQuiGray::GetGrayState2, 3, 4},
                           {&IQuiGray::GetGrayState3, 5, 6}};
    for (const Case& c : kCases) {
        uint8_t parameter = 0;
        EXPECT_EQ((gray->*c.get)(&parameter), c.amount);
        EXPECT_EQ(parameter, c.parameter);
        EXPECT_EQ((gray->*c.get)(nullptr), c.amount);
    }
}

// ---- hyper link ----

TEST_F(DecorationControlsTest, SetLinkChoosesTheKindAndIgnoresEmptyTexts)
{
    RefPtr<IQuiControl> control = MakeKitControl("hyper_link", "h");
    auto* link = dynamic_cast<IQuiHyperLink*>(control.Get());
    struct Case
    {
        const char* set;
        uint8_t kind;
        const char* text;
    };
    const Case kCases[] = {
        {"MAILTO:a@b", 1, "MAILTO:a@b"},
        {"x", 0, "x"},
        {"", 0, "x"},
        {nullptr, 0, "x"},
        {"mailto", 0, "mailto"},
        {"mailto:", 1, "mailto:"},
        {"MailTo:z", 1, "MailTo:z"},
        {"mailt", 0, "mailt"},
    };
    for (const Case& c : kCases) {
        // The row with the null text needs a word of its own, since the trace message is built
        // from this pointer.
        SCOPED_TRACE(c.set != nullptr ? c.set : "null");
        link->SetLink(c.set);
        EXPECT_EQ(link->GetLinkKind(), c.kind);
        EXPECT_STREQ(link->GetLink(), c.text);
    }
    // 0xFF has its top bit set. The kind keeps 0xFF & 0x7F = 0x7F, and the top bit must not turn
    // up as the visited state either.
    link->SetLinkKind(0xFF);
    EXPECT_EQ(link->GetLinkKind(), 0x7F) << "the low 7 bits";
    EXPECT_FALSE(link->IsVisited()) << "the kind leaves the visited bit";
    // Unlike SetLink, which ignores null, SetLinkText takes it and empties the link.
    link->SetLinkText(nullptr);
    EXPECT_STREQ(link->GetLink(), "");
    EXPECT_EQ(link->GetLinkKind(), 0x7F) << "the text leaves the kind";
    // 102,400 characters, to show that the text is not cut to a fixed length. SetLink also chooses
    // the kind anew, so the 0x7F set above falls back to 0.
    const std::string big(100 * 1024, 'q');
    link->SetLink(big.c_str());
    EXPECT_EQ(std::strlen(link->GetLink()), big.size());
    EXPECT_EQ(link->GetLinkKind(), 0);
}

// A new link is unvisited, so setting false first is no change and must stay silent. The first
// true gives exactly one notice and the repeated true adds none.
TEST_F(DecorationControlsTest, SetVisitedTellsTheWrappedWidgetOnlyOfAChange)
{
    RefPtr<IQuiControl> control = MakeKitControl("hyper_link", "h");
    auto* link = dynamic_cast<IQuiHyperLink*>(control.Get());
    RefPtr<StateHearingLeaf> leaf = MakeRef<StateHearingLeaf>();
    dynamic_cast<CLWHyperLink*>(WidgetFromControl(control.Get()))->SetInnerWidget(leaf.Get());
    link->SetVisited(false);
    EXPECT_TRUE(leaf->changes.empty()) << "unchanged";
    link->SetVisited(true);
    EXPECT_TRUE(link->IsVisited());
    EXPECT_EQ(leaf->changes, (std::vector<std::string>{"4,0,1"}));
    link->SetVisited(true);
    EXPECT_EQ(leaf->changes.size(), 1u) << "the same value tells nothing";
}

// Clicks the same link twice, first without a handler, when the platform is asked to open it, and
// then with a handler that takes the click over.
TEST_F(DecorationControlsTest, AClickOpensTheLinkUnlessTheApplicationHandlesIt)
{
    RefPtr<IQuiControl> control = MakeKitWrapping("hyper_link", kDecorationFace, &face);
    auto* link = dynamic_cast<IQuiHyperLink*>(control.Get());
    Seat(control.Get(), kDecoratedRect);
    link->SetLink("file:///tmp/a");
    Redraw();
    Click(kDecoratedInside);
    EXPECT_EQ(Platform().m_opened, (std::vector<std::string>{"0 file:///tmp/a"}));
    EXPECT_TRUE(link->IsVisited());

    // The first click's entry has to go, or the check that the handler kept the platform from
    // opening anything could not pass.
    Platform().m_opened.clear();
    TakingHandler handler;
    link->SetLinkKind(3);
    link->SetLinkHandler(&handler);
    EXPECT_EQ(handler.count, 2) << "the link holds a reference";
    EXPECT_EQ(link->GetLinkHandler(), &handler);
    Redraw();
    Click(kDecoratedInside);
    EXPECT_EQ(handler.clicks, 1);
    EXPECT_TRUE(Platform().m_opened.empty());
    // Also needed for cleanup: the handler is declared after the control and so is destroyed
    // before it, and a link that still held it would release a dead object.
    link->SetLinkHandler(nullptr);
    EXPECT_EQ(handler.count, 1) << "and lets it go";
}

// The refused calls come first and the valid one last, so that GetControl can show in between that
// none of them wrapped anything.
TEST_F(DecorationControlsTest, AddItemByNameWrapsTheControl)
{
    for (const char* kind : {"hyper_link", "style_sheet"}) {
        SCOPED_TRACE(kind);
        RefPtr<IQuiControl> control = MakeKitControl(kind, "w");
        auto* wrapper = dynamic_cast<IQuiControlY*>(control.Get());
        RefPtr<IQuiControl> wrapped = MakeKitFace(kDecorationFace);
        RefPtr<IBDValueList> two = KitArguments({KitObject(wrapped.Get()), KitObject(wrapped.Get())});
        EXPECT_EQ(KitCall(control.Get(), "AddItem", two.Get()), "1 0");
        // No list at all is answered like a list of the wrong length, with 1, and not as a wrong
        // kind.
        EXPECT_EQ(KitCall(control.Get(), "AddItem", nullptr), "1 0");
        RefPtr<IBDValueList> text = KitArguments({KitText("x")});
        EXPECT_EQ(KitCall(control.Get(), "AddItem", text.Get()), "2 0");
        // Declared before the list that refers to it and so destroyed after it. It is a real
        // object but no control, so it must be refused with the 2 of a wrong kind, just like the
        // text.
        TakingHandler::Taker stranger;
        RefPtr<IBDValueList> foreign = KitArguments({KitObject(&stranger)});
        EXPECT_EQ(KitCall(control.Get(), "AddItem", foreign.Get()), "2 0") << "an object that is no control";
        EXPECT_EQ(wrapper->GetControl(), nullptr);
        RefPtr<IBDValueList> one = KitArguments({KitObject(wrapped.Get())});
        EXPECT_EQ(KitCall(control.Get(), "AddItem", one.Get()), "0 0");
        EXPECT_EQ(wrapper->GetControl(), wrapped.Get());
    }
}

// ---- transparence ----

TEST_F(DecorationControlsTest, TheTransparenceOpensTheLayerOfItsKindAroundTheControl)
{
    struct Case
    {
        const char* name;
        // Gets both the interface and the widget because the plain row can only be set up on the
        // widget, by putting a default CGPTransparence in place of its current one.
        void (*set)(IQuiTransparence*, CLWTransparence*);
        bool hole;
        bool envelope;
        // Layers close in the reverse order of opening: hole, envelope hole and alpha outside, the
        // content innermost. The plain kind opens nothing even with both hole flags set, so its
        // log is "inner" alone.
        SpySurface::Calls calls;
    };
    const Case kCases[] = {
        {"kind 0: plain",
         [](IQuiTransparence*, CLWTransparence* w) { w->GetTransparence() = CGPTransparence(); },
         true,
         true,
         {"inner"}},
        {"kind 1, both holes",
         [](IQuiTransparence* t, CLWTransparence*) { t->SetAlpha(128); },
         true,
         true,
         {"BeginHole 1", "BeginEnvelopHole 1", "BeginAlpha1 (10,10,110,50),128", "SetAlphaFull", "inner",
          "EndAlpha", "EndEnvelopHole", "EndHole"}},
        {"kind 2, no holes",
         [](IQuiTransparence* t, CLWTransparence*) { t->SetValue(0x00ABCDEF); },
         false,
         false,
         {"BeginAlpha2 (10,10,110,50),00ABCDEF", "SetAlphaFull", "inner", "EndAlpha"}},
        {"kind 3, hole only",
         [](IQuiTransparence* t, CLWTransparence*) { t->SetMask(nullptr, 2, 1); },
         true,
         false,
         {"BeginHole 1", "BeginAlpha3 (10,10,110,50),null,2,1", "SetAlphaFull", "inner", "EndAlpha",
          "EndHole"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new control for each row, so that neither a kind nor a hole flag carries over from the
        // row before.
        RefPtr<IQuiControl> control = MakeKitControl("transparence", "t");
        auto* transparence = dynamic_cast<IQuiTransparence*>(control.Get());
        auto* widget = dynamic_cast<CLWTransparence*>(WidgetFromControl(control.Get()));
        RefPtr<StateHearingLeaf> leaf = MakeRef<StateHearingLeaf>();
        widget->SetInnerWidget(leaf.Get());
        c.set(transparence, widget);
        transparence->SetHole(c.hole);
        transparence->SetEnvelopHole(c.envelope);
        EXPECT_EQ(transparence->GetHole(), c.hole);
        EXPECT_EQ(transparence->GetEnvelopHole(), c.envelope);
        SpySurface spy;
        WidgetDrawContext context = DrawContextAt(kDecoratedRect);
        widget->Draw(&spy, &context);
        EXPECT_EQ(spy.calls, c.calls);
    }
}

// A region takes the place of the full-widget setting: the log has SetAlphaRegion with the two
// rectangles where the other kinds of drawing have SetAlphaFull.
TEST_F(DecorationControlsTest, TheAlphaRegionIsCopiedAndClearsTheWholeWidgetBit)
{
    RefPtr<IQuiControl> control = MakeKitControl("transparence", "t");
    auto* transparence = dynamic_cast<IQuiTransparence*>(control.Get());
    auto* widget = dynamic_cast<CLWTransparence*>(WidgetFromControl(control.Get()));
    RefPtr<StateHearingLeaf> leaf = MakeRef<StateHearingLeaf>();
    widget->SetInnerWidget(leaf.Get());
    transparence->SetAlphaRegion(nullptr);
    EXPECT_EQ(widget->GetOptions(), 6) << "null changes nothing";
    {
        CGPRectList region;
        region.AddRect(CGPRect(1, 2, 3, 4));
        region.AddRect(CGPRect(5, 6, 7, 8));
        transparence->SetAlphaRegion(&region);
    } // the caller's list is gone: the widget drew from its copy
    EXPECT_EQ(widget->GetOptions() & kTransparenceFull, 0);
    SpySurface spy;
    WidgetDrawContext context = DrawContextAt(kDecoratedRect);
    widget->Draw(&spy, &context);
    // Nobody set a hole here, so the log also shows the defaults: the envelope hole is on, the
    // other hole is off and the alpha is 255, which still opens its layer.
    EXPECT_EQ(spy.calls, (SpySurface::Calls{"BeginEnvelopHole 1", "BeginAlpha1 (10,10,110,50),255",
                                            "SetAlphaRegion {(1,2,3,4) (5,6,7,8)}", "inner", "EndAlpha",
                                            "EndEnvelopHole"}));
    transparence->SetAlphaFull();
    EXPECT_EQ(widget->GetOptions() & kTransparenceFull, kTransparenceFull);
    uint8_t first = 9;
    uint8_t second = 9;
    // The transparence is still the alpha kind, which has no mask, so the answer is null with or
    // without places for the two bytes.
    EXPECT_EQ(transparence->GetMask(&first, &second), nullptr);
    EXPECT_EQ(transparence->GetMask(nullptr, nullptr), nullptr);
    EXPECT_EQ(transparence->GetValue(), 0u) << "kind 1 holds no value";
}

// ---- style sheet ----

TEST_F(DecorationControlsTest, AScopeOpenerIsNoWidgetUntilItWrapsAControl)
{
    RefPtr<IBDValueList> yes = KitArguments({KitBool(true)});
    RefPtr<IQuiControl> control = MakeKitControl("style_sheet", "s", yes.Get());
    auto* sheet = dynamic_cast<IQuiStyleSheet*>(control.Get());
    auto* widget = dynamic_cast<CLWStyleSheet*>(WidgetFromControl(control.Get()));
    EXPECT_EQ(sheet->GetControl(), nullptr);
    Seat(control.Get(), kDecoratedRect);
    Redraw();
    // Preset to -1, so the zeros below show that measuring wrote an answer instead of leaving the
    // variables alone.
    int32_t size[2] = {-1, -1};
    widget->MeasureSize(nullptr, &size[0], &size[1]);
    EXPECT_EQ(size[0], 0);
    EXPECT_EQ(size[1], 0);
    // The generic paths walk the opener without reading its kind number as a widget.
    Click(kDecoratedInside);
    MoveTo(kDecoratedInside);
    IQuiControl* found = control->FindControlAt(&kDecoratedInside, 0);
    EXPECT_TRUE(found == nullptr || found == control.Get()) << "the opener itself at most";
    IQuiControlIterator* children = control->CreateChildIterator(0);
    // Having no iterator at all is allowed. If there is one, it must yield no control, and it is
    // given back with Destroy, not through a RefPtr.
    if (children != nullptr) {
        for (children->Begin(); !children->IsAtEnd(); children->Next())
            EXPECT_EQ(children->GetCurrent(), nullptr) << "no child control";
        children->Destroy();
    }
    EXPECT_EQ(control->GetChildByName("x"), nullptr);

    face = MakeKitFace(kDecorationFace);
    // Wrapping a control puts a real widget in the place of the kind number, which ends the opener
    // state. The redraw that follows has to reach the face.
    sheet->SetControl(face.Get());
    EXPECT_FALSE(CLQWidgetIncarnate::HoldsKind1(widget));
    EXPECT_EQ(sheet->GetControl(), face.Get());
    Redraw();
    // The static_cast relies on the face having come from MakeKitFace. A draw count above 0 shows
    // that the content is now drawn through the former opener.
    EXPECT_GT(static_cast<KitFaceControl*>(OuterFromInterface(face.Get()))->Face()->m_draws, 0);
}

// ---- fold ----

// The starts of the folds of an axis, in list order.
std::vector<uint32_t> FoldStarts(CLWFold* fold, uint8_t axis)
{
    std::vector<uint32_t> starts;
    for (CWidgetSeatListNode* node = fold->GetFolds().GetFirstSeat(); node != nullptr;
         node = fold->GetFolds().GetNext(node)) {
        // The cast gives null for a seat that is not a fold region, and such a seat is skipped.
        auto* region = dynamic_cast<CLWFold::CFoldNode*>(node);
        if (region != nullptr && region->GetAxis() == axis)
            starts.push_back(region->GetStart());
    }
    return starts;
}

// Adds regions one after another to the same fold, each row judged against those already accepted.
// A refused region answers a null seat and must not appear in the lists compared at the end.
TEST_F(DecorationControlsTest, FoldsOfAnAxisNeitherTouchNorOverlapAndStayInOrder)
{
    RefPtr<IQuiControl> control = MakeKitControl("fold", "f");
    auto* fold = dynamic_cast<IQuiFold*>(control.Get());
    auto* widget = dynamic_cast<CLWFold*>(WidgetFromControl(control.Get()));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetFirstFold(), nullptr) << "made without folds";
    RefPtr<IQuiControl> marker = MakeKitFace(kDecorationFace);
    IGPWidgetSeat* early = nullptr;
    struct Case
    {
        const char* name;
        uint8_t axis;
        uint32_t start;
        uint32_t length;
        bool added;
    };
    // The region at 20 covers 20 to 29 and ends at 30, so a start of 30 touches it, and so does 10
    // + 10 = 20. The sum 0xFFFFFFF0 + 0x20 is 0x100000010: kept to 32 bits it would wrap to 0x10
    // and seem clear of the region at 0xFFFFFFFF.
    const Case kCases[] = {
        {"a first region", kFoldAlongX, 20, 10, true},
        {"before it, kept in order", kFoldAlongX, 5, 3, true},
        {"touching the end of the first", kFoldAlongX, 30, 4, false},
        {"touching the start of the first", kFoldAlongX, 10, 10, false},
        {"overlapping", kFoldAlongX, 25, 100, false},
        {"the other axis is free", kFoldAlongY, 20, 10, true},
        {"past 32 bits, apart", kFoldAlongX, 0xFFFFFFFFu, 2, true},
        {"overflowing into it", kFoldAlongX, 0xFFFFFFF0u, 0x20, false},
        {"a null control", kFoldAlongY, 100, 1, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The row is picked out by its name, so renaming it in the table would quietly give it the
        // marker as well.
        IQuiControl* held = std::string(c.name) == "a null control" ? nullptr : marker.Get();
        IGPWidgetSeat* seat = fold->AddFold(c.axis, c.start, c.length, held, 0);
        EXPECT_EQ(seat != nullptr, c.added);
        // Only one row starts at 5; its seat is kept to be removed at the end.
        if (c.start == 5)
            early = seat;
    }
    // The region at 5 was added after the one at 20 but comes first, so regions are kept sorted by
    // start and not by time of adding.
    EXPECT_EQ(FoldStarts(widget, kFoldAlongX), (std::vector<uint32_t>{5, 20, 0xFFFFFFFFu}));
    EXPECT_EQ(FoldStarts(widget, kFoldAlongY), (std::vector<uint32_t>{20, 100}));

    fold->RemoveFold(nullptr);
    EXPECT_EQ(FoldStarts(widget, kFoldAlongX).size(), 3u) << "null removes nothing";
    // Removing the first of three has to leave the other two in place and in order.
    fold->RemoveFold(early);
    EXPECT_EQ(FoldStarts(widget, kFoldAlongX), (std::vector<uint32_t>{20, 0xFFFFFFFFu}));
}

TEST_F(DecorationControlsTest, FoldUnitsAndTheFoldedFlag)
{
    RefPtr<IQuiControl> control = MakeKitControl("fold", "f");
    auto* fold = dynamic_cast<IQuiFold*>(control.Get());
    EXPECT_EQ(fold->GetUnit(), 0);
    for (const uint8_t unit : {uint8_t{3}, uint8_t{4}, uint8_t{255}, uint8_t{0}}) {
        fold->SetUnit(unit);
        EXPECT_EQ(fold->GetUnit(), unit);
    }
    for (const uint8_t unit : {uint8_t{4}, uint8_t{17}, uint8_t{255}}) {
        SCOPED_TRACE(int(unit));
        // With a factor of 1 the result is simply 7 * 100.0 = 700. The units tried are the lowest
        // of the range, one inside it and the highest.
        EXPECT_EQ(CLWFold::PixelsOf(unit, 7, 100.0), 700.0) << "units 4-255 are a factor of 1";
    }

    face = MakeKitFace(kDecorationFace);
    fold->SetControl(face.Get());
    RefPtr<IQuiControl> marker = MakeKitFace(kDecorationFace);
    IGPWidgetSeat* region = fold->AddFold(kFoldAlongX, 2, 4, marker.Get(), 0);
    ASSERT_NE(region, nullptr);
    auto* widget = dynamic_cast<CLWFold*>(WidgetFromControl(control.Get()));
    // Measured before folding, so the folded size can be compared with it instead of with fixed
    // numbers.
    int32_t open[2] = {0, 0};
    widget->MeasureSize(nullptr, &open[0], &open[1]);
    EXPECT_FALSE(fold->IsFolded(region));
    fold->SetFolded(region, true);
    EXPECT_TRUE(fold->IsFolded(region));
    EXPECT_TRUE(CLWFold::IsMarkerHidden(SeatImplOf(region))) << "the marker-hidden flag";
    int32_t folded[2] = {0, 0};
    widget->MeasureSize(nullptr, &folded[0], &folded[1]);
    // The 10 is the marker's width: a kit face measures 10 x 10, as in the magician test. The fold
    // runs along X, so the height stays as it was.
    EXPECT_EQ(folded[0], open[0] - 10) << "the region's widget takes no room";
    EXPECT_EQ(folded[1], open[1]);

    EXPECT_FALSE(fold->IsFolded(nullptr));
    // Nothing is checked after this call; the test only asks that it returns without touching the
    // null seat.
    fold->SetFolded(nullptr, true); // nothing
    RefPtr<IQuiControl> other = MakeKitControl("border", "b");
    Seat(other.Get(), kDecoratedRect);
    // A real seat, but one that belongs to the border. The fold has to recognise that it is no
    // region of its own before it reads or sets a flag on it.
    IGPWidgetSeat* foreign = other->GetSeat();
    EXPECT_FALSE(fold->IsFolded(foreign)) << "a seat that is no fold region";
    fold->SetFolded(foreign, true); // nothing
}

// ---- tooltip ----

// The tip's popupper: records "Start (l,t,r,b)" and "Close".
class KitTipPopupper final : public IGPPopupperImpl
{
public:
    int32_t Start(IGPWindow* window, const CGPRect* rect) override
    {
        // Only the left and top of the rectangle go into the text, so the tests compare where a
        // tip opens and not how large it is. The call then goes on to the base, which does the
        // actual opening.
        calls.push_back("Start (" + std::to_string(rect->left) + "," + std::to_string(rect->top) + ")");
        return IGPPopupperImpl::Start(window, rect);
    }
    bool Close(uint32_t value) override
    {
        calls.push_back("Close");
        return IGPPopupperImpl::Close(value);
    }

    std::vector<std::string> calls;

private:
    // With a private destructor the popupper cannot be a local or be deleted from outside; it ends
    // through its reference count.
    ~KitTipPopupper() override = default;
};

// The window's tooltip service: answers the popupper for any anchor.
class KitTipService final : public CLQObjectImpl<IQXVObject>, public IGPPopupperProvider
{
public:
    void AddRef() override { ++m_count; }
    int Release() override
    {
        const int remaining = --m_count;
        if (remaining == 0)
            delete this;
        return remaining;
    }
    // Hands out a bare pointer for every request while the service keeps its own reference.
    IGPPopupper* GetGPPopupper(uint32_t, int32_t, IGPWidget*) override { return answer.Get(); }
    void OnPopupperClosed(IGPPopupper*) override {}

    // One popupper serves for the whole life of the service, so all openings and closings of a
    // test collect in one log until it is cleared.
    RefPtr<KitTipPopupper> answer = RefPtr<KitTipPopupper>::Adopt(new KitTipPopupper());

private:
    ~KitTipService() = default;
    // The first reference belongs to whoever made the service; SetUp passes it on to the window's
    // context.
    int m_count = 1;
};

// Seats a tooltip around the face held by the base fixture and puts the logging service in the
// window's context, so that an opening tip goes to KitTipPopupper.
class TooltipControlTest : public DecorationControlsTest
{
protected:
    void SetUp() override
    {
        DecorationControlsTest::SetUp();
        control = MakeKitWrapping("tooltip", kDecorationFace, &face);
        tooltip = dynamic_cast<IQuiTooltip*>(control.Get());
        Seat(control.Get(), kDecoratedRect);
        Redraw();
        // The context takes over the only reference. The fixture's service pointer stays bare and
        // can be used just as long as the context keeps the service.
        Context()->tooltipPopupper = RefPtr<IQXVObject>::Adopt(service);
    }
    // Moves the clock and ticks once at the new time. A large step is therefore a single tick, not
    // one for every millisecond passed over, which matters where a timer starts at the tick that
    // first sees it.
    void After(uint64_t milliseconds) { Tick(m_clock += milliseconds); }
    std::vector<std::string>& Calls() { return service->answer->calls; }
    // Rests the pointer and runs the clock until the tip opens (at most two seconds).
    void RestUntilShown(CGPPoint point)
    {
        Enter(point);
        // 200 steps of 10 ms are the two seconds. The loop stops at the first logged call, and a
        // tip that never opens leaves the log empty for the caller to notice.
        for (int step = 0; step < 200 && Calls().empty(); ++step)
            After(10);
    }

    uint64_t m_clock = 1000000;
    KitTipService* service = new KitTipService();
    RefPtr<IQuiControl> control;
    IQuiTooltip* tooltip = nullptr;
};

// Reads the defaults, then sets and reads back the limits of each setting: signed bytes for the
// offsets, 16 bits for the hide delay and 8 bits for the hover delay.
TEST_F(TooltipControlTest, ANewTooltipHasItsDefaultsAndKeepsItsSettings)
{
    EXPECT_EQ(tooltip->GetHoverDelay(), 6);
    EXPECT_EQ(tooltip->GetHideDelay(), 9);
    EXPECT_EQ(tooltip->GetTipControl(), nullptr);
    // Preset to 1, so the zeros below must have been written by GetOffset.
    int8_t x = 1;
    int8_t y = 1;
    tooltip->GetOffset(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    tooltip->GetOffset(nullptr, nullptr);
    struct Case
    {
        int8_t x;
        int8_t y;
        uint16_t hide;
        uint8_t hover;
    };
    // The last row leaves the hover delay at 6, the value expected again after SetOpenOnHover
    // further down. Another last row would need that check changed too.
    const Case kCases[] = {{-128, 127, 0, 0}, {127, -128, 0xFFFF, 255}, {5, 5, 2, 6}};
    for (const Case& c : kCases) {
        tooltip->SetOffset(c.x, c.y);
        tooltip->SetHideDelay(c.hide);
        tooltip->SetHoverDelay(c.hover);
        tooltip->GetOffset(&x, &y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(tooltip->GetHideDelay(), c.hide);
        EXPECT_EQ(tooltip->GetHoverDelay(), c.hover);
    }
    EXPECT_FALSE(tooltip->GetOpenCheck());
    EXPECT_FALSE(tooltip->IsOpenOnHover());
    tooltip->SetOpenOnHover(true);
    tooltip->SetOpenCheck(true);
    EXPECT_TRUE(tooltip->IsOpenOnHover());
    EXPECT_TRUE(tooltip->GetOpenCheck());
    EXPECT_EQ(tooltip->GetHoverDelay(), 6) << "the hover delay is left";
    // Turning one flag off must not turn the other off, so the two are set together and only this
    // one is cleared.
    tooltip->SetOpenCheck(false);
    EXPECT_FALSE(tooltip->GetOpenCheck());
    EXPECT_TRUE(tooltip->IsOpenOnHover());
}

// Steps the clock by hand around both delays. The pointer enters at (20,15) and the offsets are 5
// and 5, so the tip must start at (25,20).
TEST_F(TooltipControlTest, TheTipOpensAfterTheHoverDelayAndHidesAfterTheHideDelay)
{
    RefPtr<IQuiControl> tip = MakeKitFace(kDecorationFace);
    tooltip->SetTipControl(tip.Get());
    EXPECT_EQ(tooltip->GetTipControl(), tip.Get());
    tooltip->SetOffset(5, 5);
    struct Case
    {
        const char* name;
        // The delay is set in seconds, while shownFor is in milliseconds: 2 becomes 2000, and the
        // default of 9 becomes 9000.
        uint16_t hide; // 0: as made
        uint64_t shownFor;
    };
    // The row with the default has to come first, since the delay set by the second row stays on
    // the shared tooltip.
    const Case kCases[] = {{"as made", 0, 9000}, {"two seconds", 2, 2000}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        if (c.hide != 0)
            tooltip->SetHideDelay(c.hide);
        Enter(CGPPoint(20, 15));
        // Drops the calls of the row before, so that the checks below see only this opening.
        Calls().clear();
        // The hover delay runs from this first tick, not from Enter: at 100 + 360 = 460 ms the tip
        // is still closed, and one more millisecond opens it.
        After(100);
        After(360);
        EXPECT_TRUE(Calls().empty()) << "not before 360 ms";
        After(1);
        ASSERT_EQ(Calls(), (std::vector<std::string>{"Start (25,20)"})) << "at the pointer plus the offsets";
        // The tick after the opening sees the hide timer first; it runs from there.
        const uint64_t seen = m_clock + 10;
        After(10);
        // Advances until a second call is logged. The bound of 20,000 ms ends the loop when the
        // tip never closes, and the comparison after it then fails.
        while (Calls().size() == 1 && m_clock < seen + 20000)
            After(10);
        EXPECT_EQ(Calls(), (std::vector<std::string>{"Start (25,20)", "Close"}));
        EXPECT_GE(m_clock - seen, c.shownFor);
        // The clock moves in steps of 10 ms, so the closing may be seen a little late; two steps
        // are allowed for.
        EXPECT_LE(m_clock - seen, c.shownFor + 20);
        // Takes the pointer away and lets a second pass, so that the next row's Enter begins a new
        // hover.
        Leave(CGPPoint(400, 300));
        After(1000);
    }
}

// A second tooltip, seated beside the fixture's, wraps a button. Both the button's click and the
// tooltip's hover have to work at the same point, (200,30), the middle of the seat.
TEST_F(TooltipControlTest, ATooltipOverAButtonThatSharesThePointerOpensWhenThePointerRests)
{
    RefPtr<IQuiControl> buttonFace;
    RefPtr<IQuiControl> button = MakeKitWrapping("button", kDecorationFace, &buttonFace);
    // The button shares the pointer with the mousers around it, the tooltip among them.
    dynamic_cast<IQuiButton*>(button.Get())->SetShareMouse(true);
    RefPtr<IQuiControl> over = MakeKitControl("tooltip", "t");
    dynamic_cast<IQuiTooltip*>(over.Get())->SetControl(button.Get());
    RefPtr<IQuiControl> tip = MakeKitFace(kDecorationFace);
    dynamic_cast<IQuiTooltip*>(over.Get())->SetTipControl(tip.Get());
    Seat(over.Get(), CGPRect(150, 10, 250, 50));
    Redraw();
    KitEventHandler heard;
    button->AddEventHandler(&heard, 0, 2, false);
    Click(CGPPoint(200, 30));
    EXPECT_EQ(heard.Operations(), (std::vector<std::string>{"OnPress", "OnDragEnd", "OnClick", "OnRelease"}))
        << "the click reaches the button";
    RestUntilShown(CGPPoint(200, 30));
    // This tooltip has no offsets set, so the tip starts at the pointer itself. It finds the
    // service through the same window, so its call lands in the fixture's log.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Start (200,30)"}));
    // The handler is a local that goes before the button does, so it has to be taken off here.
    button->RemoveEventHandler(&heard);
}

// The empty text and null have to act alike. The tip is set again for each, and the assertion in
// the loop makes sure there was one to remove.
TEST_F(TooltipControlTest, AnEmptyTipTextRemovesTheTip)
{
    auto* widget = dynamic_cast<CLWTooltip*>(WidgetFromControl(control.Get()));
    RefPtr<IQuiControl> tip = MakeKitFace(kDecorationFace);
    for (const char* text : {"", static_cast<const char*>(nullptr)}) {
        tooltip->SetTipControl(tip.Get());
        ASSERT_EQ(widget->GetTipWidget(), WidgetFromControl(tip.Get()));
        tooltip->SetTipText(text);
        EXPECT_EQ(tooltip->GetTipControl(), nullptr);
        EXPECT_EQ(widget->GetTipWidget(), nullptr) << "no content left to show";
    }
    tooltip->SetTipControl(nullptr);
    EXPECT_EQ(tooltip->GetTipControl(), nullptr);
}

// The library's tooltip writes its text tip over the library's own engine; the tip's
// widgets get no control of their own.
TEST_F(TooltipControlTest, TheLibrarysTextTipReplacesAControlTip)
{
    auto* widget = dynamic_cast<CLWTooltip*>(WidgetFromControl(control.Get()));
    RefPtr<IQuiControl> tip = MakeKitFace(kDecorationFace);
    tooltip->SetTipControl(tip.Get());
    tooltip->SetTipText("Saves the form");
    EXPECT_EQ(tooltip->GetTipControl(), nullptr) << "no control made for the text tip";
    // The tip is a chain of border, background and text. Each link is cast and asserted before the
    // next is read from it, so a changed structure fails at its own level and not on a null
    // pointer.
    auto* border = dynamic_cast<CLWBorder*>(widget->GetTipWidget());
    ASSERT_NE(border, nullptr);
    auto* background = dynamic_cast<CLWBackground*>(border->GetWrappedWidget());
    ASSERT_NE(background, nullptr);
    auto* text = dynamic_cast<CLQStaticText*>(background->GetWrappedWidget());
    ASSERT_NE(text, nullptr) << "a static text of the library's engine";
    std::string shown;
    text->GetText(&shown);
    EXPECT_EQ(shown, "Saves the form");

    tooltip->SetTipText("Second");
    auto* again = dynamic_cast<CLWBorder*>(widget->GetTipWidget());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, border) << "a tip of its own for each text";
    auto* second = dynamic_cast<CLQStaticText*>(
        dynamic_cast<CLWBackground*>(again->GetWrappedWidget())->GetWrappedWidget());
    ASSERT_NE(second, nullptr);
    // GetText replaces what the string held, so the variable can be used again with the first text
    // still in it.
    second->GetText(&shown);
    EXPECT_EQ(shown, "Second");
    tooltip->SetTipText("");
    EXPECT_EQ(widget->GetTipWidget(), nullptr);
}

// Calls the template behind the text tip directly on the widget, with the recording engine in
// place of the library's, to check the structure of the tip apart from the library's text engine.
TEST_F(TooltipControlTest, ATextTipIsABorderAroundABackgroundAroundTheText)
{
    auto* widget = dynamic_cast<CLWTooltip*>(WidgetFromControl(control.Get()));
    CQuiTooltip::ApplyTipText<RecordingTextEngine>(widget, "hello");
    auto* border = dynamic_cast<CLWBorder*>(widget->GetTipWidget());
    ASSERT_NE(border, nullptr);
    auto* background = dynamic_cast<CLWBackground*>(border->GetWrappedWidget());
    ASSERT_NE(background, nullptr);
    // The engine is part of the text widget's type, so this cast succeeds only if the engine named
    // in the call was used.
    auto* text = dynamic_cast<CLQStatic<RecordingTextEngine>*>(background->GetWrappedWidget());
    ASSERT_NE(text, nullptr);
    std::string shown;
    text->GetText(&shown);
    EXPECT_EQ(shown, "hello");
    CQuiTooltip::ApplyTipText<RecordingTextEngine>(widget, "");
    EXPECT_EQ(widget->GetTipWidget(), nullptr);
    // The null widget has to be noticed before the text is used; the test passes if the call
    // returns.
    CQuiTooltip::ApplyTipText<RecordingTextEngine>(nullptr, "x"); // nothing
}

// The link's text and kind set by name are saved and read back in either order: the text
// does not choose the kind. A form without them reads back a link to nothing.
TEST_F(DecorationControlsTest, TheLinkAndItsKindAreSavedAndReadBack)
{
    // The second row decides the matter: its text has no mailto prefix, so SetLink would choose
    // kind 0, and the saved 1 survives only if reading the text back leaves the kind alone.
    const SavedValueCase cases[] = {
        {"kind after the text",
         "hyper_link",
         {{"link", "mailto:forms@example.org"}, {"link_kind", "3"}},
         [](IQuiControl* c) {
             EXPECT_STREQ(KitAs<IQuiHyperLink>(c)->GetLink(), "mailto:forms@example.org");
             EXPECT_EQ(KitAs<IQuiHyperLink>(c)->GetLinkKind(), 3);
         }},
        {"kind before the text",
         "hyper_link",
         {{"link_kind", "1"}, {"link", "https://example.org/"}},
         [](IQuiControl* c) {
             EXPECT_STREQ(KitAs<IQuiHyperLink>(c)->GetLink(), "https://example.org/");
             EXPECT_EQ(KitAs<IQuiHyperLink>(c)->GetLinkKind(), 1);
         }},
    };
    for (const SavedValueCase& c : cases)
        ExpectSavedAndReadBack(c);
    // A link saved without either value must come back with an empty text and kind 0, the same
    // defaults that CheckHyperLink expects from a new one.
    ExpectFreshReadsBackFresh("hyper_link", [](IQuiControl* c) {
        EXPECT_STREQ(KitAs<IQuiHyperLink>(c)->GetLink(), "");
        EXPECT_EQ(KitAs<IQuiHyperLink>(c)->GetLinkKind(), 0);
    });
}

} // namespace
