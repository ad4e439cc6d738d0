/*
 * Builds the left pane, which flips between a tree of stored folders and forms and the tool
 * palette, and turns the rows' events into store changes and page switches. BuildRow makes a row,
 * AddNode seats it in the tree and records it in m_nodes under its seat, and the event handlers
 * climb from the sender back to that seat with NodeOf. The first two levels are read when the tree
 * is built, deeper ones when a node is opened or gets a new entry. Adding and deleting write to
 * the store first and touch the tree after it has agreed.
 */
#include "form_builder/tree/CMainTree.h"

#include <algorithm>
#include <vector>

#include "BD/BDDataAccessTypes.h"
#include "BD/IBDPropBag.h"
#include "BD/IBDRecordSet.h"
#include "BD/IBDValue.h"
#include "GP/IGPBitmap.h"
#include "GP/IGPMostBrushStyle.h"
#include "GP/IGPPainterTree.h"
#include "GP/IGPWidgetPlacer.h"
#include "QCD/CQcdButton.h"
#include "QCD/CQcdCaption.h"
#include "QCD/CQcdScrollbar.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiActionButtonBinding.h"
#include "QUI/IQuiChanger.h"
#include "QUI/IQuiChoosers.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiControlX.h"
#include "QUI/IQuiFlip.h"
#include "QUI/IQuiScrollBar.h"
#include "QUI/IQuiScrollFrame.h"
#include "QUI/IQuiToolbar.h"
#include "QUI/IQuiTree.h"
#include "common/values/CLQValue.h"
#include "form_builder/entry/FormBuilderIds.h"
#include "form_builder/entry/FormBuilderLibrary.h"
#include "form_builder/kit/FbKit.h"
#include "form_builder/palette/CFormTools.h"
#include "form_builder/store/CFormStore.h"
#include "form_builder/window/CMainWindow.h"

namespace {

constexpr uint32_t kTreeBandColor = 0xffeec3a4;
constexpr uint32_t kTreeButtonBorder = 0xffe0a57d;
// The action code by which a changer toggles the open state of the tree node it sits in.
constexpr uint32_t kTreeToggleOpen = 2;
// The width of a folder or form row.
constexpr int32_t kRowWidth = 180;

std::string TrimTitle(const char* text)
{
    std::string trimmed = FbText(text);
    const char* blanks = " \r\n\t";
    const size_t first = trimmed.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    // Both positions are inclusive, hence the + 1: for " My form\r\n" first is 1, the last is 7
    // and the length 7. The last position exists because a first one was found.
    return trimmed.substr(first, trimmed.find_last_not_of(blanks) - first + 1);
}

// The control writes its value into a string value made for this call and released with it. A null
// control gives an empty title.
std::string ControlText(IQuiControl* control)
{
    if (control == nullptr)
        return {};
    RefPtr<IBDValue> value = RefPtr<IBDValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, kValueString));
    control->GetValue(value.Get());
    return TrimTitle(value->GetString());
}

const char* NewEntryName(int32_t type)
{
    return CQcdCaption::LoadStringW(type == CFormStore::kTypeFolder ? "IDS_NEWNAME_FOLDER"
                                                                    : "IDS_NEWNAME_FORM");
}

} // namespace

CMainTree::CMainTree() : m_tools(std::make_unique<CFormTools>()) {}

CMainTree::~CMainTree()
{
    // The destructor's body runs before the members go, so the recorded expanders and the tree
    // they are tied to can still be reached here. The tree is counted and may have other holders,
    // so its link to this handler is cut as well.
    for (const auto& node : m_nodes)
        FbUnbindExpander(node.second.expander, m_tree.Get());
    if (m_tree)
        m_tree->RemoveEventHandler(this);
}

// A cast of null gives null, so callers need one test for both a tree not yet built and a control
// that is no tree.
IQuiTree* CMainTree::GetTree() const
{
    return dynamic_cast<IQuiTree*>(m_tree.Get());
}

// Made once: later calls return the same pane, borrowed. A null gui on the first call returns null
// and makes nothing, so a later call can still build it.
IQuiControl* CMainTree::BuildLeftPane(IQXVGui* gui)
{
    if (m_leftPane || gui == nullptr)
        return m_leftPane.Get();
    RefPtr<IQuiControl> treePage = FbMakeBox(gui, "", 1, 0);
    RefPtr<IQuiControl> band = FbMakeBackground(gui, kTreeBandColor, 3, 3, 3, 3);
    FbSetHorz(FbAddItem(treePage.Get(), band.Get()), kFbFill);
    RefPtr<IQuiControl> toolbar = RefPtr<IQuiControl>::Adopt(gui->CreateToolbar("", false));
    if (auto* items = dynamic_cast<IQuiToolbar*>(toolbar.Get()))
        items->SetSpacing(5);
    FbWrap(band.Get(), toolbar.Get());
    struct PaneButton
    {
        const char* image;
        const char* key;
        int32_t id;
    };
    constexpr PaneButton kPaneButtons[] = {
        {"folder.ico", "IDS_NEW_FOLDER", kIdNewTopFolder},
        {"form_add.png", "IDS_NEW_FORM", kIdNewTopForm},
    };
    for (const PaneButton& entry : kPaneButtons) {
        RefPtr<IQuiControl> button = RefPtr<IQuiControl>::Adopt(CQcdButton::CreateSimpleButton(
            gui, entry.image, CQcdCaption::LoadStringW(entry.key), 5, 16, kTreeBandColor, kTreeButtonBorder));
        Listen(button.Get(), entry.id);
        FbAddToolbarItem(toolbar.Get(), button.Get());
    }
    RefPtr<IQuiControl> view = BuildTreeView(gui);
    IGPWidgetSeat* viewSeat = FbAddItem(treePage.Get(), view.Get());
    FbSetHorz(viewSeat, kFbFill);
    FbSetVert(viewSeat, kFbFill);

    m_leftPane = RefPtr<IQuiControl>::Adopt(gui->CreateFlip("", false, false));
    // TogglePane gets no gui of its own; it uses this one when it builds the palette.
    m_paneGui = gui;
    m_tools->SetGui(gui);
    if (auto* pages = dynamic_cast<IQuiFlip*>(m_leftPane.Get())) {
        // The palette's page is made when it is first shown: its hundred icons would
        // otherwise be read before the window's first paint.
        for (IQuiControl* page : {treePage.Get(), static_cast<IQuiControl*>(nullptr)})
            FillPage(pages->AddItem(page, 0, false));
        // Page 0 is the tree; page 1 is the empty slot that TogglePane fills.
        pages->SetCurrent(0, false);
    }
    return m_leftPane.Get();
}

RefPtr<IQuiControl> CMainTree::BuildTreeView(IQXVGui* gui)
{
    if (gui == nullptr)
        return {};
    RefPtr<IQuiControl> frame = FbMakeTreeScrollFrame(gui);
    auto* scroll = dynamic_cast<IQuiScrollFrame*>(frame.Get());
    m_tree = RefPtr<IQuiControl>::Adopt(gui->CreateTree(""));
    IQuiTree* tree = GetTree();
    if (tree == nullptr)
        return frame;
    m_chooser = FbSetUpTree(gui, m_tree.Get(), this);
    if (scroll != nullptr)
        scroll->SetControl(m_tree.Get());

    CFormStore* store = GetFormStore();
    RefPtr<IBDRecordSet> records =
        RefPtr<IBDRecordSet>::Adopt(store != nullptr ? store->ListChildren("0") : nullptr);
    // Without a store there are no records, the count is 0 and the frame comes back with an empty
    // tree.
    const int count = records ? records->GetCount() : 0;
    for (int position = 0; position < count; ++position) {
        const std::string id = FbText(records->GetTextAt(position, CFormStore::kColumnId));
        // Marker '1' says the children are read, which the loop does itself just below; with '0',
        // opening the node would read and list them again. The node has to exist before its
        // children, which are added under its seat, so it starts as childless and is corrected
        // once their number is known.
        IGPWidgetSeat* node =
            AddNode(gui, id.c_str(), records->GetTextAt(position, CFormStore::kColumnName),
                    records->GetIntAt(position, CFormStore::kColumnType), nullptr, false, '1');
        if (node == nullptr)
            continue;
        // The first record's row becomes the current one, which ShowInitialEntry later takes from
        // the chooser.
        if (position == 0)
            Select(node);
        if (LoadChildren(gui, id.c_str(), node) > 0)
            SetRowChildren(gui, node, true);
        tree->SetItemExpanded(node, true);
    }
    return frame;
}

// The handlers tell controls apart by this id, so a control that shares an id with another is
// treated like it. A null control is skipped.
void CMainTree::Listen(IQuiControl* control, int32_t id)
{
    if (control == nullptr)
        return;
    control->SetID(id);
    control->AddEventHandler(this, 0, 0, false);
}

// Besides the returned row, this leaves the delete button's seat and the expander in m_lastRow.
// AddNode copies them into the node's record straight after; the next call overwrites them, and
// the reset at the top keeps a failed call from leaving the previous row's parts.
RefPtr<IQuiControl> CMainTree::BuildRow(IQXVGui* gui, const char* name, int32_t type, bool hasChildren)
{
    m_lastRow = RowParts{};
    if (gui == nullptr)
        return {};
    const bool folder = type == CFormStore::kTypeFolder;
    RefPtr<IQuiControl> focuser = RefPtr<IQuiControl>::Adopt(gui->CreateFocuser(""));
    Listen(focuser.Get(), kIdTitleFocuser);
    // The name "title" is how GetRowTitle, OnLostFocus and RenameEntry find this edit again, so it
    // has to change in all of them together.
    RefPtr<IQuiControl> title = FbMakeEdit(gui, "title", name, {12, true, 0});
    FbWrap(focuser.Get(), title.Get());

    RefPtr<IQuiControl> remove = RefPtr<IQuiControl>::Adopt(
        CQcdButton::CreateSimpleButton(gui, "closetip.ico", 0, 16, kTreeBandColor, kTreeButtonBorder));
    Listen(remove.Get(), kIdDeleteEntry);
    RefPtr<IQuiControl> toolbox = FbMakeBox(gui, "toolbox", 0, 1);
    FbSetHorz(FbAddItem(toolbox.Get(), focuser.Get()), kFbFill);
    m_lastRow.deleteSeat = FbAddItem(toolbox.Get(), remove.Get());
    // An entry with children gets no delete button (2), one without does (0). SetRowChildren
    // applies the same rule when children come or go.
    FbSetVisibility(m_lastRow.deleteSeat, hasChildren ? 2 : 0);

    RefPtr<IQuiControl> content = FbMakeBox(gui, "", 1, 3);
    IGPWidgetSeat* toolboxSeat = FbAddItem(content.Get(), toolbox.Get());
    FbSetHorz(toolboxSeat, kFbFill);
    if (folder) {
        RefPtr<IQuiControl> links = FbMakeBox(gui, "", 0, 6);
        RefPtr<IQuiControl> addFolder = RefPtr<IQuiControl>::Adopt(CQcdButton::CreateLinkButton(
            gui, 0, CQcdCaption::LoadStringW("IDS_ADD_FOLDER"), 9, 0xffc00000, 0xff008000));
        Listen(addFolder.Get(), kIdAddFolder);
        FbAddItem(links.Get(), addFolder.Get());
        RefPtr<IQuiControl> addForm = RefPtr<IQuiControl>::Adopt(CQcdButton::CreateLinkButton(
            gui, 0, CQcdCaption::LoadStringW("IDS_ADD_FORM"), 9, 0xffc00000, 0xff008000));
        Listen(addForm.Get(), kIdAddForm);
        FbAddItem(links.Get(), addForm.Get());
        FbAddItem(content.Get(), links.Get());
    } else {
        FbAlign(toolboxSeat, true, kFbAlignCentre);
    }

    RefPtr<IQuiControl> icons = FbMakeBox(gui, "", 1, 6);
    IGPBitmap* icon = RowImage(gui, folder ? "folder.ico" : "form_edit.png");
    FbAlign(FbAddItem(icons.Get(), FbMakePicture(gui, "", icon).Get()), true, kFbAlignCentre);
    if (folder) {
        FbSetMargins(icons.Get(), 0, 3, 0, 0);
        RefPtr<IQuiControl> changer = RefPtr<IQuiControl>::Adopt(gui->CreateChanger("changer"));
        if (auto* faces = dynamic_cast<IQuiChanger*>(changer.Get())) {
            faces->AddFace(FbMakePicture(gui, "", RowImage(gui, "collapse2.png")).Get());
            faces->AddFace(FbMakePicture(gui, "", RowImage(gui, "expand2.png")).Get());
            // The changer is bound to the tree, so m_tree must exist before a folder row is built;
            // AddNode returns early without it.
            if (IQuiActionButtonBinding* binding = faces->GetBinding())
                binding->BindNextControl(m_tree.Get(), kTreeToggleOpen);
        }
        FbAlign(FbAddItem(icons.Get(), changer.Get()), true, kFbAlignCentre);
        // A folder without children still gets its expander, merely not shown, so that
        // SetRowChildren can bring it up when the first child arrives.
        FbSetVisibility(changer ? changer->GetSeat() : nullptr, hasChildren ? 0 : 1);
        m_lastRow.expander = changer.Get();
    }

    RefPtr<IQuiControl> row = FbMakeBox(gui, "", 0, 6);
    FbAlign(FbAddItem(row.Get(), icons.Get()), false, kFbAlignCentre);
    IGPWidgetSeat* contentSeat = FbAddItem(row.Get(), content.Get());
    FbSetHorz(contentSeat, kFbFill);
    FbAlign(contentSeat, false, kFbAlignCentre);
    // The id carries the entry type: OnClick and OnSelectionChanged subtract kIdFolderRow again
    // and use the rest as the index of the page to show.
    return WrapRow(gui, row.Get(), kIdFolderRow + type);
}

// Rows share one loaded bitmap per file name. The cache holds the reference, so the returned
// pointer is borrowed and lasts as long as the cache entry.
IGPBitmap* CMainTree::RowImage(IQXVGui* gui, const char* name)
{
    auto found = m_rowImages.find(name);
    if (found != m_rowImages.end())
        return found->second.Get();
    RefPtr<IGPBitmap> loaded = FbLoadBitmap(gui, name);
    // A picture that failed to load is asked for again by the next row.
    if (!loaded)
        return nullptr;
    return m_rowImages.emplace(name, loaded).first->second.Get();
}

// From the inside out: row, fill, border, button. The button is outermost and carries the row's
// id, and its seat becomes the tree node.
RefPtr<IQuiControl> CMainTree::WrapRow(IQXVGui* gui, IQuiControl* row, int32_t id)
{
    RefPtr<IGPMostBrushStyle> frameStyle = FbMakeMostStyle(gui);
    FbSetMostBrush(frameStyle.Get(), 0, 0, 0xffdfdfdf, 0xffdfdfdf);
    FbSetMostBrush(frameStyle.Get(), 0, 1, 0xff5bc0f7, 0xff5bc0f7);
    // State 0 has separate colours for an unselected and a selected row. States 1 and 2 look the
    // same either way, so the loop writes one colour to both.
    for (int selected = 0; selected < 2; ++selected) {
        FbSetMostBrush(frameStyle.Get(), 1, selected, 0xff087fe8, 0xff087fe8);
        FbSetMostBrush(frameStyle.Get(), 2, selected, 0xff5bc0f7, 0xff5bc0f7);
    }
    RefPtr<IGPMostBrushStyle> fillStyle = FbMakeMostStyle(gui);
    FbSetMostBrush(fillStyle.Get(), 0, 0, 0xffefefef, 0xffefefef);
    FbSetMostBrush(fillStyle.Get(), 0, 1, 0xff94e6fb, 0xff94e6fb);
    for (int selected = 0; selected < 2; ++selected) {
        FbSetMostBrush(fillStyle.Get(), 1, selected, 0xff5bc0f7, 0xff5bc0f7);
        FbSetMostBrush(fillStyle.Get(), 2, selected, 0xff94e6fb, 0xff94e6fb);
    }
    RefPtr<IQuiControl> fill = FbMakeBackground(gui, 0xffefefef, 5, 3, 5, 3);
    FbSetBackgroundStyle(fill.Get(), fillStyle.Get());
    // The fill and the row take the border's fixed width.
    FbSetHorz(FbWrap(fill.Get(), row), kFbFill);
    RefPtr<IQuiControl> border = FbMakeBorder(gui, 2, 2, frameStyle.Get());
    FbSetHorz(FbWrap(border.Get(), fill.Get()), kFbFill);
    RefPtr<IQuiControl> button = RefPtr<IQuiControl>::Adopt(gui->CreateButton(""));
    FbWrap(button.Get(), border.Get());
    Listen(button.Get(), id);
    return button;
}

// Returns the new node's seat, or null when there is no tree or the row could not be made or
// added; nothing is recorded then. A null parent puts the node at the top level.
IGPWidgetSeat* CMainTree::AddNode(IQXVGui* gui, const char* id, const char* name, int32_t type,
                                  IGPWidgetSeat* parent, bool hasChildren, char marker)
{
    IQuiTree* tree = GetTree();
    if (tree == nullptr)
        return nullptr;
    RefPtr<IQuiControl> row = BuildRow(gui, name, type, hasChildren);
    IGPWidgetSeat* node = row ? tree->AddItem(row.Get(), parent, true) : nullptr;
    // The border is the button's inner widget and has no seat of its own: the seat that
    // places it is the node's, which holds the row's fixed width.
    FbSetHorz(node, kFbFixed, kRowWidth);
    // The data string is the marker followed by the store id: id "42" with marker '0' (children
    // unread) is kept as "042". The rising number records the order of adding, which the map's
    // keys, being pointers, do not give; GetChildNodes sorts by it.
    if (node != nullptr)
        m_nodes[node] = NodeEntry{std::string(1, marker) + FbText(id), parent, m_lastRow.deleteSeat,
                                  m_lastRow.expander, ++m_added};
    return node;
}

// Returns the number of records in the store, not of rows made. It does not look at the parent's
// marker, so a caller has to set that to '1' itself, or a second call would list the same children
// twice.
int CMainTree::LoadChildren(IQXVGui* gui, const char* parentId, IGPWidgetSeat* parentNode)
{
    CFormStore* store = GetFormStore();
    RefPtr<IBDRecordSet> records =
        RefPtr<IBDRecordSet>::Adopt(store != nullptr ? store->ListChildren(parentId) : nullptr);
    const int count = records ? records->GetCount() : 0;
    for (int position = 0; position < count; ++position) {
        const std::string id = FbText(records->GetTextAt(position, CFormStore::kColumnId));
        // The grandchildren are counted but not read: the count decides between expander and
        // delete button, and marker '0' leaves the reading to the first opening. The store cannot
        // be null here, since without one the loop does not run.
        AddNode(gui, id.c_str(), records->GetTextAt(position, CFormStore::kColumnName),
                records->GetIntAt(position, CFormStore::kColumnType), parentNode,
                store->CountChildren(id.c_str()) > 0, '0');
    }
    return count;
}

// A node whose children were never read gets them read first: added without reading, the
// new entry would be listed a second time once the node is opened.
int CMainTree::AddEntry(IQXVGui* gui, IGPWidgetSeat* parentNode, const char* name, int32_t type,
                        const char* description)
{
    CFormStore* store = GetFormStore();
    IQuiTree* tree = GetTree();
    if (store == nullptr || tree == nullptr)
        return kBDWriteFailed;
    NodeEntry* parent = EntryOf(parentNode);
    const std::string parentId = parent != nullptr ? parent->data.substr(1) : std::string();
    const bool unread = parent != nullptr && parent->data[0] == '0';
    if (unread) {
        // Marked before the node is expanded further down: if that raises OnOpenChanging, it finds
        // '1' and does not read the children again.
        parent->data[0] = '1';
        LoadChildren(gui, parentId.c_str(), parentNode);
    }
    // Receives the new entry's id from the store; the extra element is for the closing zero.
    char id[CFormStore::kIdLength + 1] = {};
    const int result = store->AddEntry(parentId.c_str(), name, type, description, id);
    // Nothing is added to the tree unless the store has written the entry. Children read above
    // stay, as they were in the store already.
    if (result != kBDWriteDone)
        return result;
    // A parentNode without a record counts as no parent, for the tree as for the store. The new
    // node starts with '0', so its own first opening or first added child triggers a read.
    IGPWidgetSeat* node = AddNode(gui, id, name, type, parent != nullptr ? parentNode : nullptr, false, '0');
    // A node whose children were read earlier keeps its open or closed state.
    if (unread)
        tree->SetItemExpanded(parentNode, true);
    Select(node);
    // The parent now has a child for certain, so it loses its delete button and, if it is a
    // folder, shows its expander.
    if (parent != nullptr)
        SetRowChildren(gui, parentNode, true);
    return kBDWriteDone;
}

void CMainTree::SetRowChildren(IQXVGui*, IGPWidgetSeat* node, bool hasChildren)
{
    NodeEntry* entry = EntryOf(node);
    if (entry == nullptr)
        return;
    FbSetVisibility(entry->deleteSeat, hasChildren ? 2 : 0);
    // Form rows have no expander; for them the delete button alone changes.
    if (entry->expander != nullptr)
        FbSetVisibility(entry->expander->GetSeat(), hasChildren ? 0 : 1);
}

// Reads the title from the row's edit, not from the store, so text typed but not yet saved is
// included.
std::string CMainTree::GetRowTitle(IQXVGui* gui, IGPWidgetSeat* node) const
{
    if (gui == nullptr || node == nullptr)
        return {};
    return ControlText(gui->SeatFindControl(node, "title", nullptr, false));
}

void CMainTree::ShowEntryOf(IQXVGui* gui, int32_t pageIndex, IGPWidgetSeat* node)
{
    std::string title = GetRowTitle(gui, node);
    // Each step up puts one more title in front: a form "Invoice" in "Sales" in "Office" grows
    // from "Invoice" to "Sales / Invoice" to "Office / Sales / Invoice". The climb ends at a
    // top-level node, whose parent is null.
    for (IGPWidgetSeat* above = GetParentNode(node); above != nullptr; above = GetParentNode(above))
        title = GetRowTitle(gui, above) + " / " + title;
    if (CMainWindow* window = GetMainWindow())
        window->ShowEntry(pageIndex, node, title.c_str());
}

// Needs BuildTreeView to have run, as that makes the chooser and selects the first row. Returns
// false, showing nothing, when no row is current.
bool CMainTree::ShowInitialEntry(IQXVGui* gui)
{
    IGPWidgetSeat* node = m_chooser ? m_chooser->GetCurrent() : nullptr;
    if (node == nullptr)
        return false;
    ShowEntryOf(gui, 0, node);
    return true;
}

void CMainTree::TogglePane()
{
    auto* pages = dynamic_cast<IQuiFlip*>(m_leftPane.Get());
    if (pages == nullptr)
        return;
    // The palette is built at the first toggle and put into the slot BuildLeftPane left empty;
    // later toggles just switch pages.
    if (!m_tools->GetPalette()) {
        pages->SetItem(1, m_tools->BuildPalette(m_paneGui, this));
        FillPage(pages->GetItemSeat(1));
    }
    // From page 1 it goes back to 0; from any other index, -1 included, it goes to 1.
    pages->SetCurrent(GetPaneIndex() == 1 ? 0 : 1, true);
}

// A page measures its content: left so, the tree page took the width of its toolbar and the
// tree view no room at all.
void CMainTree::FillPage(IGPWidgetSeat* seat)
{
    FbSetHorz(seat, kFbFill);
    FbSetVert(seat, kFbFill);
}

// Gives -1 as long as the pane has not been built.
int32_t CMainTree::GetPaneIndex()
{
    auto* pages = dynamic_cast<IQuiFlip*>(m_leftPane.Get());
    int32_t count = 0;
    int32_t current = -1;
    if (pages != nullptr)
        pages->QueryPages(&count, &current);
    return current;
}

// The seat's selected state asks its layout's chooser to take it; a tree outside a
// platform window answers no such request, so the chooser is told directly then.
void CMainTree::Select(IGPWidgetSeat* node)
{
    if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(node))
        placer->SetLayer(2, true, nullptr, 0);
    // The chooser is asked first, so it is not told again when the seat's selected state has
    // already reached it.
    if (m_chooser && node != nullptr && m_chooser->GetCurrent() != node)
        m_chooser->Select(node);
}

// Walks up the parents to the first seat recorded in m_nodes. From a delete button that leads
// through toolbox, content, row, fill and border to the row's outer button, whose seat is the
// node. Controls outside a row, and null, give null.
IGPWidgetSeat* CMainTree::NodeOf(IQuiControl* control) const
{
    for (; control != nullptr; control = control->GetParent()) {
        IGPWidgetSeat* seat = control->GetSeat();
        if (EntryOf(seat) != nullptr)
            return seat;
    }
    return nullptr;
}

bool CMainTree::OnClick(int32_t id, QuiEventRecord* record, IBDPropBag*)
{
    IQXVGui* gui = record != nullptr ? record->gui : nullptr;
    IQuiControl* sender = record != nullptr ? record->sender : nullptr;
    switch (id) {
    case kIdAddFolder:
    case kIdAddForm:
        // The ids are laid out so that the distance from kIdAddFolder is the entry type; the
        // top-level pair below works the same way from kIdNewTopFolder. The clicked link sits in
        // the folder's row, so NodeOf finds the parent for the new entry.
        AddEntry(gui, NodeOf(sender), NewEntryName(id - kIdAddFolder), id - kIdAddFolder, "");
        return true;
    case kIdNewTopFolder:
    case kIdNewTopForm:
        AddEntry(gui, nullptr, NewEntryName(id - kIdNewTopFolder), id - kIdNewTopFolder, "");
        return true;
    case kIdDeleteEntry:
        DeleteEntry(gui, NodeOf(sender));
        return true;
    default:
        // Row ids run from kIdFolderRow up to, but not including, kIdFirstTool. Tool ids start
        // there and are refused here; OnSelectionChanged handles them. A new id placed inside the
        // range would be taken for a row.
        return id >= kIdFolderRow && id < kIdFirstTool && ChooseRow(gui, id - kIdFolderRow, NodeOf(sender));
    }
}

// A row is a button: its click takes the seat for the tree's chooser, which in a platform
// window raises no selection change of its own, and shows the row's page.
bool CMainTree::ChooseRow(IQXVGui* gui, int32_t pageIndex, IGPWidgetSeat* node)
{
    if (node == nullptr)
        return false;
    Select(node);
    ShowEntryOf(gui, pageIndex, node);
    return true;
}

void CMainTree::DeleteEntry(IQXVGui* gui, IGPWidgetSeat* node)
{
    IQuiTree* tree = GetTree();
    CFormStore* store = GetFormStore();
    // If the store refuses the removal, the row and its record stay as they are.
    if (node == nullptr || tree == nullptr || store == nullptr ||
        !store->RemoveEntry(GetEntryId(node).c_str()))
        return;
    // The parent has to be read before ForgetNode erases the record that names it. The records go
    // before the tree drops the seat, so none is left under the key of a removed node.
    IGPWidgetSeat* parent = GetParentNode(node);
    ForgetNode(node);
    tree->RemoveItem(node);
    // With its last child gone the parent may be deleted again and loses its expander.
    if (parent != nullptr && tree->GetChildCount(parent) == 0)
        SetRowChildren(gui, parent, false);
    CMainWindow* window = GetMainWindow();
    // Once the tree is empty no row is left to show, so the window gets page -1, no node and the
    // welcome title.
    if (tree->GetFirstItem() == nullptr && window != nullptr)
        window->ShowEntry(-1, nullptr, CQcdCaption::LoadStringW("IDS_WELCOME_TITLE"));
}

// Reads a node's children the first time it opens. Events whose is_open is false, and nodes
// already marked '1', pass without a read.
bool CMainTree::OnOpenChanging(int32_t, QuiEventRecord* record, IBDPropBag* data)
{
    if (data == nullptr || !data->GetBool("is_open"))
        return true;
    auto* node = dynamic_cast<IGPWidgetSeat*>(data->GetObject("seat"));
    NodeEntry* entry = EntryOf(node);
    if (entry != nullptr && entry->data[0] == '0') {
        // Changing the first character leaves the id intact: "042" becomes "142", and substr(1)
        // gives "42" both before and after.
        entry->data[0] = '1';
        const std::string id = entry->data.substr(1);
        LoadChildren(record != nullptr ? record->gui : nullptr, id.c_str(), node);
    }
    return true;
}

bool CMainTree::OnSelectionChanged(int32_t, QuiEventRecord* record, IBDPropBag*)
{
    IQuiControl* sender = record != nullptr ? record->sender : nullptr;
    const int32_t id = sender != nullptr ? sender->GetID() : -1;
    // A missing record or sender gives id -1 and leaves here, which is why record can be used
    // below without a test. This holds while kIdFolderRow is greater than -1.
    if (id < kIdFolderRow)
        return false;
    if (id < kIdFirstTool) {
        ShowEntryOf(record->gui, id - kIdFolderRow, NodeOf(sender));
        return true;
    }
    // Ids from kIdFirstTool on belong to the palette: kIdFirstTool + 3 reports tool 3 to the
    // window.
    if (CMainWindow* window = GetMainWindow())
        window->OnToolChosen(record->gui, id - kIdFirstTool);
    return true;
}

// The focuser raises the loss from the title edit inside it: the sender is then the edit and
// the focuser the control the handler was added to.
bool CMainTree::OnLostFocus(int32_t, QuiEventRecord* record, IBDPropBag*)
{
    if (record == nullptr)
        return false;
    IQuiControl* focuser = nullptr;
    for (IQuiControl* candidate : {record->sender, record->registrar}) {
        if (candidate != nullptr && candidate->GetID() == kIdTitleFocuser) {
            focuser = candidate;
            break;
        }
    }
    if (focuser == nullptr)
        return false;
    IGPWidgetSeat* node = NodeOf(focuser);
    // NodeOf gives null for a focuser outside the recorded rows, and EntryOf gives null for that,
    // so one test covers both. RenameEntry can then rely on a node with an id.
    if (focuser->GetChildByName("title") == nullptr || EntryOf(node) == nullptr)
        return false;
    RenameEntry(record->gui, focuser, node);
    return true;
}

// A rename the table did not take shows the stored name again, so that the row never shows
// a name the table does not hold.
void CMainTree::RenameEntry(IQXVGui*, IQuiControl* focuser, IGPWidgetSeat* node)
{
    CFormStore* store = GetFormStore();
    IQuiControl* title = focuser->GetChildByName("title");
    if (store == nullptr || title == nullptr)
        return;
    const std::string id = GetEntryId(node);
    // ControlText trims the title, so "  Sales " is stored as "Sales".
    const int result = store->RenameEntry(id.c_str(), ControlText(title).c_str());
    // Both results mean the new name is in the table, so the edit is left as it is.
    if (result == kBDWriteDone || result == kBDWriteReplaced)
        return;
    std::string stored;
    // If the stored name cannot be read either, the edit keeps the typed text.
    if (store->ReadName(id.c_str(), stored))
        FbSetText(title, stored.c_str());
}

// Drops the records of a node and of its whole subtree. The list grows while it is walked: for A
// holding B holding C it becomes A, then A B, then A B C. An index is used because push_back may
// move the vector's storage, and erasing waits until the end because the inner loop is iterating
// over m_nodes.
void CMainTree::ForgetNode(IGPWidgetSeat* node)
{
    std::vector<IGPWidgetSeat*> gone{node};
    for (size_t next = 0; next < gone.size(); ++next) {
        for (const auto& [seat, entry] : m_nodes) {
            if (entry.parent == gone[next])
                gone.push_back(seat);
        }
    }
    for (IGPWidgetSeat* seat : gone)
        m_nodes.erase(seat);
}

// The pointer leads into m_nodes and is valid until ForgetNode erases that record. Null, and seats
// that are not nodes, give null.
CMainTree::NodeEntry* CMainTree::EntryOf(IGPWidgetSeat* node)
{
    auto found = node != nullptr ? m_nodes.find(node) : m_nodes.end();
    return found != m_nodes.end() ? &found->second : nullptr;
}

const CMainTree::NodeEntry* CMainTree::EntryOf(IGPWidgetSeat* node) const
{
    auto found = node != nullptr ? m_nodes.find(node) : m_nodes.end();
    return found != m_nodes.end() ? &found->second : nullptr;
}

// Gives the marker together with the id, such as "042"; GetEntryId gives the id alone.
std::string CMainTree::GetNodeData(IGPWidgetSeat* node) const
{
    const NodeEntry* entry = EntryOf(node);
    return entry != nullptr ? entry->data : std::string();
}

std::string CMainTree::GetEntryId(IGPWidgetSeat* node) const
{
    const NodeEntry* entry = EntryOf(node);
    // AddNode puts a marker in front of even an empty id, so the data has at least one character
    // and substr(1) stays in range.
    return entry != nullptr ? entry->data.substr(1) : std::string();
}

// Null means either a top-level node or a seat without a record; both end the climb in
// ShowEntryOf.
IGPWidgetSeat* CMainTree::GetParentNode(IGPWidgetSeat* node) const
{
    const NodeEntry* entry = EntryOf(node);
    return entry != nullptr ? entry->parent : nullptr;
}

// Lists direct children in the order they were added; a null node lists the top level, whose
// records have a null parent. Children not yet read from the store are missing, so an unopened
// folder can give an empty list although it has entries.
std::vector<IGPWidgetSeat*> CMainTree::GetChildNodes(IGPWidgetSeat* node) const
{
    std::vector<std::pair<uint64_t, IGPWidgetSeat*>> found;
    for (const auto& [seat, entry] : m_nodes) {
        if (entry.parent == node)
            found.emplace_back(entry.order, seat);
    }
    // Pairs compare by their first member, the order number. It differs for each added node, so
    // the seat pointers do not affect the result.
    std::sort(found.begin(), found.end());
    std::vector<IGPWidgetSeat*> children;
    for (const auto& [order, seat] : found)
        children.push_back(seat);
    return children;
}

// Gives -1 when the node has no record or no delete seat, which keeps that case apart from the
// visibilities 0 and 2 set for the button.
int CMainTree::GetDeleteVisibility(IGPWidgetSeat* node) const
{
    const NodeEntry* entry = EntryOf(node);
    return entry != nullptr && entry->deleteSeat != nullptr ? FbGetVisibility(entry->deleteSeat) : -1;
}

// Form rows give -1 too, since they are built without an expander.
int CMainTree::GetExpanderVisibility(IGPWidgetSeat* node) const
{
    const NodeEntry* entry = EntryOf(node);
    return entry != nullptr && entry->expander != nullptr ? FbGetVisibility(entry->expander->GetSeat()) : -1;
}
