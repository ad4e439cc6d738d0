/*
 * Compares the registrations made while the library loads with a fixed table of creator and kind
 * names. The first test checks that each creator leads to its kind and that the names come out of
 * the registry in table order. The second asks the toolkit object for a control of each kind, and
 * the third tries names that must lead nowhere. The tests only look things up and make controls,
 * so none of them changes what another sees. Adding, removing or reordering a registration in the
 * library means changing the table to match.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QUI/IQXVGui.h"
#include "QUI/IQuiControl.h"
#include "QXV/IQXVObjectIterator.h"
#include "common/object/IteratorGuard.h"
#include "common/object/RefPtr.h"
#include "common/values/StoredName.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/toolkit/registry/CControlKindRegistry.h"

// A program of its own: the registry is seen exactly as the library's load left it, before
// any test registers or frees anything.

namespace {

// "creator name=kind name", in registration order.
const char* const kStartUpKinds[] = {
    "CreateActionButton=action_button",
    "CreateAnimator=animator",
    "CreateButton=button",
    "CreateChanger=changer",
    "CreateClicker=clicker",
    "CreateDragger=dragger",
    "CreateDropdown=dropdown",
    "CreateDropper=dropper",
    "CreateEmerger=emerger",
    "CreateFlash=flash",
    "CreateFocuser=focuser",
    "CreateMouser=mouser",
    "CreatePopup=popup",
    "CreateSelector=selector",
    "CreateSplitter=splitter",
    "CreateAddin=addin",
    "CreateCalendar=calendar",
    "CreateDate=date",
    "CreateDoodle=doodle",
    "CreateFrame=frame",
    "CreateList=list",
    "CreateMediaPlayer=media_player",
    "CreateMoney=money",
    "CreateOutBar=outbar",
    "CreatePositioner=positioner",
    "CreateTabPages=tabpages",
    "CreateTaskPanel=task_panel",
    "CreateTime=time",
    "CreateToolbar=toolbar",
    "CreateTotes=totes",
    "CreateTree=tree",
    "CreateTreeList=treelist",
    "CreateYearMonth=yearmonth",
    "CreateBullet=bullet",
    "CreateBulletList=bullet_list",
    "CreateCheck=check",
    "CreateCombo=combo",
    "CreateGroup=group",
    "CreateMenu=menu",
    "CreateOpenshut=openshut",
    "CreatePaper=paper",
    "CreateProgress=progress",
    "CreateRadio=radio",
    "CreateSlider=slider",
    "CreateSpin=spin",
    "CreateStateBundle=state_bundle",
    "CreateBackground=background",
    "CreateBoard=board",
    "CreateBorder=border",
    "CreateCover=cover",
    "CreateCursorSupply=cursor_supply",
    "CreateEmptyTip=empty_tip",
    "CreateFold=fold",
    "CreateGray=gray",
    "CreateHyperLink=hyper_link",
    "CreateMagician=magician",
    "CreateShadow=shadow",
    "CreateStateSupply=state_supply",
    "CreateStyleSheet=style_sheet",
    "CreateTooltip=tooltip",
    "CreateTransparence=transparence",
    "CreateAnchoret=anchoret",
    "CreateLink=link",
    "CreateModular=modular",
    "CreatePages=pages",
    "CreatePicture=picture",
    "CreateSection=section",
    "CreateSeparator=separator",
    "CreateShape=shape",
    "CreateSitter=sitter",
    "CreateSitterIn=sitter_in",
    "CreateFore=fore",
    "CreateForm=form",
    "CreateInset=inset",
    "CreateLayer=layer",
    "CreatePanel=panel",
    "CreatePicturePile=picture_pile",
    "CreateTable=table",
    "CreateViewport=viewport",
    "CreateAutonomy=autonomy",
    "CreateDemander=demander",
    "CreateMultiSeater=multi_seater",
    "CreateNameSpace=namespace",
    "CreateOverlay=overlay",
    "CreateRefrence=refrence",
    "CreateSupplier=supplier",
    "CreateSupplyRoom=supply_room",
    "CreateChart=chart",
    "CreateCustom=custom",
    "CreateGantt=gantt",
    "CreateGraphPlotter=graph_plotter",
    "CreateRichBox=rich_box",
    "CreateRichEdit=rich_edit",
    "CreateRichStatic=rich_static",
    "CreateRichTable=rich_table",
    "CreateEdit=edit",
    "CreateStatic=static",
    "CreateWordbox=wordbox",
    "CreateScroller=scroller",
    "CreateRuler=ruler",
    "CreateSash=sash",
    "CreateRadioGroup=radio_group",
    "CreateScrollArrow=scrollarrow",
    "CreateScrollBar=scrollbar",
    "CreateScrollFrame=scroll",
    "CreateScrollSlider=scrollslider",
    "CreateBox=box",
    "CreateFlip=flip",
};

// One table row split into its two names, as owned strings that do not depend on the table text.
struct StartUpRow
{
    std::string creator;
    std::string kind;
};

// Splits at the first equals sign: "CreateScrollFrame=scroll" becomes "CreateScrollFrame" and
// "scroll". A row without the sign would give the whole text for both names, because npos + 1
// wraps round to 0; every row must therefore have one.
StartUpRow RowOf(const char* text)
{
    const std::string row(text);
    const size_t equals = row.find('=');
    return {row.substr(0, equals), row.substr(equals + 1)};
}

// Stored names, in registration order.
std::vector<std::string> StoredCreators(CControlKindRegistry* registry)
{
    std::vector<std::string> names;
    // The guard owns the iterator, so it is given back on each way out of the function, the early
    // return included.
    IteratorGuard walk(registry->CreateCreatorIterator());
    // Without an iterator the list stays empty, and the caller's comparison with the table then
    // fails instead of the walk crashing.
    if (!walk)
        return names;
    // First has to come before the first IsEnd, since it sets the starting position. Each name is
    // copied into a string, so the result stays valid after the iterator is gone.
    for (walk->First(0); !walk->IsEnd(0); walk->Next())
        names.emplace_back(static_cast<const char*>(walk->GetCurrent()));
    return names;
}

TEST(ControlKindRegistrationsTest, LoadRegistersEveryCreatorNameInTableOrder)
{
    CControlKindRegistry* registry = GetControlKindRegistry();
    ASSERT_NE(registry, nullptr);
    std::vector<std::string> expected;
    for (const char* text : kStartUpKinds) {
        const StartUpRow row = RowOf(text);
        // The registry's iterator yields names in their stored form, so the expected name goes
        // through the same conversion before the two are compared. The temporary lives to the end
        // of the statement, by which time its text has been copied.
        expected.emplace_back(StoredName(row.creator.c_str()).Get());
        const char* kind = registry->FindKindOfCreator(row.creator.c_str());
        // This has to stop the test, because comparing a null pointer with a string on the next
        // line would be undefined.
        ASSERT_NE(kind, nullptr) << row.creator;
        EXPECT_EQ(kind, row.kind) << row.creator;
    }
    // Comparing whole lists catches what the loop above cannot: a registration that the table does
    // not have, a name that comes twice, or a changed order.
    EXPECT_EQ(StoredCreators(registry), expected);
}

// A kind with its creator makes a control that answers the kind's name; a kind not built
// yet makes nothing.
TEST(ControlKindRegistrationsTest, EveryRegisteredKindMakesItsOwnKind)
{
    CControlKindRegistry* registry = GetControlKindRegistry();
    IQXVGui* gui = GetToolkitObject();
    ASSERT_NE(gui, nullptr);
    for (const char* row : kStartUpKinds) {
        const std::string kind = RowOf(row).kind;
        SCOPED_TRACE(kind);
        // Adopt takes over the reference that creation hands out, so the control is released at
        // the end of each round, also on the early continue.
        auto control = RefPtr<IQuiControl>::Adopt(gui->CreateControlByKind(kind.c_str(), "made", nullptr));
        // A kind registered without a creator has its creator name on record but no configer. For
        // such a kind the right answer is no control, and the checks on the control are skipped.
        if (registry->FindConfiger(kind.c_str()) == nullptr) {
            EXPECT_EQ(control.Get(), nullptr);
            continue;
        }
        ASSERT_NE(control.Get(), nullptr);
        char id[kObjectIdBufferSize] = {};
        // The control writes its identifier into the caller's buffer. The result is compared as a
        // string, so the text counts and not the address.
        EXPECT_EQ(std::string(control->GetObjectId(id, sizeof id, 0)), kind);
        EXPECT_STREQ(control->GetName(), "made");
    }
}

TEST(ControlKindRegistrationsTest, NamesOutsideTheTableFindNothing)
{
    CControlKindRegistry* registry = GetControlKindRegistry();
    IQXVGui* gui = GetToolkitObject();
    // The first two names are in no row of the table. "Button" and "CREATEBUTTON" differ from
    // registered names only in letter case, so they would be found if a lookup folded case. The
    // empty name must not match anything either.
    for (const char* name : {"layout", "action_shower", "Button", "CREATEBUTTON", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(registry->FindKindOfCreator(name), nullptr);
        EXPECT_EQ(registry->FindConfiger(name), nullptr);
        EXPECT_EQ(gui->CreateControlByKind(name, "", nullptr), nullptr);
    }
    // Positive lookups after the failing ones, to show that the registry does answer for the exact
    // spelling. "CreateScrollFrame" is the telling one: its kind is "scroll", which cannot be
    // worked out from the creator name and has to come from the registration.
    EXPECT_STREQ(registry->FindKindOfCreator("CreateButton"), "button");
    EXPECT_STREQ(registry->FindKindOfCreator("CreateScrollFrame"), "scroll");
    EXPECT_STREQ(registry->FindKindOfCreator("CreateFore"), "fore");
}

} // namespace
