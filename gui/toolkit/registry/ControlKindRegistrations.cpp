/*
 * Ties each control kind name to its creator function and creator name through static rows that
 * register themselves as they are constructed. The first row makes the registry if none exists,
 * which replays the row list; a row that finds a registry adds itself directly. For example, the
 * "scroll" row makes FindConfiger("scroll") return a configer holding CQuiScrollFrame::Create, and
 * FindKindOfCreator("CreateScrollFrame") return "scroll". Kind and creator names must stay unique,
 * since a later row replaces an earlier one of the same name. The remaining statics follow the
 * rows, and destruction runs in reverse order of declaration.
 */
#include "common/object/RefPtr.h"
#include "gui/controls/behaviours/CQuiActionButton.h"
#include "gui/controls/behaviours/CQuiAnimator.h"
#include "gui/controls/behaviours/CQuiButton.h"
#include "gui/controls/behaviours/CQuiChanger.h"
#include "gui/controls/behaviours/CQuiClicker.h"
#include "gui/controls/behaviours/CQuiDragger.h"
#include "gui/controls/behaviours/CQuiDropdown.h"
#include "gui/controls/behaviours/CQuiDropper.h"
#include "gui/controls/behaviours/CQuiEmerger.h"
#include "gui/controls/behaviours/CQuiFlash.h"
#include "gui/controls/behaviours/CQuiFocuser.h"
#include "gui/controls/behaviours/CQuiMouser.h"
#include "gui/controls/behaviours/CQuiPopup.h"
#include "gui/controls/behaviours/CQuiSelector.h"
#include "gui/controls/behaviours/CQuiSplitter.h"
#include "gui/controls/common/CQuiBullet.h"
#include "gui/controls/common/CQuiBulletList.h"
#include "gui/controls/common/CQuiCheck.h"
#include "gui/controls/common/CQuiGroup.h"
#include "gui/controls/common/CQuiMenu.h"
#include "gui/controls/common/CQuiOpenshut.h"
#include "gui/controls/common/CQuiPaper.h"
#include "gui/controls/common/CQuiRadio.h"
#include "gui/controls/common/CQuiSlider.h"
#include "gui/controls/common/CQuiSpin.h"
#include "gui/controls/composite/CQuiAddin.h"
#include "gui/controls/composite/CQuiDoodle.h"
#include "gui/controls/composite/CQuiFrame.h"
#include "gui/controls/composite/CQuiList.h"
#include "gui/controls/composite/CQuiMediaPlayer.h"
#include "gui/controls/composite/CQuiMoney.h"
#include "gui/controls/composite/CQuiOutBar.h"
#include "gui/controls/composite/CQuiPositioner.h"
#include "gui/controls/composite/CQuiTabPages.h"
#include "gui/controls/composite/CQuiTaskPanel.h"
#include "gui/controls/composite/CQuiToolbar.h"
#include "gui/controls/composite/CQuiTotes.h"
#include "gui/controls/composite/CQuiTree.h"
#include "gui/controls/composite/CQuiTreeList.h"
#include "gui/controls/composite/LibraryTextCreators.h"
#include "gui/controls/dataviews/CQuiChart.h"
#include "gui/controls/dataviews/CQuiCustom.h"
#include "gui/controls/dataviews/CQuiGantt.h"
#include "gui/controls/dataviews/CQuiGraphPlotter.h"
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
#include "gui/controls/elements/CQuiAnchoret.h"
#include "gui/controls/elements/CQuiLink.h"
#include "gui/controls/elements/CQuiPages.h"
#include "gui/controls/elements/CQuiPicture.h"
#include "gui/controls/elements/CQuiSection.h"
#include "gui/controls/elements/CQuiSeparator.h"
#include "gui/controls/elements/CQuiShape.h"
#include "gui/controls/elements/CQuiSitter.h"
#include "gui/controls/fore/CQuiFore.h"
#include "gui/controls/layouts/CQuiForm.h"
#include "gui/controls/layouts/CQuiInset.h"
#include "gui/controls/layouts/CQuiLayer.h"
#include "gui/controls/layouts/CQuiPanel.h"
#include "gui/controls/layouts/CQuiPicturePile.h"
#include "gui/controls/layouts/CQuiTable.h"
#include "gui/controls/layouts/CQuiViewport.h"
#include "gui/controls/organisers/CQuiAutonomy.h"
#include "gui/controls/organisers/CQuiDemander.h"
#include "gui/controls/organisers/CQuiMultiSeater.h"
#include "gui/controls/organisers/CQuiNameSpace.h"
#include "gui/controls/organisers/CQuiOverlay.h"
#include "gui/controls/organisers/CQuiRefrence.h"
#include "gui/controls/organisers/CQuiSupplier.h"
#include "gui/controls/organisers/CQuiSupplyRoom.h"
#include "gui/controls/richtext/CQuiRichBox.h"
#include "gui/controls/richtext/CQuiRichEdit.h"
#include "gui/controls/richtext/CQuiRichStatic.h"
#include "gui/controls/scrolling/CQuiBox.h"
#include "gui/controls/scrolling/CQuiFlip.h"
#include "gui/controls/scrolling/CQuiRadioGroup.h"
#include "gui/controls/scrolling/CQuiRuler.h"
#include "gui/controls/scrolling/CQuiSash.h"
#include "gui/controls/scrolling/CQuiScrollArrow.h"
#include "gui/controls/scrolling/CQuiScrollBar.h"
#include "gui/controls/scrolling/CQuiScrollFrame.h"
#include "gui/controls/scrolling/CQuiScrollSlider.h"
#include "gui/controls/scrolling/CQuiScroller.h"
#include "gui/controls/table/CQuiRichTable.h"
#include "gui/controls/text/CQuiEdit.h"
#include "gui/controls/text/CQuiStatic.h"
#include "gui/controls/text/CQuiWordbox.h"
#include "gui/graph/limner/IGPShapeLimnerImpl.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/registry/CExTextDynamicObjs.h"
#include "gui/richtext/registry/FontElementRegistrations.h"
#include "gui/toolkit/registry/CControlKindRegistry.h"

// The library's start-up registrations of control kinds, made while it loads, before any of
// its functions can be called; then the module object and the two pairs of process-wide
// references. The painters register in PainterRegistrations.cpp; each registry keeps its
// own order. The library is linked whole (also into its tests), since nothing refers to
// these objects by name.
//
// One row per kind, in this fixed order. A kind whose class is not built yet has no
// creator: its creator name already maps to its kind, and making it answers null. Each
// kind fills in its own creator here and adds no row.

namespace {

// Constructed in array order.
const RegisterControlKind g_controlKindRows[] = {
    // behaviours
    {"action_button", CQuiActionButton::Create, "CreateActionButton"},
    {"animator", CQuiAnimator::Create, "CreateAnimator"},
    {"button", CQuiButton::Create, "CreateButton"},
    {"changer", CQuiChanger::Create, "CreateChanger"},
    {"clicker", CQuiClicker::Create, "CreateClicker"},
    {"dragger", CQuiDragger::Create, "CreateDragger"},
    {"dropdown", CQuiDropdown::Create, "CreateDropdown"},
    {"dropper", CQuiDropper::Create, "CreateDropper"},
    {"emerger", CQuiEmerger::Create, "CreateEmerger"},
    {"flash", CQuiFlash::Create, "CreateFlash"},
    {"focuser", CQuiFocuser::Create, "CreateFocuser"},
    {"mouser", CQuiMouser::Create, "CreateMouser"},
    {"popup", CQuiPopup::Create, "CreatePopup"},
    {"selector", CQuiSelector::Create, "CreateSelector"},
    {"splitter", CQuiSplitter::Create, "CreateSplitter"},
    // composite
    {"addin", CQuiAddin::Create, "CreateAddin"},
    {"calendar", CreateLibraryCalendar, "CreateCalendar"},
    {"date", CreateLibraryDate, "CreateDate"},
    {"doodle", CQuiDoodle::Create, "CreateDoodle"},
    {"frame", CQuiFrame::Create, "CreateFrame"},
    {"list", CQuiList::Create, "CreateList"},
    {"media_player", CQuiMediaPlayer::Create, "CreateMediaPlayer"},
    {"money", CQuiMoney::Create, "CreateMoney"},
    {"outbar", CQuiOutBar::Create, "CreateOutBar"},
    {"positioner", CQuiPositioner::Create, "CreatePositioner"},
    {"tabpages", CQuiTabPages::Create, "CreateTabPages"},
    {"task_panel", CQuiTaskPanel::Create, "CreateTaskPanel"},
    {"time", CreateLibraryTime, "CreateTime"},
    {"toolbar", CQuiToolbar::Create, "CreateToolbar"},
    {"totes", CQuiTotes::Create, "CreateTotes"},
    {"tree", CQuiTree::Create, "CreateTree"},
    {"treelist", CQuiTreeList::Create, "CreateTreeList"},
    {"yearmonth", CreateLibraryYearMonth, "CreateYearMonth"},
    // common
    {"bullet", CQuiBullet::Create, "CreateBullet"},
    {"bullet_list", CQuiBulletList::Create, "CreateBulletList"},
    {"check", CQuiCheck::Create, "CreateCheck"},
    {"combo", CreateLibraryCombo, "CreateCombo"},
    {"group", CQuiGroup::Create, "CreateGroup"},
    {"menu", CQuiMenu::Create, "CreateMenu"},
    {"openshut", CQuiOpenshut::Create, "CreateOpenshut"},
    {"paper", CQuiPaper::Create, "CreatePaper"},
    {"progress", CreateLibraryProgress, "CreateProgress"},
    {"radio", CQuiRadio::Create, "CreateRadio"},
    {"slider", CQuiSlider::Create, "CreateSlider"},
    {"spin", CQuiSpin::Create, "CreateSpin"},
    {"state_bundle", CQuiStateBundle::Create, "CreateStateBundle"},
    // decorations
    {"background", CQuiBackground::Create, "CreateBackground"},
    {"board", CQuiBoard::Create, "CreateBoard"},
    {"border", CQuiBorder::Create, "CreateBorder"},
    {"cover", CQuiCover::Create, "CreateCover"},
    {"cursor_supply", CQuiCursorSupply::Create, "CreateCursorSupply"},
    {"empty_tip", CQuiEmptyTip::Create, "CreateEmptyTip"},
    {"fold", CQuiFold::Create, "CreateFold"},
    {"gray", CQuiGray::Create, "CreateGray"},
    {"hyper_link", CQuiHyperLink::Create, "CreateHyperLink"},
    {"magician", CQuiMagician::Create, "CreateMagician"},
    {"shadow", CQuiShadow::Create, "CreateShadow"},
    {"state_supply", CQuiStateSupply::Create, "CreateStateSupply"},
    {"style_sheet", CQuiStyleSheet::Create, "CreateStyleSheet"},
    {"tooltip", CQuiTooltip::Create, "CreateTooltip"},
    {"transparence", CQuiTransparence::Create, "CreateTransparence"},
    // elements
    {"anchoret", CQuiAnchoret::Create, "CreateAnchoret"},
    {"link", CQuiLink::Create, "CreateLink"},
    {"modular", CreateLibraryModular, "CreateModular"},
    {"pages", CQuiPages::Create, "CreatePages"},
    {"picture", CQuiPicture::Create, "CreatePicture"},
    {"section", CQuiSection::Create, "CreateSection"},
    {"separator", CQuiSeparator::Create, "CreateSeparator"},
    {"shape", CQuiShape<IGPShapeLimnerImpl>::Create, "CreateShape"},
    {"sitter", CQuiSitter::Create, "CreateSitter"},
    {"sitter_in", CQuiSitterIn::Create, "CreateSitterIn"},
    // layouts
    {"fore", CQuiFore::Create, "CreateFore"},
    {"form", CQuiForm::Create, "CreateForm"},
    {"inset", CQuiInset::Create, "CreateInset"},
    {"layer", CQuiLayer::Create, "CreateLayer"},
    {"panel", CQuiPanel::Create, "CreatePanel"},
    {"picture_pile", CQuiPicturePile::Create, "CreatePicturePile"},
    {"table", CQuiTable::Create, "CreateTable"},
    {"viewport", CQuiViewport::Create, "CreateViewport"},
    // organisers
    {"autonomy", CQuiAutonomy::Create, "CreateAutonomy"},
    {"demander", CQuiDemander::Create, "CreateDemander"},
    {"multi_seater", CQuiMultiSeater::Create, "CreateMultiSeater"},
    {"namespace", CQuiNameSpace::Create, "CreateNameSpace"},
    {"overlay", CQuiOverlay::Create, "CreateOverlay"},
    {"refrence", CQuiRefrence::Create, "CreateRefrence"},
    {"supplier", CQuiSupplier::Create, "CreateSupplier"},
    {"supply_room", CQuiSupplyRoom::Create, "CreateSupplyRoom"},
    // data views
    {"chart", CQuiChart::Create, "CreateChart"},
    {"custom", CQuiCustom::Create, "CreateCustom"},
    {"gantt", CQuiGantt::Create, "CreateGantt"},
    {"graph_plotter", CQuiGraphPlotter::Create, "CreateGraphPlotter"},
    // rich text
    {"rich_box", CQuiRichBox::Create, "CreateRichBox"},
    {"rich_edit", CQuiRichEdit::Create, "CreateRichEdit"},
    {"rich_static", CQuiRichStatic::Create, "CreateRichStatic"},
    {"rich_table", CQuiRichTable::Create, "CreateRichTable"},
    // text
    {"edit", CQuiEdit::Create, "CreateEdit"},
    {"static", CQuiStatic::Create, "CreateStatic"},
    {"wordbox", CQuiWordbox::Create, "CreateWordbox"},
    // scrolling
    {"scroller", CQuiScroller::Create, "CreateScroller"},
    {"ruler", CQuiRuler::Create, "CreateRuler"},
    {"sash", CQuiSash::Create, "CreateSash"},
    {"radio_group", CQuiRadioGroup::Create, "CreateRadioGroup"},
    {"scrollarrow", CQuiScrollArrow::Create, "CreateScrollArrow"},
    {"scrollbar", CQuiScrollBar::Create, "CreateScrollBar"},
    {"scroll", CQuiScrollFrame::Create, "CreateScrollFrame"},
    {"scrollslider", CQuiScrollSlider::Create, "CreateScrollSlider"},
    {"box", CQuiBox::Create, "CreateBox"},
    {"flip", CQuiFlip::Create, "CreateFlip"},
};

// The library's module object of the platform's class library. Nothing of it is used by
// the toolkit's own code; it only has to exist while the library is loaded.
class CQuiModuleObject
{
public:
    // Written out although empty, so that the const object below can be declared without an
    // initialiser under the older language rules too, which ask for a constructor provided by the
    // class. It is noexcept because it serves an object made during loading: an exception that
    // leaves the initialisation of a namespace-scope object ends the process through
    // std::terminate, with no caller able to catch it. Work added here must therefore deal with
    // its own failures.
    CQuiModuleObject() noexcept {}
    // Being provided by the class, even with an empty body, this makes the type not trivially
    // destructible, so the object has a place in the reverse order of destruction at unload. It
    // runs after the reference pairs declared below have been released and before the kind rows
    // above unlink themselves. It touches no other object, so nothing depends on that place now;
    // code added here could still count on the kind rows, but no longer on the pairs.
    ~CQuiModuleObject() {}
};

// Stands between the kind rows and the reference pairs, so the rows are the last of this file's
// statics to go. They are destroyed from the end of the array: the "flip" row leaves first and its
// neighbour "box" becomes its successor's end of the list, and so on back to "action_button". Each
// removal mends the links on both sides, so rows from elsewhere in the list stay reachable. A
// registry that exists at that time keeps its kinds, because a row's destructor changes only the
// list.
const CQuiModuleObject g_moduleObject;

// Two process-wide pairs of counted references, empty at load and released at unload;
// what puts objects into them is not built yet.
struct ProcessReferencePair
{
    // A counted reference, so how an object is stored here depends on the count it was made with.
    // One made with count 1, as CQuiConfiger is, has to come in through RefPtr::Adopt, which takes
    // over that count; plain assignment would add a second one, and the object would outlive its
    // release here. One made with count 0, as CQuiPopupperToolbar is, has to be assigned plainly,
    // so that this reference supplies its first count.
    RefPtr<IQXVObject> first;
    // Members are destroyed in reverse order of declaration, so this reference is released before
    // the one above it. An object held here may therefore still use the object in first while it
    // is being destroyed, even without counting it, but an object in first cannot rely on this one
    // in the same way. Swapping the two members would turn that order round without any message
    // from the compiler.
    RefPtr<IQXVObject> second;
};

// Has internal linkage through the unnamed namespace, so only code in this file can name it.
// Whatever it holds at unload is released during static destruction, after the font element rows
// and the second pair have gone but while the module object and the kind rows still exist. The
// order against statics of other source files is not fixed by the language, so the destructor of
// an object held here must not depend on them.
ProcessReferencePair g_processReferencesA;
// Declared after the first pair and therefore released before it. With all four references set,
// the order at unload is this pair's second, this pair's first, then g_processReferencesA's second
// and its first. An object that needs another one during its own destruction belongs in the place
// that is released earlier, or has to hold a count on the other itself.
ProcessReferencePair g_processReferencesB;

// The rich-text font attribute elements.
const FontElementRegistrations g_elementRows;

} // namespace
