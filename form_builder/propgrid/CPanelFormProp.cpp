/*
 * Shows and edits, in a grid of class and property rows, the size modes, followed seats, id, name
 * and one freely named property of the control selected in the form tree. Build makes the grid
 * once; OnNodeSelected loads a node into it, and OnModeChosen and CommitField write choices back
 * and mark the tree changed. m_axes keeps for each direction, 0 horizontal and 1 vertical, the
 * mode and the node it follows, and ApplyAxis turns that pair into calls on the seat. Shown texts
 * are reached by name through FindShown, so the names used in building must match the ones it
 * knows.
 */
#include "form_builder/propgrid/CPanelFormProp.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "BD/IBDValue.h"
#include "GP/IGPBitmap.h"
#include "GP/IGPMostBrushStyle.h"
#include "GP/IGPSurface.h"
#include "GP/IGPWidgetPlacer.h"
#include "GP/IGPWidgetSeatAdvance.h"
#include "QCD/CQcdCaption.h"
#include "QCD/CQcdList.h"
#include "QCD/CQcdScrollbar.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiActionButtonBinding.h"
#include "QUI/IQuiChanger.h"
#include "QUI/IQuiCombo.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiControlEvent.h"
#include "QUI/IQuiControlX.h"
#include "QUI/IQuiEdit.h"
#include "QUI/IQuiListBase.h"
#include "QUI/IQuiScrollBar.h"
#include "QUI/IQuiTextBase.h"
#include "QUI/IQuiTreeList.h"
#include "QUI/IQuiViewport.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "common/values/CLQValue.h"
#include "form_builder/entry/FormBuilderLibrary.h"
#include "form_builder/kit/FbKit.h"

namespace {

constexpr uint32_t kGridColor = 0xffefefef;
constexpr uint32_t kFieldColor = 0xfffcfcfc;
// Property rows are fixed at this height; class rows have it only as their least height.
constexpr int32_t kGridRowHeight = 23;
// The list's margins left and right.
constexpr int32_t kListMarginLeft = 1;
// Build sets both margins and FitValueColumn adds them to the grid's width, so the two must go on
// sharing these constants.
constexpr int32_t kListMarginRight = 1;
// The column of the values, and the room around a drop-down's shown text and a list item's
// text, on each side.
constexpr int32_t kValueColumn = 2;
// These insets pad the controls in MakeDropdown and SetListItems, and FitValueColumn counts the
// horizontal ones twice, once for each side.
constexpr int32_t kDisplayInsetX = 2;
constexpr int32_t kDisplayInsetY = 3;
constexpr int32_t kItemInsetX = 5;
constexpr int32_t kItemInsetY = 3;
// The action code by which a changer toggles the open state of the row it sits in.
constexpr uint32_t kToggleRowOpen = 2;
// The edit option by which a press left or right of a single line's text places the caret
// at its start or end.
constexpr uint32_t kPressBesideText = 16;

// The caption keys of the size modes 1-17, in mode order.
constexpr const char* kModeCaptionKeys[CPanelFormProp::kModeCount] = {
    "IDS_ARRANGE_FIXED",
    "IDS_ARRANGE_PERTENMILL",
    "IDS_ARRANGE_PERTENMILL_FILL",
    "IDS_ARRANGE_PERTENMILL_SIZE",
    "IDS_ARRANGE_COMPRESS",
    "IDS_ARRANGE_COMPRESS_FILL",
    "IDS_ARRANGE_FILL",
    "IDS_ARRANGE_SIZE",
    "IDS_ARRANGE_EQUAL_SIZE",
    "IDS_ARRANGE_NOTEXCEED_SIZE",
    "IDS_ARRANGE_NOTEXCEED_FIXED",
    "IDS_ARRANGE_SPREAD_SIZE",
    "IDS_ARRANGE_SPREAD_FIXED",
    "IDS_ARRANGE_SUBSCRIBE",
    "IDS_ARRANGE_CONSULT",
    "IDS_ARRANGE_SIZE_LTCONSULT",
    "IDS_ARRANGE_SIZE_GTCONSULT",
};

// A mode outside 1 to 17 gives an empty text, so showing the caption of an unset mode clears the
// display. Mode 1 is key 0 of the table.
std::string ModeCaption(int32_t mode)
{
    if (mode < 1 || mode > CPanelFormProp::kModeCount)
        return {};
    return FbText(CQcdCaption::LoadStringW(kFormBuilderName, kModeCaptionKeys[mode - 1]));
}

std::string TrimBlanks(const std::string& text)
{
    const char* blanks = " \r\n\t";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    // A character that is no blank exists here, so the second search cannot fail. For two blanks,
    // "12" and one blank, the first is at 2 and the last at 3, which gives a length of 2.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A control keeps 27 bits of its id: a larger or negative number would come back as
// another id.
constexpr int64_t kLargestControlId = 0x7FFFFFF;

// A decimal id a control keeps, blanks around it allowed; false for anything else.
bool ParseControlId(const std::string& text, int32_t* id)
{
    const std::string digits = TrimBlanks(text);
    const char* end = digits.data() + digits.size();
    // Read into 64 bits so that a number too large for an id is compared as itself and refused,
    // instead of being cut down to a valid one.
    int64_t value = 0;
    // from_chars stops at the first character it cannot use, so "12a" is refused by stop != end.
    // It takes a minus sign, hence the test for negatives, but no plus sign, so "+5" is refused
    // too. *id is written only on success.
    auto [stop, error] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || error != std::errc() || stop != end || value < 0 || value > kLargestControlId)
        return false;
    *id = static_cast<int32_t>(value);
    return true;
}

// The text's width in the font of the label (a static); 0 without either.
int32_t TextWidth(IGPSurface* surface, IQuiControl* label, const std::string& text)
{
    auto* shown = dynamic_cast<IQuiTextBase*>(label);
    const CGPFont* font = shown != nullptr ? shown->GetFont() : nullptr;
    int size[2] = {0, 0};
    if (surface != nullptr && font != nullptr)
        surface->MeasureText(text.c_str(), font, size);
    return size[0];
}

// The seat's preferred width; 0 for none.
int32_t PreferredWidth(IGPWidgetSeat* seat)
{
    int32_t width = 0;
    int32_t height = 0;
    if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(seat))
        placer->MeasureSeat(nullptr, &width, &height);
    return width;
}

// A class row's expander, tied to the open state of the list row it sits in.
RefPtr<IQuiControl> MakeClassExpander(IQXVGui* gui, IQuiControl* list)
{
    RefPtr<IQuiControl> changer = RefPtr<IQuiControl>::Adopt(gui->CreateChanger(""));
    if (auto* faces = dynamic_cast<IQuiChanger*>(changer.Get())) {
        faces->AddFace(FbMakePicture(gui, "", FbLoadBitmap(gui, "collapsed.bmp").Get()).Get());
        faces->AddFace(FbMakePicture(gui, "", FbLoadBitmap(gui, "expanded.bmp").Get()).Get());
        // The destructor undoes this binding through FbUnbindExpander, which is why the expanders
        // are kept in m_expanders.
        if (IQuiActionButtonBinding* binding = faces->GetBinding())
            binding->BindNextControl(list, kToggleRowOpen);
    }
    return changer;
}

} // namespace

CPanelFormProp::CPanelFormProp(CPanelFormTree* tree, IQuiControlEvent* handler)
    : m_tree(tree), m_handler(handler)
{
}

// The controls are counted and may outlive this object, so the handler is taken off each one it
// was added to. m_handled and m_followItems receive only controls that exist and got the handler,
// so neither loop tests for null.
CPanelFormProp::~CPanelFormProp()
{
    for (const RefPtr<IQuiControl>& control : m_handled)
        control->RemoveEventHandler(m_handler);
    for (const RefPtr<IQuiControl>& control : m_followItems)
        control->RemoveEventHandler(m_handler);
    for (const RefPtr<IQuiControl>& expander : m_expanders)
        FbUnbindExpander(expander.Get(), m_list.Get());
}

IQuiControl* CPanelFormProp::Build(IQXVGui* gui)
{
    // Made once; later calls return the same grid, whatever toolkit they pass.
    if (m_grid || gui == nullptr)
        return m_grid.Get();
    // Kept because OnNodeSelected is given no toolkit but needs one to find the control and to
    // rebuild the follow lists.
    m_gui = gui;
    RefPtr<IQuiControl> list = RefPtr<IQuiControl>::Adopt(gui->CreateTreeList("pl", false, false));
    if (list)
        FbSetMargins(list.Get(), kListMarginLeft, 0, kListMarginRight, 1);
    RefPtr<IQuiControl> viewport = RefPtr<IQuiControl>::Adopt(gui->CreateViewport(""));
    // The list is the viewport's content, which it scrolls; its single-control face holds
    // the scroller part instead.
    if (auto* view = dynamic_cast<IQuiViewport*>(viewport.Get()); view != nullptr && list) {
        view->SetContent(list.Get());
        FbSetHorz(list->GetSeat(), kFbFill);
    }
    RefPtr<IQuiControl> bar = RefPtr<IQuiControl>::Adopt(gui->CreateScrollBar("", 1));
    CQcdScrollbar::DecorateVertScroll(gui, dynamic_cast<IQuiScrollBar*>(bar.Get()), 1);
    m_grid = FbMakeBox(gui, "", 0, 0);
    IGPWidgetSeat* viewportSeat = FbAddItem(m_grid.Get(), viewport.Get());
    FbSetHorz(viewportSeat, kFbFill);
    FbSetVert(viewportSeat, kFbFillBeyondPreferred);
    // Kept so that FitValueColumn can add the bar's width to the grid's.
    m_barSeat = FbAddItem(m_grid.Get(), bar.Get());
    FbSetVert(m_barSeat, kFbFill);
    m_list = list;
    AddRows(gui, list.Get());
    return m_grid.Get();
}

// Three class rows, each open over its two property rows: caption in column 1, value in 2.
void CPanelFormProp::AddRows(IQXVGui* gui, IQuiControl* list)
{
    // The value controls are made before rows is tested, so they exist for the other methods even
    // if the list turns out to be no tree list and gets no rows.
    auto* rows = dynamic_cast<IQuiTreeList*>(list);
    m_width = MakeDropdown(gui, "pw");
    m_height = MakeDropdown(gui, "ph");
    std::vector<ListItem> modes;
    // An item's id is kModeItemBase plus its mode, and OnModeChosen subtracts the base to get the
    // mode back.
    for (int32_t mode = 1; mode <= kModeCount; ++mode)
        modes.push_back({kModeItemBase + mode, ModeCaption(mode)});
    SetListItems(gui, m_width.Get(), modes, &m_handled);
    SetListItems(gui, m_height.Get(), modes, &m_handled);
    // These two get no items here: what may be followed depends on the selected node, so
    // RebuildFollowLists fills them at each selection.
    m_widthFollow = MakeDropdown(gui, "pwf");
    m_heightFollow = MakeDropdown(gui, "phf");
    m_idField = MakeField(gui, kIdFieldId);
    m_nameField = MakeField(gui, kIdFieldName);
    m_propertyField = MakeField(gui, kIdFieldProperty);
    m_valueField = MakeField(gui, kIdFieldValue);
    if (rows == nullptr)
        return;
    // Column 0 holds the expanders, column 1 the captions and column 2, kValueColumn, the values.
    // FitValueColumn counts on this order.
    CQcdList::AddColumn(gui, rows, "", 16, 0);
    CQcdList::AddColumn(gui, rows, CQcdCaption::LoadStringW(kFormBuilderName, "IDS_PROPCOL_NAME"), 90, 0);
    CQcdList::AddColumn(gui, rows, CQcdCaption::LoadStringW(kFormBuilderName, "IDS_PROPCOL_VALUE"), -1, 0);
    struct PropertyRow
    {
        const char* classKey;
        const char* captionKey;
        IQuiControl* value;
    };
    // Rows of one class must stand together, because the loop below opens a new class row whenever
    // the key changes: these eight entries give four class rows, and a class split in two would
    // show twice.
    const PropertyRow kRows[] = {
        {"IDS_PROPCLASS_SEAT", "IDS_PROPSEAT_WIDTH", m_width.Get()},
        {"IDS_PROPCLASS_SEAT", "IDS_PROPSEAT_HEIGHT", m_height.Get()},
        {"IDS_PROPCLASS_WIDGET", "IDS_PROPWIDGET_ID", m_idField.Get()},
        {"IDS_PROPCLASS_WIDGET", "IDS_PROPWIDGET_NAME", m_nameField.Get()},
        {"IDS_PROPCLASS_BYNAME", "IDS_PROPBYNAME_NAME", m_propertyField.Get()},
        {"IDS_PROPCLASS_BYNAME", "IDS_PROPBYNAME_VALUE", m_valueField.Get()},
        {"IDS_PROPCLASS_FOLLOWS", "IDS_PROPSEAT_WIDTH", m_widthFollow.Get()},
        {"IDS_PROPCLASS_FOLLOWS", "IDS_PROPSEAT_HEIGHT", m_heightFollow.Get()},
    };
    IGPWidgetSeat* classRow = nullptr;
    // Empty, so it differs from the first entry's key and the first pass opens a class row before
    // any property row needs one.
    const char* classKey = "";
    for (const PropertyRow& entry : kRows) {
        if (!FbSameName(classKey, entry.classKey)) {
            classKey = entry.classKey;
            classRow = rows->AddRow(static_cast<IGPWidgetSeat*>(nullptr));
            RefPtr<IQuiControl> title = FbMakeBackground(gui, 0xfff9f9f9, 2, 1, 2, 1);
            FbWrap(title.Get(), FbMakeStatic(gui, "", CQcdCaption::LoadStringW(classKey)).Get());
            rows->SetCellControl(classRow, 1, title.Get());
            m_expanders.push_back(MakeClassExpander(gui, list));
            rows->SetCellControl(classRow, 0, m_expanders.back().Get());
            rows->SetRowExpanded(classRow, true);
            // A row's seat holds its nested table as well: fixed at a row's height it would
            // hide the property rows under it, so the height is the least its line takes.
            if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(classRow))
                placer->SetMinSize(false, kGridRowHeight);
        }
        // Adding the row under classRow nests it there, so it folds away with its class.
        IGPWidgetSeat* row = rows->AddRow(classRow);
        FbSetVert(row, kFbFixed, kGridRowHeight);
        rows->SetCellControl(row, 1, FbMakeStatic(gui, "", CQcdCaption::LoadStringW(entry.captionKey)).Get());
        rows->SetCellControl(row, 2, entry.value);
        // The cells take their column's width: a value as wide as its text would leave the
        // rest of its cell to no widget, and a long caption would reach over the value.
        for (int32_t column : {1, 2})
            FbSetHorz(rows->GetCell(row, column), kFbFill);
    }
}

// A combo: its drop-down opens below it, at least as wide, as high as its items.
RefPtr<IQuiControl> CPanelFormProp::MakeDropdown(IQXVGui* gui, const char* name)
{
    RefPtr<IQuiControl> dropdown = RefPtr<IQuiControl>::Adopt(gui->CreateCombo(name, false));
    auto* combo = dynamic_cast<IQuiCombo*>(dropdown.Get());
    if (combo == nullptr)
        return dropdown;
    RefPtr<IQuiControl> display =
        FbMakeBackground(gui, kFieldColor, kDisplayInsetX, kDisplayInsetY, kDisplayInsetX, kDisplayInsetY);
    // The choice handlers and FindShown reach the shown text by this name. The captions in the
    // drop-down's list carry the same name, by which OnModeChosen reads the text of the item
    // pressed.
    FbWrap(display.Get(), FbMakeStatic(gui, "cbot", "").Get());
    combo->SetTextControl(display.Get());
    combo->SetButtonContentControl(FbMakePicture(gui, "", FbLoadBitmap(gui, "combo_arrow.bmp").Get()).Get());
    return dropdown;
}

// Gives the drop-down a new list with one button for each item. Buttons that got the handler are
// added to held, so the caller can take it off again: m_handled for lists that stay, m_followItems
// for those made anew at each selection.
void CPanelFormProp::SetListItems(IQXVGui* gui, IQuiControl* dropdown, const std::vector<ListItem>& items,
                                  std::vector<RefPtr<IQuiControl>>* held)
{
    auto* combo = dynamic_cast<IQuiCombo*>(dropdown);
    if (combo == nullptr)
        return;
    RefPtr<IGPMostBrushStyle> style = FbMakeMostStyle(gui);
    FbSetMostBrush(style.Get(), 0, 0, kGridColor, 0xff94e6fb);
    FbSetMostBrush(style.Get(), 1, 0, 0xff5bc0f7, 0xff5bc0f7);
    FbSetMostBrush(style.Get(), 2, 0, 0xff94e6fb, 0xff94e6fb);
    RefPtr<IQuiControl> list = FbMakeBox(gui, "", 1, 0);
    for (const ListItem& entry : items) {
        RefPtr<IQuiControl> face =
            FbMakeBackground(gui, kGridColor, kItemInsetX, kItemInsetY, kItemInsetX, kItemInsetY);
        FbSetBackgroundStyle(face.Get(), style.Get());
        FbWrap(face.Get(), FbMakeStatic(gui, "cbot", entry.caption.c_str(), {9, true, 0}).Get());
        RefPtr<IQuiControl> item = RefPtr<IQuiControl>::Adopt(gui->CreateButton(""));
        FbWrap(item.Get(), face.Get());
        if (!item)
            continue;
        item->SetID(entry.id);
        if (m_handler != nullptr) {
            // The drop-down goes along as the event's context, because the width and height lists
            // use the same item ids: mode 3 has one id in both, and only the context tells which
            // axis was meant.
            item->AddEventHandler(m_handler, reinterpret_cast<uintptr_t>(dropdown), 0, false);
            held->push_back(item);
        }
        FbSetHorz(FbAddItem(list.Get(), item.Get()), kFbFill);
    }
    combo->SetListControl(list.Get());
}

// The focuser is the outermost control and carries the id and the handler, while the edit two
// levels inside carries the name by which FindShown finds it. Events are thus told apart by number
// and texts by name.
RefPtr<IQuiControl> CPanelFormProp::MakeField(IQXVGui* gui, int32_t id)
{
    const char* name = FieldName(id);
    RefPtr<IQuiControl> focuser = RefPtr<IQuiControl>::Adopt(gui->CreateFocuser(""));
    RefPtr<IQuiControl> field = FbMakeBackground(gui, kFieldColor, 2, 3, 2, 3);
    RefPtr<IQuiControl> edit = RefPtr<IQuiControl>::Adopt(gui->CreateEdit(name, nullptr));
    // The edit spans its field and a press beside its text still places the caret: a
    // press right of a name then types after it, as in any entry field.
    if (auto* options = dynamic_cast<IQuiEdit*>(edit.Get()))
        options->AddEditorOptions(kPressBesideText);
    FbSetHorz(FbWrap(field.Get(), edit.Get()), kFbFill);
    FbWrap(focuser.Get(), field.Get());
    if (focuser) {
        focuser->SetID(id);
        if (m_handler != nullptr) {
            focuser->AddEventHandler(m_handler, 0, 0, false);
            m_handled.push_back(focuser);
        }
    }
    return focuser;
}

IGPWidgetSeat* CPanelFormProp::SelectedSeat() const
{
    IGPWidgetSeat* node = m_tree != nullptr ? m_tree->GetSelectedNode() : nullptr;
    const CPanelFormTree::NodeData* data = m_tree != nullptr ? m_tree->GetNodeData(node) : nullptr;
    return data != nullptr ? data->seat : nullptr;
}

// A fixed node stands for a seat the designer made: the grid acts on it only while it holds
// a control.
IQuiControl* CPanelFormProp::SelectedControl(IQXVGui* gui) const
{
    return m_tree != nullptr ? m_tree->GetNodeControl(gui, m_tree->GetSelectedNode()) : nullptr;
}

// The names MakeField gives the edits and FindShown looks for. Null marks an id that is none of
// the four fields, which CommitField uses to turn it away.
const char* CPanelFormProp::FieldName(int32_t fieldId)
{
    switch (fieldId) {
    case kIdFieldId:
        return "pid";
    case kIdFieldName:
        return "pname";
    case kIdFieldProperty:
        return "pprop";
    case kIdFieldValue:
        return "pvalue";
    default:
        return nullptr;
    }
}

// For a drop-down this gives the static inside its display, not the combo, and for a field the
// edit inside the focuser, so the result can be passed straight to FbSetText or FbGetText. An
// unknown name gives null.
IQuiControl* CPanelFormProp::FindShown(const char* name) const
{
    const struct
    {
        const char* name;
        IQuiControl* dropdown;
    } kDropdowns[] = {{"pw", m_width.Get()},
                      {"ph", m_height.Get()},
                      {"pwf", m_widthFollow.Get()},
                      {"phf", m_heightFollow.Get()}};
    for (const auto& entry : kDropdowns) {
        if (FbSameName(name, entry.name))
            return entry.dropdown != nullptr ? entry.dropdown->FindControl("cbot", nullptr, false) : nullptr;
    }
    const struct
    {
        int32_t id;
        IQuiControl* field;
    } kFields[] = {{kIdFieldId, m_idField.Get()},
                   {kIdFieldName, m_nameField.Get()},
                   {kIdFieldProperty, m_propertyField.Get()},
                   {kIdFieldValue, m_valueField.Get()}};
    for (const auto& entry : kFields) {
        if (FbSameName(name, FieldName(entry.id)) && entry.field != nullptr)
            return entry.field->FindControl(name, nullptr, false);
    }
    return nullptr;
}

bool CPanelFormProp::OnModeChosen(IQXVGui* gui, int32_t itemId, QuiEventRecord* record, IBDPropBag*)
{
    // Both sorts of drop-down report here and are told apart by id alone, so the mode items, up to
    // kModeItemBase + 17, must stay below kFollowItemBase.
    if (itemId >= kFollowItemBase)
        return OnFollowChosen(gui, itemId, record);
    const int32_t mode = itemId - kModeItemBase;
    auto* dropdown = record != nullptr ? reinterpret_cast<IQuiControl*>(record->context) : nullptr;
    const bool horizontal = dropdown != nullptr && dropdown == m_width.Get();
    if (mode < 1 || mode > kModeCount || (dropdown != m_width.Get() && dropdown != m_height.Get()))
        return true;
    // Used when the pressed item or its label cannot be found; otherwise the display takes over
    // the text the item itself shows.
    std::string caption = ModeCaption(mode);
    if (record->sender != nullptr) {
        RefPtr<IBDValue> value = RefPtr<IBDValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, kValueString));
        if (IQuiControl* label = record->sender->FindControl("cbot", nullptr, false)) {
            label->GetValue(value.Get());
            caption = TrimBlanks(FbText(value->GetString()));
        }
    }
    FbSetText(dropdown->FindControl("cbot", nullptr, false), caption.c_str());
    if (auto* combo = dynamic_cast<IQuiCombo*>(dropdown))
        combo->ClosePopup();
    // Stored before ApplyAxis, which reads the mode from here. A mode above kLastModeAlone with no
    // seat to follow yet stays stored until OnFollowChosen supplies one.
    m_axes[horizontal ? 0 : 1].mode = mode;
    ApplyAxis(gui, horizontal);
    return true;
}

// A node offered when the list was made is taken only while it may still be followed.
bool CPanelFormProp::OnFollowChosen(IQXVGui* gui, int32_t itemId, QuiEventRecord* record)
{
    auto* dropdown = record != nullptr ? reinterpret_cast<IQuiControl*>(record->context) : nullptr;
    // The caller sends only ids from kFollowItemBase up, so the difference is not negative. It
    // indexes m_followNodes, which must still be the list the items were made from.
    const size_t index = static_cast<size_t>(itemId - kFollowItemBase);
    if ((dropdown != m_widthFollow.Get() && dropdown != m_heightFollow.Get()) ||
        index >= m_followNodes.size())
        return true;
    const bool horizontal = dropdown == m_widthFollow.Get();
    // Closed before the node is checked, so the list also goes away when the choice is then
    // refused.
    if (auto* combo = dynamic_cast<IQuiCombo*>(dropdown))
        combo->ClosePopup();
    IGPWidgetSeat* node = m_followNodes[index];
    // Worked out anew because the tree or its follow links may have changed since the list was
    // made. The stored node is only compared as a pointer until it is found among the candidates,
    // so one that has left the tree is not touched.
    const std::vector<IGPWidgetSeat*> candidates = FollowCandidates(gui);
    if (std::find(candidates.begin(), candidates.end(), node) == candidates.end())
        return true;
    FbSetText(dropdown->FindControl("cbot", nullptr, false), FollowName(node).c_str());
    AxisChoice& choice = m_axes[horizontal ? 0 : 1];
    choice.followed = node;
    // A seat picked for a mode of 1 to 13 waits for a mode that follows it.
    if (choice.mode > kLastModeAlone)
        ApplyAxis(gui, horizontal);
    return true;
}

// See note [property grid]: modes 15, 16 and 17 are the seat's mode 15 with the comparison
// 1, 0 and 2.
void CPanelFormProp::ApplyAxis(IQXVGui* gui, bool horizontal)
{
    auto* placer = dynamic_cast<IGPWidgetPlacer*>(SelectedSeat());
    AxisChoice& choice = m_axes[horizontal ? 0 : 1];
    if (placer == nullptr || SelectedControl(gui) == nullptr || choice.mode < 1)
        return;
    // Modes up to kLastModeAlone need no other seat and are set at once; the ones above it need a
    // followed node first.
    if (choice.mode <= kLastModeAlone) {
        if (horizontal)
            placer->SetHorzMode(static_cast<uint8_t>(choice.mode), 0);
        else
            placer->SetVertMode(static_cast<uint8_t>(choice.mode), 0);
        // The remembered node goes with its shown name; otherwise a later change to a following
        // mode would quietly take up the old node again.
        choice.followed = nullptr;
        FbSetText(FindShown(horizontal ? "pwf" : "phf"), "");
        m_tree->SetChanged(true);
        return;
    }
    const CPanelFormTree::NodeData* followed = m_tree->GetNodeData(choice.followed);
    IGPWidgetSeatAdvance* advance = placer->GetAdvance();
    if (followed == nullptr || followed->seat == nullptr || advance == nullptr)
        return;                                   // the mode waits for its seat
    constexpr uint8_t kComparisons[] = {1, 0, 2}; // modes 15, 16, 17
    // Mode 14 subscribes to the followed seat and the three after it consult it. For mode 16 the
    // index is 16 - 13 - 2 = 1, which picks comparison 0.
    if (choice.mode == kLastModeAlone + 1)
        advance->SetSubscribe(horizontal, followed->seat);
    else
        advance->SetConsult(horizontal, followed->seat, kComparisons[choice.mode - kLastModeAlone - 2]);
    m_tree->SetChanged(true);
}

bool CPanelFormProp::HeldBy(IGPWidgetSeat* node, IGPWidgetSeat* seat) const
{
    // Walks from node to its child nodes and to the nodes its seat follows on either axis, then on
    // from those, and answers true on meeting seat. A seat that followed such a node would in the
    // end depend on itself: when B already follows A, A must not be offered B.
    std::vector<IGPWidgetSeat*> pending{node};
    std::set<IGPWidgetSeat*> seen;
    while (!pending.empty()) {
        IGPWidgetSeat* current = pending.back();
        pending.pop_back();
        const CPanelFormTree::NodeData* data = m_tree->GetNodeData(current);
        // The set of visited nodes is what ends the walk: a child may follow its own container,
        // which leads from container to child and back again. Nodes without data are passed over.
        if (data == nullptr || !seen.insert(current).second)
            continue;
        if (data->seat == seat)
            return true;
        for (IGPWidgetSeat* child : m_tree->GetChildNodes(current))
            pending.push_back(child);
        auto* placer = dynamic_cast<IGPWidgetPlacer*>(data->seat);
        IGPWidgetSeatAdvance* advance = placer != nullptr ? placer->GetAdvance() : nullptr;
        for (bool horizontal : {true, false}) {
            IQXVObject* object = advance != nullptr ? advance->GetAxisObject(horizontal, nullptr) : nullptr;
            if (IGPWidgetSeat* followed = m_tree->FindNodeOfSeat(dynamic_cast<IGPWidgetSeat*>(object)))
                pending.push_back(followed);
        }
    }
    return false;
}

std::vector<IGPWidgetSeat*> CPanelFormProp::FollowCandidates(IQXVGui* gui) const
{
    std::vector<IGPWidgetSeat*> candidates;
    IGPWidgetSeat* selected = m_tree != nullptr ? m_tree->GetSelectedNode() : nullptr;
    IGPWidgetSeat* seat = SelectedSeat();
    const CPanelFormTree::NodeData* own = m_tree != nullptr ? m_tree->GetNodeData(selected) : nullptr;
    // A fixed node, or one without a control, is offered nothing to follow, which leaves both
    // follow lists empty.
    if (seat == nullptr || own == nullptr || own->fixed != 0 || SelectedControl(gui) == nullptr)
        return candidates;
    // Only nodes under the same root are looked at, so a seat cannot be made to follow one of
    // another form.
    for (IGPWidgetSeat* node : m_tree->GetNodesBelow(m_tree->GetRootOf(selected))) {
        const CPanelFormTree::NodeData* data = m_tree->GetNodeData(node);
        // HeldBy also rules out the containers around the selected node, since its walk finds the
        // seat among their children. It stands last because it is a walk of its own for every
        // node.
        if (node != selected && data->seat != nullptr && m_tree->GetNodeControl(gui, node) != nullptr &&
            !HeldBy(node, seat))
            candidates.push_back(node);
    }
    return candidates;
}

// Rows of one root that show the same name ("Static" for every static not yet named) are
// told apart by their place among them, in the tree's order: "Static 2". No brackets: the
// grid's value column is narrow, and the number must show beside the drop-down's arrow.
std::string CPanelFormProp::FollowName(IGPWidgetSeat* node) const
{
    const CPanelFormTree::NodeData* data = m_tree != nullptr ? m_tree->GetNodeData(node) : nullptr;
    if (data == nullptr)
        return std::string();
    // Counts the nodes of the same name and notes where this one comes among them. Of three nodes
    // named "Static" the first shows "Static 1" and the second "Static 2"; a single one shows
    // "Static".
    int same = 0;
    int place = 0;
    for (IGPWidgetSeat* other : m_tree->GetNodesBelow(m_tree->GetRootOf(node))) {
        const CPanelFormTree::NodeData* otherData = m_tree->GetNodeData(other);
        if (otherData == nullptr || otherData->name != data->name)
            continue;
        ++same;
        if (other == node)
            place = same;
    }
    // The place stays 0 if the node is not among those listed under its root; the plain name is
    // shown then.
    if (same < 2 || place == 0)
        return data->name;
    return data->name + " " + std::to_string(place);
}

void CPanelFormProp::RebuildFollowLists(IQXVGui* gui)
{
    // The handler has to come off before the items are forgotten, because the destructor only
    // reaches those still in m_followItems.
    for (const RefPtr<IQuiControl>& item : m_followItems)
        item->RemoveEventHandler(m_handler);
    m_followItems.clear();
    // The item ids below carry positions in this vector, so the nodes and the items must be
    // replaced together and keep one order.
    m_followNodes = FollowCandidates(gui);
    std::vector<ListItem> items;
    for (size_t index = 0; index < m_followNodes.size(); ++index)
        items.push_back({kFollowItemBase + static_cast<int32_t>(index), FollowName(m_followNodes[index])});
    // One list of items serves both axes, because HeldBy follows the links of both. The event's
    // context later tells which drop-down was used.
    SetListItems(gui, m_widthFollow.Get(), items, &m_followItems);
    SetListItems(gui, m_heightFollow.Get(), items, &m_followItems);
}

void CPanelFormProp::CommitField(IQXVGui* gui, int32_t fieldId, const char* text)
{
    IQuiControl* control = SelectedControl(gui);
    const std::string typed = FbText(text);
    // Naming a property only chooses what the value field shows, so it needs no control and does
    // not mark the tree changed. The name outlives the selection: the next node chosen shows its
    // own value of the same property.
    if (fieldId == kIdFieldProperty) {
        m_propertyName = TrimBlanks(typed);
        ShowPropertyValue(control);
        return;
    }
    if (control == nullptr || FieldName(fieldId) == nullptr)
        return;
    if (fieldId == kIdFieldValue) {
        RefPtr<IBDValue> value = RefPtr<IBDValue>::Adopt(new CLQValue(typed.c_str(), CLQValue::Flag::Set));
        // Only a value the control accepts counts as a change to the form.
        if (!m_propertyName.empty() &&
            control->SetProperty(m_propertyName.c_str(), value.Get(), 0, 0) == kCallDone)
            m_tree->SetChanged(true);
        // Read back from the control, so after a refused value the field shows what the control
        // really holds instead of what was typed.
        ShowPropertyValue(control);
        return;
    }
    if (fieldId == kIdFieldName) {
        // The name is taken as typed, blanks included, unlike the id and the property name. The
        // tree's row is renamed afterwards to match.
        control->SetName(typed.c_str());
        m_tree->SetChanged(true);
        m_tree->ShowNodeName(gui, m_tree->GetSelectedNode());
        return;
    }
    int32_t id = 0;
    // Text that is no number leaves the id as it was and shows it again.
    if (ParseControlId(typed, &id)) {
        control->SetID(id);
        m_tree->SetChanged(true);
    }
    // Shown again after success as well, so " 007 " turns into "7".
    FbSetText(FindShown("pid"), std::to_string(control->GetID()).c_str());
}

void CPanelFormProp::ShowPropertyValue(IQuiControl* control)
{
    std::string shown;
    if (control != nullptr && !m_propertyName.empty()) {
        // Saving into a fresh bag gives the property as the control would write it now. Only a
        // property missing from the bag is asked for directly, and if that gives nothing either,
        // the field is cleared.
        RefPtr<CLQBDPropBag> saved = MakeRef<CLQBDPropBag>(CaseFold::Off);
        control->SaveProperties(saved.Get());
        if (const char* written = saved->GetString(m_propertyName.c_str()))
            shown = written;
        else if (IBDValue* answered = control->GetProperty(m_propertyName.c_str()))
            shown = FbText(answered->GetString());
    }
    FbSetText(FindShown("pvalue"), shown.c_str());
}

// The argument is not used: the node is read from the tree, so the tree must have moved its
// selection before this is called.
void CPanelFormProp::OnNodeSelected(IGPWidgetSeat*)
{
    auto* placer = dynamic_cast<IGPWidgetPlacer*>(SelectedSeat());
    IQuiControl* control = SelectedControl(m_gui);
    const bool applies = placer != nullptr && control != nullptr;
    for (bool horizontal : {true, false}) {
        AxisChoice& choice = m_axes[horizontal ? 0 : 1];
        // Drops what was chosen for the node before, including a mode still waiting for a seat,
        // which would otherwise be applied to this one.
        choice = AxisChoice{};
        IGPWidgetSeatAdvance* advance = applies ? placer->GetAdvance() : nullptr;
        if (applies) {
            // Starts at 1, the comparison that leaves mode 15 as it is, for a seat that reports
            // none.
            uint8_t comparison = 1;
            IQXVObject* object =
                advance != nullptr ? advance->GetAxisObject(horizontal, &comparison) : nullptr;
            choice.mode = placer->GetArrangeType(horizontal ? 0 : 1);
            // The reverse of ApplyAxis: the seat knows one consulting mode, 15, and its comparison
            // splits it for display. Comparison 1 stays 15, 0 becomes 16, and anything else, such
            // as 2, becomes 17.
            if (choice.mode == kLastModeAlone + 2 && comparison != 1)
                choice.mode = comparison == 0 ? kLastModeAlone + 3 : kLastModeAlone + 4;
            choice.followed = m_tree->FindNodeOfSeat(dynamic_cast<IGPWidgetSeat*>(object));
        }
        FbSetText(FindShown(horizontal ? "pw" : "ph"), ModeCaption(choice.mode).c_str());
        FbSetText(FindShown(horizontal ? "pwf" : "phf"), FollowName(choice.followed).c_str());
    }
    FbSetText(FindShown("pid"), control != nullptr ? std::to_string(control->GetID()).c_str() : "");
    FbSetText(FindShown("pname"), control != nullptr ? FbText(control->GetName()) : "");
    ShowPropertyValue(control);
    // The candidates depend on the selected node, so the lists are made again for each selection,
    // even when the node has no control and they end up empty.
    RebuildFollowLists(m_gui);
}

// A caption is shown in the drop-down's display beside its arrow, and in its list in the
// items' font; the list opens at the drop-down's left edge and as wide as it at least, so
// a value column as wide as the widest of either keeps both whole and the list over the
// grid.
int32_t CPanelFormProp::FitValueColumn(IGPSurface* surface)
{
    auto* rows = dynamic_cast<IQuiListBase*>(m_list.Get());
    auto* combo = dynamic_cast<IQuiCombo*>(m_width.Get());
    IGPWidgetPlacer* column =
        rows != nullptr ? dynamic_cast<IGPWidgetPlacer*>(rows->GetColumnSeat(kValueColumn)) : nullptr;
    // Answers 0 when there is nothing to measure with or no column to set, and leaves the column
    // alone.
    if (surface == nullptr || combo == nullptr || column == nullptr)
        return 0;
    IQuiControl* display = FindShown("pw");
    IQuiControl* items = combo->GetListControl();
    // The first item stands for all of them, since SetListItems gives every caption the same font.
    IQuiControl* item = items != nullptr ? items->FindControl("cbot", nullptr, false) : nullptr;
    const int32_t arrow = PreferredWidth(combo->GetButtonSeat());
    int32_t needed = 0;
    for (int32_t mode = 1; mode <= kModeCount; ++mode) {
        const std::string caption = ModeCaption(mode);
        // The larger of the two needs wins. With an arrow 16 wide, a caption 80 wide in the
        // display needs 80 + 4 + 16 = 100; if it is 85 wide in the list's font it needs 85 + 10 =
        // 95 there, so the column must have 100.
        needed = std::max(needed, TextWidth(surface, display, caption) + 2 * kDisplayInsetX + arrow);
        needed = std::max(needed, TextWidth(surface, item, caption) + 2 * kItemInsetX);
    }
    // The column's present least width is a floor, so calling this again never narrows it.
    column->SetMinSize(true, std::max(needed, column->GetMinSize(0)));
    // The result is the width of the whole grid. With a value column of 100, margins of 1 and 1, a
    // bar of 10 and fixed columns of 16 and 90, it is 218.
    int32_t width = kListMarginLeft + column->GetMinSize(0) + kListMarginRight + PreferredWidth(m_barSeat);
    // kValueColumn serves here as the number of columns before the values, so it must stay the
    // last column for the sum to be complete.
    for (int32_t fixed = 0; fixed < kValueColumn; ++fixed) {
        if (auto* other = dynamic_cast<IGPWidgetPlacer*>(rows->GetColumnSeat(fixed)))
            width += other->GetFixedValue(0);
    }
    return width;
}

// Takes the eight names FindShown knows: pw, ph, pwf and phf for the drop-downs, and pid, pname,
// pprop and pvalue for the fields.
std::string CPanelFormProp::GetShownText(const char* name) const
{
    return FbGetText(FindShown(name));
}
