#include "common/object/RefPtr.h"
#include "gui/controls/behaviours/CQuiActionButton.h"
#include "gui/controls/behaviours/CQuiAnimator.h"
#include "gui/controls/behaviours/CQuiButton.h"
#include "gui/controls/behaviours/CQuiChanger.h"
#include "gui/controls/behaviours/CQuiClicker.h"
#include "gui/controls/behaviours/CQuiDragger.h"
#include "gui/controls/behaviours/CQuiDropper.h"
#include "gui/controls/behaviours/CQuiFlash.h"
#include "gui/controls/behaviours/CQuiFocuser.h"
#include "gui/controls/behaviours/CQuiMouser.h"
#include "gui/controls/behaviours/CQuiSelector.h"
#include "gui/controls/composite/CQuiList.h"
#include "gui/controls/composite/CQuiPositioner.h"
#include "gui/controls/composite/CQuiTree.h"
#include "gui/controls/composite/CQuiTreeList.h"
#include "gui/controls/fore/CQuiFore.h"
#include "gui/controls/layouts/CQuiTable.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/registry/CExTextDynamicObjs.h"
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
    {"dropdown", nullptr, "CreateDropdown"},
    {"dropper", CQuiDropper::Create, "CreateDropper"},
    {"emerger", nullptr, "CreateEmerger"},
    {"flash", CQuiFlash::Create, "CreateFlash"},
    {"focuser", CQuiFocuser::Create, "CreateFocuser"},
    {"mouser", CQuiMouser::Create, "CreateMouser"},
    {"popup", nullptr, "CreatePopup"},
    {"selector", CQuiSelector::Create, "CreateSelector"},
    {"splitter", nullptr, "CreateSplitter"},
    // composite
    {"addin", nullptr, "CreateAddin"},
    {"calendar", nullptr, "CreateCalendar"},
    {"date", nullptr, "CreateDate"},
    {"doodle", nullptr, "CreateDoodle"},
    {"frame", nullptr, "CreateFrame"},
    {"list", CQuiList::Create, "CreateList"},
    {"media_player", nullptr, "CreateMediaPlayer"},
    {"money", nullptr, "CreateMoney"},
    {"outbar", nullptr, "CreateOutBar"},
    {"positioner", CQuiPositioner::Create, "CreatePositioner"},
    {"tabpages", nullptr, "CreateTabPages"},
    {"task_panel", nullptr, "CreateTaskPanel"},
    {"time", nullptr, "CreateTime"},
    {"toolbar", nullptr, "CreateToolbar"},
    {"totes", nullptr, "CreateTotes"},
    {"tree", CQuiTree::Create, "CreateTree"},
    {"treelist", CQuiTreeList::Create, "CreateTreeList"},
    {"yearmonth", nullptr, "CreateYearMonth"},
    // common
    {"bullet", nullptr, "CreateBullet"},
    {"bullet_list", nullptr, "CreateBulletList"},
    {"check", nullptr, "CreateCheck"},
    {"combo", nullptr, "CreateCombo"},
    {"group", nullptr, "CreateGroup"},
    {"menu", nullptr, "CreateMenu"},
    {"openshut", nullptr, "CreateOpenshut"},
    {"paper", nullptr, "CreatePaper"},
    {"progress", nullptr, "CreateProgress"},
    {"radio", nullptr, "CreateRadio"},
    {"slider", nullptr, "CreateSlider"},
    {"spin", nullptr, "CreateSpin"},
    {"state_bundle", nullptr, "CreateStateBundle"},
    // decorations
    {"background", nullptr, "CreateBackground"},
    {"board", nullptr, "CreateBoard"},
    {"border", nullptr, "CreateBorder"},
    {"cover", nullptr, "CreateCover"},
    {"cursor_supply", nullptr, "CreateCursorSupply"},
    {"empty_tip", nullptr, "CreateEmptyTip"},
    {"fold", nullptr, "CreateFold"},
    {"gray", nullptr, "CreateGray"},
    {"hyper_link", nullptr, "CreateHyperLink"},
    {"magician", nullptr, "CreateMagician"},
    {"shadow", nullptr, "CreateShadow"},
    {"state_supply", nullptr, "CreateStateSupply"},
    {"style_sheet", nullptr, "CreateStyleSheet"},
    {"tooltip", nullptr, "CreateTooltip"},
    {"transparence", nullptr, "CreateTransparence"},
    // elements
    {"anchoret", nullptr, "CreateAnchoret"},
    {"link", nullptr, "CreateLink"},
    {"modular", nullptr, "CreateModular"},
    {"pages", nullptr, "CreatePages"},
    {"picture", nullptr, "CreatePicture"},
    {"section", nullptr, "CreateSection"},
    {"separator", nullptr, "CreateSeparator"},
    {"shape", nullptr, "CreateShape"},
    {"sitter", nullptr, "CreateSitter"},
    {"sitter_in", nullptr, "CreateSitterIn"},
    // layouts
    {"fore", CQuiFore::Create, "CreateFore"},
    {"form", nullptr, "CreateForm"},
    {"inset", nullptr, "CreateInset"},
    {"layer", nullptr, "CreateLayer"},
    {"panel", nullptr, "CreatePanel"},
    {"picture_pile", nullptr, "CreatePicturePile"},
    {"table", CQuiTable::Create, "CreateTable"},
    {"viewport", nullptr, "CreateViewport"},
    // organisers
    {"autonomy", nullptr, "CreateAutonomy"},
    {"demander", nullptr, "CreateDemander"},
    {"multi_seater", nullptr, "CreateMultiSeater"},
    {"namespace", nullptr, "CreateNameSpace"},
    {"overlay", nullptr, "CreateOverlay"},
    {"refrence", nullptr, "CreateRefrence"},
    {"supplier", nullptr, "CreateSupplier"},
    {"supply_room", nullptr, "CreateSupplyRoom"},
    // data views
    {"chart", nullptr, "CreateChart"},
    {"custom", nullptr, "CreateCustom"},
    {"gantt", nullptr, "CreateGantt"},
    {"graph_plotter", nullptr, "CreateGraphPlotter"},
    // rich text
    {"rich_box", nullptr, "CreateRichBox"},
    {"rich_edit", nullptr, "CreateRichEdit"},
    {"rich_static", nullptr, "CreateRichStatic"},
    {"rich_table", nullptr, "CreateRichTable"},
    // text
    {"edit", nullptr, "CreateEdit"},
    {"static", nullptr, "CreateStatic"},
    {"wordbox", nullptr, "CreateWordbox"},
    // scrolling
    {"scroller", nullptr, "CreateScroller"},
    {"ruler", nullptr, "CreateRuler"},
    {"sash", nullptr, "CreateSash"},
    {"radio_group", nullptr, "CreateRadioGroup"},
    {"scrollarrow", nullptr, "CreateScrollArrow"},
    {"scrollbar", nullptr, "CreateScrollBar"},
    {"scroll", nullptr, "CreateScrollFrame"},
    {"scrollslider", nullptr, "CreateScrollSlider"},
    {"box", nullptr, "CreateBox"},
    {"flip", nullptr, "CreateFlip"},
};

// The library's module object of the platform's class library. Nothing of it is used by
// the toolkit's own code; it only has to exist while the library is loaded.
class CQuiModuleObject
{
public:
    CQuiModuleObject() noexcept {}
    ~CQuiModuleObject() {}
};

const CQuiModuleObject g_moduleObject;

// Two process-wide pairs of counted references, empty at load and released at unload;
// what puts objects into them is not built yet.
struct ProcessReferencePair
{
    RefPtr<IQXVObject> first;
    RefPtr<IQXVObject> second;
};

ProcessReferencePair g_processReferencesA;
ProcessReferencePair g_processReferencesB;

// The rich-text font attribute elements, each made with its neutral value; kinds 10 and 11
// stay unregistered. Constructed in array order.
const ElementRegistration g_elementRows[] = {
    {kExKindFontBold, &MakeNeutralElement<CExFontBold>},
    {kExKindFontItalic, &MakeNeutralElement<CExFontItalic>},
    {kExKindFontUnderline, &MakeNeutralElement<CExFontUnderline>},
    {kExKindFontAequilate, &MakeNeutralElement<CExFontAequilate>},
    {kExKindFontCarve, &MakeNeutralElement<CExFontCarve>},
    {kExKindFontInterval, &MakeNeutralElement<CExFontInterval>},
    {kExKindFontPosition, &MakeNeutralElement<CExFontPosition>},
    {kExKindFontScale, &MakeNeutralElement<CExFontScale>},
    {kExKindFontScript, &MakeNeutralElement<CExFontScript>},
    {kExKindFontShadow, &MakeNeutralElement<CExFontShadow>},
    {kExKindFontShowStyle, &MakeNeutralElement<CExFontShowStyle>},
    {kExKindFontFace, &MakeNeutralElement<CExFontFace>},
    {kExKindFontSize, &MakeNeutralElement<CExFontSize>},
    {kExKindFontColorBack, &MakeNeutralElement<CExFontColorBack>},
    {kExKindFontColorCover, &MakeNeutralElement<CExFontColorCover>},
    {kExKindFontColorStrikeOut, &MakeNeutralElement<CExFontColorStrikeOut>},
    {kExKindFontColorText, &MakeNeutralElement<CExFontColorText>},
    {kExKindFontColorUnderline, &MakeNeutralElement<CExFontColorUnderline>},
    {kExKindFontParsing, &MakeNeutralElement<CExFontParsingEat>},
};

} // namespace
