/*
 * Compares one table of control kinds with the control library from several sides. The rows of
 * kAllKinds drive the tests: they are matched against a shared name list and the registry, then
 * used to make controls in four ways and to fill a form that is saved and loaded again.
 * KindOfObject and ChildList turn controls into plain text, so that a whole form can be compared
 * as one list of strings and a failure shows which entry differs. The order of the rows counts,
 * since two tests compare it. A further test holds the names that must make no control.
 */
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDValue.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiControlIterator.h"
#include "common/object/RefPtr.h"
#include "common/support/TestMemoryStream.h"
#include "common/values/CLQValue.h"
#include "common/values/StoredName.h"
#include "gui/controls/support/ControlKindNames.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/toolkit/registry/CControlKindRegistry.h"

// Every control kind the library registers, in its registration order: made by kind name,
// by creator name, through the toolkit's creator operation and through its call by name,
// and a form holding one control of each kind saved and read back.
namespace all_control_kinds_test {

// Ties together the names of one kind and the direct call that makes it, so that a test can reach
// the same kind by different routes and expect the same result.
struct KindRow
{
    // Also the id that a control of this kind must report through GetObjectId, as the tests
    // compare the two.
    const char* kind;
    // Used as a key for the registry and as the method name for the toolkit's Call, so it must
    // match in spelling and case.
    const char* creator;
    // A plain function pointer, which a lambda without captures converts to only if its signature
    // is the same. The lambdas deduce their return type, so each creator called in the table has
    // to return exactly IQuiControl*. The caller owns the control it gets and adopts it.
    IQuiControl* (*make)(IQXVGui* gui, const char* name);
};

// A new kind needs a row at the place where it is registered and an entry at the same place in
// kControlKindNames, or the order tests fail. The creator name can't be derived from the kind:
// "scroll" goes with CreateScrollFrame and "namespace" with CreateNameSpace, so both are written
// out. Arguments after the name are filled with zero, false or null, which keeps the rows to the
// simplest form of each control.
const KindRow kAllKinds[] = {
    {"action_button", "CreateActionButton",
     [](IQXVGui* g, const char* n) { return g->CreateActionButton(n); }},
    {"animator", "CreateAnimator", [](IQXVGui* g, const char* n) { return g->CreateAnimator(n); }},
    {"button", "CreateButton", [](IQXVGui* g, const char* n) { return g->CreateButton(n); }},
    {"changer", "CreateChanger", [](IQXVGui* g, const char* n) { return g->CreateChanger(n); }},
    {"clicker", "CreateClicker", [](IQXVGui* g, const char* n) { return g->CreateClicker(n); }},
    {"dragger", "CreateDragger", [](IQXVGui* g, const char* n) { return g->CreateDragger(n, 0); }},
    {"dropdown", "CreateDropdown", [](IQXVGui* g, const char* n) { return g->CreateDropdown(n, false); }},
    {"dropper", "CreateDropper", [](IQXVGui* g, const char* n) { return g->CreateDropper(n); }},
    {"emerger", "CreateEmerger", [](IQXVGui* g, const char* n) { return g->CreateEmerger(n); }},
    {"flash", "CreateFlash", [](IQXVGui* g, const char* n) { return g->CreateFlash(n); }},
    {"focuser", "CreateFocuser", [](IQXVGui* g, const char* n) { return g->CreateFocuser(n); }},
    {"mouser", "CreateMouser", [](IQXVGui* g, const char* n) { return g->CreateMouser(n); }},
    {"popup", "CreatePopup", [](IQXVGui* g, const char* n) { return g->CreatePopup(n); }},
    {"selector", "CreateSelector",
     [](IQXVGui* g, const char* n) { return g->CreateSelector(n, false, false); }},
    {"splitter", "CreateSplitter", [](IQXVGui* g, const char* n) { return g->CreateSplitter(n, 0); }},
    {"addin", "CreateAddin", [](IQXVGui* g, const char* n) { return g->CreateAddin(n, false); }},
    {"calendar", "CreateCalendar", [](IQXVGui* g, const char* n) { return g->CreateCalendar(n); }},
    {"date", "CreateDate", [](IQXVGui* g, const char* n) { return g->CreateDate(n, false); }},
    {"doodle", "CreateDoodle", [](IQXVGui* g, const char* n) { return g->CreateDoodle(n); }},
    {"frame", "CreateFrame", [](IQXVGui* g, const char* n) { return g->CreateFrame(n); }},
    {"list", "CreateList", [](IQXVGui* g, const char* n) { return g->CreateList(n, false, false); }},
    {"media_player", "CreateMediaPlayer", [](IQXVGui* g, const char* n) { return g->CreateMediaPlayer(n); }},
    {"money", "CreateMoney", [](IQXVGui* g, const char* n) { return g->CreateMoney(n, 0); }},
    {"outbar", "CreateOutBar", [](IQXVGui* g, const char* n) { return g->CreateOutBar(n); }},
    {"positioner", "CreatePositioner", [](IQXVGui* g, const char* n) { return g->CreatePositioner(n); }},
    {"tabpages", "CreateTabPages", [](IQXVGui* g, const char* n) { return g->CreateTabPages(n, false); }},
    {"task_panel", "CreateTaskPanel", [](IQXVGui* g, const char* n) { return g->CreateTaskPanel(n); }},
    {"time", "CreateTime", [](IQXVGui* g, const char* n) { return g->CreateTime(n, false); }},
    {"toolbar", "CreateToolbar", [](IQXVGui* g, const char* n) { return g->CreateToolbar(n, false); }},
    {"totes", "CreateTotes", [](IQXVGui* g, const char* n) { return g->CreateTotes(n); }},
    {"tree", "CreateTree", [](IQXVGui* g, const char* n) { return g->CreateTree(n); }},
    {"treelist", "CreateTreeList",
     [](IQXVGui* g, const char* n) { return g->CreateTreeList(n, false, false); }},
    {"yearmonth", "CreateYearMonth", [](IQXVGui* g, const char* n) { return g->CreateYearMonth(n, false); }},
    {"bullet", "CreateBullet", [](IQXVGui* g, const char* n) { return g->CreateBullet(n); }},
    {"bullet_list", "CreateBulletList",
     [](IQXVGui* g, const char* n) { return g->CreateBulletList(n, false); }},
    {"check", "CreateCheck", [](IQXVGui* g, const char* n) { return g->CreateCheck(n, false, false); }},
    {"combo", "CreateCombo", [](IQXVGui* g, const char* n) { return g->CreateCombo(n, false); }},
    {"group", "CreateGroup", [](IQXVGui* g, const char* n) { return g->CreateGroup(n, false); }},
    {"menu", "CreateMenu", [](IQXVGui* g, const char* n) { return g->CreateMenu(n); }},
    {"openshut", "CreateOpenshut", [](IQXVGui* g, const char* n) { return g->CreateOpenshut(n, 0); }},
    {"paper", "CreatePaper", [](IQXVGui* g, const char* n) { return g->CreatePaper(n); }},
    {"progress", "CreateProgress", [](IQXVGui* g, const char* n) { return g->CreateProgress(n); }},
    {"radio", "CreateRadio", [](IQXVGui* g, const char* n) { return g->CreateRadio(n); }},
    {"slider", "CreateSlider", [](IQXVGui* g, const char* n) { return g->CreateSlider(n, 0); }},
    {"spin", "CreateSpin", [](IQXVGui* g, const char* n) { return g->CreateSpin(n, false); }},
    {"state_bundle", "CreateStateBundle",
     [](IQXVGui* g, const char* n) { return g->CreateStateBundle(n, 0); }},
    {"background", "CreateBackground", [](IQXVGui* g, const char* n) { return g->CreateBackground(n); }},
    {"board", "CreateBoard", [](IQXVGui* g, const char* n) { return g->CreateBoard(n, false); }},
    {"border", "CreateBorder", [](IQXVGui* g, const char* n) { return g->CreateBorder(n); }},
    {"cover", "CreateCover", [](IQXVGui* g, const char* n) { return g->CreateCover(n); }},
    {"cursor_supply", "CreateCursorSupply",
     [](IQXVGui* g, const char* n) { return g->CreateCursorSupply(n); }},
    {"empty_tip", "CreateEmptyTip", [](IQXVGui* g, const char* n) { return g->CreateEmptyTip(n); }},
    {"fold", "CreateFold", [](IQXVGui* g, const char* n) { return g->CreateFold(n); }},
    {"gray", "CreateGray", [](IQXVGui* g, const char* n) { return g->CreateGray(n); }},
    {"hyper_link", "CreateHyperLink", [](IQXVGui* g, const char* n) { return g->CreateHyperLink(n); }},
    {"magician", "CreateMagician", [](IQXVGui* g, const char* n) { return g->CreateMagician(n); }},
    {"shadow", "CreateShadow", [](IQXVGui* g, const char* n) { return g->CreateShadow(n); }},
    {"state_supply", "CreateStateSupply", [](IQXVGui* g, const char* n) { return g->CreateStateSupply(n); }},
    {"style_sheet", "CreateStyleSheet",
     [](IQXVGui* g, const char* n) { return g->CreateStyleSheet(n, false); }},
    {"tooltip", "CreateTooltip", [](IQXVGui* g, const char* n) { return g->CreateTooltip(n); }},
    {"transparence", "CreateTransparence",
     [](IQXVGui* g, const char* n) { return g->CreateTransparence(n); }},
    {"anchoret", "CreateAnchoret", [](IQXVGui* g, const char* n) { return g->CreateAnchoret(n, 0); }},
    {"link", "CreateLink", [](IQXVGui* g, const char* n) { return g->CreateLink(n); }},
    {"modular", "CreateModular", [](IQXVGui* g, const char* n) { return g->CreateModular(n); }},
    {"pages", "CreatePages", [](IQXVGui* g, const char* n) { return g->CreatePages(n); }},
    {"picture", "CreatePicture", [](IQXVGui* g, const char* n) { return g->CreatePicture(n); }},
    {"section", "CreateSection", [](IQXVGui* g, const char* n) { return g->CreateSection(n, 0); }},
    {"separator", "CreateSeparator", [](IQXVGui* g, const char* n) { return g->CreateSeparator(n); }},
    {"shape", "CreateShape", [](IQXVGui* g, const char* n) { return g->CreateShape(n); }},
    {"sitter", "CreateSitter", [](IQXVGui* g, const char* n) { return g->CreateSitter(n); }},
    {"sitter_in", "CreateSitterIn", [](IQXVGui* g, const char* n) { return g->CreateSitterIn(n); }},
    {"fore", "CreateFore", [](IQXVGui* g, const char* n) { return g->CreateFore(n); }},
    {"form", "CreateForm", [](IQXVGui* g, const char* n) { return g->CreateForm(n); }},
    {"inset", "CreateInset", [](IQXVGui* g, const char* n) { return g->CreateInset(n); }},
    {"layer", "CreateLayer", [](IQXVGui* g, const char* n) { return g->CreateLayer(n, false); }},
    {"panel", "CreatePanel", [](IQXVGui* g, const char* n) { return g->CreatePanel(n); }},
    {"picture_pile", "CreatePicturePile", [](IQXVGui* g, const char* n) { return g->CreatePicturePile(n); }},
    {"table", "CreateTable", [](IQXVGui* g, const char* n) { return g->CreateTable(n, 0, 0, false); }},
    {"viewport", "CreateViewport", [](IQXVGui* g, const char* n) { return g->CreateViewport(n); }},
    {"autonomy", "CreateAutonomy", [](IQXVGui* g, const char* n) { return g->CreateAutonomy(n); }},
    {"demander", "CreateDemander", [](IQXVGui* g, const char* n) { return g->CreateDemander(n); }},
    {"multi_seater", "CreateMultiSeater", [](IQXVGui* g, const char* n) { return g->CreateMultiSeater(n); }},
    {"namespace", "CreateNameSpace", [](IQXVGui* g, const char* n) { return g->CreateNameSpace(n); }},
    {"overlay", "CreateOverlay", [](IQXVGui* g, const char* n) { return g->CreateOverlay(n, nullptr); }},
    {"refrence", "CreateRefrence", [](IQXVGui* g, const char* n) { return g->CreateRefrence(n, false); }},
    {"supplier", "CreateSupplier", [](IQXVGui* g, const char* n) { return g->CreateSupplier(n); }},
    {"supply_room", "CreateSupplyRoom", [](IQXVGui* g, const char* n) { return g->CreateSupplyRoom(n); }},
    {"chart", "CreateChart", [](IQXVGui* g, const char* n) { return g->CreateChart(n); }},
    {"custom", "CreateCustom", [](IQXVGui* g, const char* n) { return g->CreateCustom(n); }},
    {"gantt", "CreateGantt", [](IQXVGui* g, const char* n) { return g->CreateGantt(n); }},
    {"graph_plotter", "CreateGraphPlotter",
     [](IQXVGui* g, const char* n) { return g->CreateGraphPlotter(n); }},
    {"rich_box", "CreateRichBox", [](IQXVGui* g, const char* n) { return g->CreateRichBox(n); }},
    {"rich_edit", "CreateRichEdit", [](IQXVGui* g, const char* n) { return g->CreateRichEdit(n, nullptr); }},
    {"rich_static", "CreateRichStatic",
     [](IQXVGui* g, const char* n) { return g->CreateRichStatic(n, nullptr); }},
    {"rich_table", "CreateRichTable", [](IQXVGui* g, const char* n) { return g->CreateRichTable(n); }},
    {"edit", "CreateEdit", [](IQXVGui* g, const char* n) { return g->CreateEdit(n, nullptr); }},
    {"static", "CreateStatic", [](IQXVGui* g, const char* n) { return g->CreateStatic(n, 0, nullptr); }},
    {"wordbox", "CreateWordbox", [](IQXVGui* g, const char* n) { return g->CreateWordbox(n, false); }},
    {"scroller", "CreateScroller", [](IQXVGui* g, const char* n) { return g->CreateScroller(n); }},
    {"ruler", "CreateRuler", [](IQXVGui* g, const char* n) { return g->CreateRuler(n, 0); }},
    {"sash", "CreateSash", [](IQXVGui* g, const char* n) { return g->CreateSash(n); }},
    {"radio_group", "CreateRadioGroup", [](IQXVGui* g, const char* n) { return g->CreateRadioGroup(n); }},
    {"scrollarrow", "CreateScrollArrow",
     [](IQXVGui* g, const char* n) { return g->CreateScrollArrow(n, 0); }},
    {"scrollbar", "CreateScrollBar", [](IQXVGui* g, const char* n) { return g->CreateScrollBar(n, 0); }},
    {"scroll", "CreateScrollFrame", [](IQXVGui* g, const char* n) { return g->CreateScrollFrame(n, 0); }},
    {"scrollslider", "CreateScrollSlider",
     [](IQXVGui* g, const char* n) { return g->CreateScrollSlider(n, 0); }},
    {"box", "CreateBox", [](IQXVGui* g, const char* n) { return g->CreateBox(n, 0); }},
    {"flip", "CreateFlip", [](IQXVGui* g, const char* n) { return g->CreateFlip(n, false, false); }},
};

// A null object gives the text "(null)" instead of a crash, so a missing control shows up as an
// ordinary mismatch in a comparison.
std::string KindOfObject(IQXVObject* object)
{
    // Zeroed so that the buffer is a terminated text from the start. The id is copied into the
    // returned string before this local buffer goes away.
    char id[kObjectIdBufferSize] = {};
    return object != nullptr ? object->GetObjectId(id, sizeof id, 0) : "(null)";
}

// "kind#id'name'" of each child, in order.
std::vector<std::string> ChildList(IQuiControl* control)
{
    // For the first row of the form test an entry reads action_button#1'action_button'. Only
    // direct children are listed; the walk does not go down into them.
    std::vector<std::string> children;
    // A null control and a control that gives no iterator both end in an empty list, so a caller
    // who must tell them apart has to check the control first.
    IQuiControlIterator* walk = control != nullptr ? control->CreateChildIterator(1) : nullptr;
    if (walk == nullptr)
        return children;
    // Begin must come before the first IsAtEnd, and the end is tested before GetCurrent, so a
    // control without children gives no entry.
    for (walk->Begin(); !walk->IsAtEnd(); walk->Next()) {
        IQuiControl* child = walk->GetCurrent();
        children.push_back(KindOfObject(child) + "#" + std::to_string(child->GetID()) + "'" +
                           child->GetName() + "'");
    }
    // The iterator belongs to this function and is given back through its own Destroy, not by
    // delete. The early return above has none to give back.
    walk->Destroy();
    return children;
}

// The other tests take the kinds' names from the shared list: this table must not drift from it.
TEST(AllControlKindsTableTest, TheTableHoldsTheSharedKindNamesInOrder)
{
    // Rebuilt as strings because comparing the raw pointers would compare addresses and not the
    // names.
    std::vector<std::string> table;
    for (const KindRow& row : kAllKinds)
        table.emplace_back(row.kind);
    // Comparing whole vectors catches a missing, an extra and a misplaced name alike.
    EXPECT_EQ(table, std::vector<std::string>(std::begin(kControlKindNames), std::end(kControlKindNames)));
}

// Adds the toolkit object to the control kit fixture for the tests that need the library; the
// table test above does without it.
class AllControlKindsTest : public ControlKitTest
{
protected:
    // Fetched when the fixture object is built, which happens anew for each test, after the base
    // class constructor and before SetUp. The tests use it as a borrowed pointer and do not
    // release it.
    IQXVGui* gui = GetToolkitObject();
};

// Checks both directions. The loop over the table finds a row the registry does not know, and the
// walk over the registry finds a creator that has no row.
TEST_F(AllControlKindsTest, TheRegistryHoldsEveryKindInItsOrder)
{
    // The registry is borrowed too. Without it nothing below can run, hence the assertion that
    // ends the test.
    CControlKindRegistry* registry = GetControlKindRegistry();
    ASSERT_NE(registry, nullptr);
    std::vector<std::string> expected;
    for (const KindRow& row : kAllKinds) {
        // The registry's walk gives creator names in their stored form, so the expected name is
        // passed through StoredName as well. The temporary lives until the end of this statement,
        // by which time the vector has its own copy.
        expected.emplace_back(StoredName(row.creator).Get());
        // The lookup takes the plain creator name, not the stored form used for the list.
        EXPECT_STREQ(registry->FindKindOfCreator(row.creator), row.kind);
        // Having a creator name is not enough: the kind must also have a configer, which is looked
        // up by kind and not by creator.
        EXPECT_NE(registry->FindConfiger(row.kind), nullptr) << row.kind << " has its creator";
    }
    std::vector<std::string> stored;
    // This iterator belongs to the test and ends with Destroy. Its First and IsEnd take an
    // argument, unlike Begin and IsAtEnd of the child iterator above.
    IQXVObjectIterator* walk = registry->CreateCreatorIterator();
    ASSERT_NE(walk, nullptr);
    for (walk->First(0); !walk->IsEnd(0); walk->Next())
        stored.emplace_back(static_cast<const char*>(walk->GetCurrent()));
    walk->Destroy();
    // The loop over the table would pass with an additional creator in the registry or with two of
    // them swapped; this comparison would not.
    EXPECT_EQ(stored, expected);
}

// Each of the four ways makes the kind with the given name.
TEST_F(AllControlKindsTest, EveryKindIsMadeByKindCreatorOperationAndCall)
{
    // Each way gets a name of its own, so a control that turns up with another way's name is
    // noticed, and the name in a failure message says which way went wrong.
    for (const KindRow& row : kAllKinds) {
        SCOPED_TRACE(row.kind);
        // The toolkit returns a control the caller owns, so it is adopted and released at the end
        // of the pass. MakeKitControlByCreator already returns a RefPtr.
        auto byKind = RefPtr<IQuiControl>::Adopt(gui->CreateControlByKind(row.kind, "by_kind", nullptr));
        RefPtr<IQuiControl> byCreator = MakeKitControlByCreator(row.creator, "by_creator");
        auto byOperation = RefPtr<IQuiControl>::Adopt(row.make(gui, "by_operation"));
        // Only the name is passed. Creators that take more arguments in the table, such as
        // CreateTable with its two numbers and a flag, must do without them when called by name.
        RefPtr<IBDValueList> arguments = KitArguments({KitText("by_call")});
        // The value receives the object that the call makes, and owns the only handle to it that
        // this test has.
        auto result = RefPtr<IBDValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, kValueObject));
        // Zero says that the call went through, not that a control was made: the test of unknown
        // names below expects zero too. The object in the result decides.
        EXPECT_EQ(gui->Call(row.creator, arguments.Get(), result.Get(), nullptr, 0), 0);
        // Borrowed from result, which must outlive its use in the loop below. If the call left no
        // object, the cast gives null and the assertion there reports it.
        auto* byCall = dynamic_cast<IQuiControl*>(result->GetObject());
        // Plain pointers put the three owned controls and the borrowed one into the same loop. The
        // owners are declared in the same pass and outlive this array.
        const std::pair<IQuiControl*, const char*> made[] = {
            {byKind.Get(), "by_kind"},
            {byCreator.Get(), "by_creator"},
            {byOperation.Get(), "by_operation"},
            {byCall, "by_call"},
        };
        for (const auto& [control, name] : made) {
            // Must end the test, since GetName is called on the control two lines on. Rows after a
            // missing control are then not tried, while a wrong kind or name lets the loop go on.
            ASSERT_NE(control, nullptr) << name;
            EXPECT_EQ(KindOfObject(control), row.kind) << name;
            EXPECT_STREQ(control->GetName(), name);
        }
    }
}

// Guards the other side of the table: a name without a row must give null, both from the toolkit's
// creator operation and from its call by name.
TEST_F(AllControlKindsTest, NamesOutsideTheTableMakeNothing)
{
    // These two operations exist in the interface, yet are expected to return null, which is why
    // they have no row in the table.
    EXPECT_EQ(gui->CreateLayout("l"), nullptr);
    EXPECT_EQ(gui->CreateActionShower("a"), nullptr);
    // The list mixes kind names and creator names, because both functions below get each of them.
    // "Button" differs from the kind "button" only in its capital, so it shows that kind names are
    // matched with case.
    for (const char* name : {"layout", "action_shower", "Button", "CreateLayout", "CreateActionShower"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(gui->CreateControlByKind(name, "x", nullptr), nullptr);
        // Made anew for each name, so that an object left by one call can't be taken for the
        // result of the next.
        auto result = RefPtr<IBDValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, kValueObject));
        RefPtr<IBDValueList> arguments = KitArguments({KitText("x")});
        // An unknown name is no error for Call. It returns 0 just as for a known one, and a caller
        // has to look at the result to see that nothing was made.
        EXPECT_EQ(gui->Call(name, arguments.Get(), result.Get(), nullptr, 0), 0);
        EXPECT_EQ(result->GetObject(), nullptr);
    }
}

// A box holding one control of every kind, each with its own id and name.
TEST_F(AllControlKindsTest, AFormOfEveryKindReadsBackWithItsNamesAndIds)
{
    // The form is itself a box, and as the table has a row for "box" it also holds one as a child.
    auto form = RefPtr<IQuiControl>::Adopt(gui->CreateControlByKind("box", "form", nullptr));
    ASSERT_NE(form.Get(), nullptr);
    std::vector<std::string> expected;
    // Ids follow the rows: action_button gets 1, animator 2, button 3. Distinct ids make a swapped
    // or lost child visible after loading.
    int32_t id = 1;
    for (const KindRow& row : kAllKinds) {
        // The kind doubles as the control's name, which keeps names distinct as long as no kind
        // appears twice in the table.
        auto control = RefPtr<IQuiControl>::Adopt(gui->CreateControlByKind(row.kind, row.kind, nullptr));
        ASSERT_NE(control.Get(), nullptr) << row.kind;
        control->SetID(id);
        // The expected entry is added only for a child the form accepted. A refusal is reported
        // without ending the test, so one run shows each kind that does not fit. The local handle
        // is released at the end of the pass, so the form has to hold its children itself.
        if (form->AddChild(control.Get(), false) != nullptr)
            expected.push_back(std::string(row.kind) + "#" + std::to_string(id) + "'" + row.kind + "'");
        else
            ADD_FAILURE() << row.kind << " does not go into the form";
        // Counts on after a refusal too, so an id stays tied to its row.
        ++id;
    }
    // Checked before saving: if this holds, a difference found after loading comes from writing or
    // reading, not from how the form was put together. It ends the test because the later
    // comparison would mean little otherwise.
    ASSERT_EQ(ChildList(form.Get()), expected);

    // Saving and loading use separate streams. The bytes are copied out and put into a new stream,
    // so reading does not depend on where writing left the first one.
    RefPtr<TestMemoryStream> saved = TestMemoryStream::Create();
    ASSERT_EQ(gui->SaveGuiObject(form.Get(), saved.Get()), 1);
    const std::string bytes = saved->GetBytes();
    RefPtr<TestMemoryStream> input = TestMemoryStream::Create(bytes);
    // The loader hands back a general object that the test owns. The cast to a control gives null
    // both for a failed load and for an object of another sort, and the assertion covers the two.
    auto loaded = RefPtr<IQXVObject>::Adopt(gui->LoadGuiObject(input.Get(), nullptr));
    auto* root = dynamic_cast<IQuiControl*>(loaded.Get());
    ASSERT_NE(root, nullptr);
    // The root is checked apart from the rest because ChildList describes only the children. Its
    // id was not set above and is not compared.
    EXPECT_EQ(KindOfObject(root), "box");
    EXPECT_STREQ(root->GetName(), "form");
    // Compared with the same list as before saving, so kind, id, name and order of each child must
    // survive the round trip.
    EXPECT_EQ(ChildList(root), expected);
}

} // namespace all_control_kinds_test
