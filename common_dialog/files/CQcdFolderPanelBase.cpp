/*
 * Fills a tree with shell folders one level at a time and turns the tree's events into calls that
 * derived panels answer. BuildTree has to run first, as it sets the file system, the tree and the
 * root that the other steps need. Opening a node walks its folder, and the walk comes back through
 * OnShellFolder, which adds the nodes and counts them in m_walkAdded and m_firstAdded; the next
 * walk resets both, so they are read straight after their own. Choosing a node leads to
 * ChooseNode, which runs TakeFolder inside an update bracket and OnFolderArranged after it.
 */
#include "common_dialog/files/CQcdFolderPanelBase.h"

#include <array>

#include "BD/IBDPropBag.h"
#include "CO/COShellRecords.h"
#include "CO/ICOFileSystem.h"
#include "CO/ICOPlatform.h"
#include "GP/IGPBitmap.h"
#include "GP/IGPMostBrushStyle.h"
#include "GP/IGPPainterTree.h"
#include "GP/IGPStyleFactory.h"
#include "GP/IGPWidgetSeat.h"
#include "QCD/CQcdFolderPanel.h"
#include "QCD/CQcdScrollbar.h"
#include "QCD/IQcdEvent.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiActionButton.h"
#include "QUI/IQuiActionButtonBinding.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiChanger.h"
#include "QUI/IQuiChoosers.h"
#include "QUI/IQuiControlY.h"
#include "QUI/IQuiScrollBar.h"
#include "QUI/IQuiScrollFrame.h"
#include "QUI/IQuiTree.h"
#include "QUI/IQuiWindow.h"
#include "common_dialog/files/PathRules.h"
#include "common_dialog/kit/QcdKit.h"

// note [node folders]
// A node stands for a shell folder, whose handle the panel counts up while the node
// exists. The tree keeps a pointer-sized user value per node, but its public face offers
// no way to write one, so the panel keeps the node-to-folder table itself and releases
// the folders with itself.

// note [node toggles]
// A node's expander and row button toggle the node through a binding to the tree, which
// holds the tree; the tree holds its nodes and so their buttons, and the ring would keep the
// whole tree alive after its last holder let it go. The panel lets the bindings go when it
// goes: a tree that outlives its panel shows its nodes but opens and closes none, as no walk
// would answer it any more.

namespace {

// The action code by which the node's buttons toggle the node's open state.
constexpr uint32_t kQcdToggleOpen = 2;

// The shell walk hands each icon with a reference; they all go when the entry is done.
std::array<RefPtr<IGPImage>, kShellIconCount> AdoptShellIcons(const COShellItemRecord* item)
{
    std::array<RefPtr<IGPImage>, kShellIconCount> icons;
    // A null item leaves the whole array empty, so callers may adopt first and test the item
    // afterwards.
    for (size_t index = 0; item != nullptr && index < icons.size(); ++index)
        icons[index] = RefPtr<IGPImage>::Adopt(item->icons[index]);
    return icons;
}

// The expander is a changer and the row is an action button, two classes that each have their own
// GetBinding; for any other control the result is null.
IQuiActionButtonBinding* BindingOf(IQuiControl* button)
{
    if (auto* changer = dynamic_cast<IQuiChanger*>(button))
        return changer->GetBinding();
    auto* action = dynamic_cast<IQuiActionButton*>(button);
    return action != nullptr ? action->GetBinding() : nullptr;
}

} // namespace

CQcdFolderPanelBase::CQcdFolderPanelBase(int tag) : m_inDialog(tag == kQcdDialogTag) {}

CQcdFolderPanelBase::~CQcdFolderPanelBase()
{
    // The controls may outlive the panel, for instance when a caller holds the frame, so they must
    // stop calling it before it is gone.
    for (const RefPtr<IQuiControl>& control : m_listened)
        control->RemoveEventHandler(this);
    // Gives back the reference AddNode took for each entry. The file system needs no null test
    // here, because AddNode records an entry only when there is one.
    for (const NodeFolder& entry : m_nodes)
        m_fileSystem->ReleaseShellItem(entry.folder);
    // See note [node toggles].
    for (const RefPtr<IQuiControl>& toggle : m_toggles) {
        if (IQuiActionButtonBinding* binding = BindingOf(toggle.Get()))
            binding->UnbindControl(m_tree.Get());
    }
}

int CQcdFolderPanelBase::Release()
{
    // The count is copied to a local because the member is gone once the panel deletes itself, and
    // the result is still to be returned.
    const int left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

void CQcdFolderPanelBase::SetEvent(IQcdEvent* event, void* user)
{
    m_event = event;
    m_user = user;
}

IQcdEvent* CQcdFolderPanelBase::GetEvent(void*& user) const
{
    user = m_user;
    return m_event;
}

ICOFileSystem* CQcdFolderPanelBase::FileSystem() const
{
    return m_fileSystem;
}

IQuiTree* CQcdFolderPanelBase::GetTree() const
{
    return dynamic_cast<IQuiTree*>(m_tree.Get());
}

void CQcdFolderPanelBase::Listen(IQuiControl* control)
{
    if (control == nullptr)
        return;
    control->AddEventHandler(this, 0, 2, false);
    // The reference kept here lets the destructor take the handler off again, even if the control
    // has left the panel by then.
    m_listened.emplace_back(control);
}

IQuiWindow* CQcdFolderPanelBase::WindowOf(IQuiControl* control)
{
    return control != nullptr ? dynamic_cast<IQuiWindow*>(control->GetWindow()) : nullptr;
}

// The window is looked up once and kept, so BeginUpdate and EndUpdate go to the same one. A
// control that is in no window yet gives null, and the bracket then does nothing.
CQcdFolderPanelBase::UpdateBracket::UpdateBracket(IQuiControl* control) : m_window(WindowOf(control))
{
    if (m_window != nullptr)
        m_window->BeginUpdate();
}

CQcdFolderPanelBase::UpdateBracket::~UpdateBracket()
{
    if (m_window != nullptr)
        m_window->EndUpdate();
}

void CQcdFolderPanelBase::LoadImages()
{
    m_collapse = QcdLoadBitmap(m_gui, "collapse.png", false);
    m_expand = QcdLoadBitmap(m_gui, "expand.png", false);
    m_folderIcon = QcdLoadBitmap(m_gui, "filesystem/deffolder.ico", false);
    IGPStyleFactory* factory = m_gui->GetStyleFactory();
    if (factory == nullptr)
        return;
    m_rowStyle = RefPtr<IGPMostBrushStyle>::Adopt(factory->CreateMostBrushStyle());
    // Fills all twelve brushes, three states by two values of each flag. State 0 is white with
    // flagA 0 and light blue with flagA 1; states 1 and 2 have one colour each whatever the flags,
    // so the inner loop only repeats it.
    for (int flagB = 0; flagB < 2; ++flagB) {
        QcdSetPlain(QcdMostBrush(m_rowStyle.Get(), 0, 0, flagB), 0xffffffff);
        QcdSetPlain(QcdMostBrush(m_rowStyle.Get(), 0, 1, flagB), 0xff94e6fb);
        for (int flagA = 0; flagA < 2; ++flagA) {
            QcdSetPlain(QcdMostBrush(m_rowStyle.Get(), 1, flagA, flagB), 0xff5bc0f7);
            QcdSetPlain(QcdMostBrush(m_rowStyle.Get(), 2, flagA, flagB), 0xff94e6fb);
        }
    }
}

IQuiControl* CQcdFolderPanelBase::BuildTree(IQXVGui* gui)
{
    // Makes the tree once: a later call returns the first frame, whatever gui it is given. Without
    // a gui it returns null and leaves the panel unbuilt, so that a later call can still build it.
    if (m_frame || gui == nullptr)
        return m_frame.Get();
    m_gui = gui;
    ICOPlatform* platform = gui->GetPlatform();
    m_fileSystem = platform != nullptr ? platform->GetFileSystem() : nullptr;
    LoadImages();

    m_frame = RefPtr<IQuiControl>::Adopt(gui->CreateScrollFrame("", 7));
    auto* frame = dynamic_cast<IQuiScrollFrame*>(m_frame.Get());
    if (frame != nullptr) {
        RefPtr<IGPBitmap> corner = QcdLoadBitmap(gui, "scroll/diagonal.ico", false);
        RefPtr<IQuiControl> cornerPicture = QcdMakePicture(gui, "", corner.Get());
        gui->SetSeatControl(frame->GetCornerCell(), cornerPicture.Get());
        CQcdScrollbar::DecorateHorzScroll(gui, dynamic_cast<IQuiScrollBar*>(frame->GetHorzScrollBar()), 1);
        CQcdScrollbar::DecorateVertScroll(gui, dynamic_cast<IQuiScrollBar*>(frame->GetVertScrollBar()), 1);
    }

    m_tree = RefPtr<IQuiControl>::Adopt(gui->CreateTree(""));
    IQuiTree* tree = GetTree();
    if (tree == nullptr)
        return m_frame.Get();
    tree->SetMargins(3, 3, 3, 3);
    tree->SetGap(0);
    tree->SetIndent(16);
    tree->SetChildGap(nullptr, 4);
    if (IGPPainterTree* painter = tree->GetTreePainter())
        painter->SetColor(0xffacacac);
    RefPtr<CQuiSelectionChooser> chooser =
        RefPtr<CQuiSelectionChooser>::Adopt(gui->CreateSelectionChooser(0));
    // The chooser is read back from the tree whenever it is needed; the local reference ends with
    // this function.
    tree->SetSelectionChooser(chooser.Get());
    Listen(m_tree.Get());
    if (frame != nullptr)
        frame->SetControl(m_tree.Get());

    // The desktop stands at the root: the folder of the empty shell item.
    RefPtr<IGPBitmap> desktopIcon = QcdLoadBitmap(gui, "filesystem/desktop.ico", false);
    // The root is given no folder, so AddNode makes no table entry for it and ShellOf answers
    // null. WalkFolders passes that null on as the request's item, which stands for the desktop.
    m_root = AddNode(nullptr, desktopIcon.Get(), "", nullptr);
    tree->SetItemExpanded(m_root, true);
    WalkFolders(m_root);
    return m_frame.Get();
}

// Nests the node's control as a button around a row box, which holds the expander and then a
// background around the icon and the name. The tree must exist by now, because both toggles are
// bound to it.
RefPtr<IQuiControl> CQcdFolderPanelBase::MakeNodeControl(IGPImage* icon, const char* name)
{
    RefPtr<IQuiControl> button = RefPtr<IQuiControl>::Adopt(m_gui->CreateActionButton(""));
    RefPtr<IQuiControl> row = QcdMakeBox(m_gui, "", 0, 6);
    QcdWrap(button.Get(), row.Get());

    RefPtr<IQuiControl> changer = RefPtr<IQuiControl>::Adopt(m_gui->CreateChanger(""));
    if (auto* faces = dynamic_cast<IQuiChanger*>(changer.Get())) {
        RefPtr<IQuiControl> collapse = QcdMakePicture(m_gui, "", m_collapse.Get());
        RefPtr<IQuiControl> expand = QcdMakePicture(m_gui, "", m_expand.Get());
        faces->AddFace(collapse.Get());
        faces->AddFace(expand.Get());
    }
    // The expander must stay the row's first item: HideExpander and AddNewFolders find it again at
    // seat 0.
    QcdAlign(QcdAddItem(row.Get(), changer.Get()), false, kQcdAlignCentre);

    RefPtr<IQuiControl> background = RefPtr<IQuiControl>::Adopt(m_gui->CreateBackground(""));
    if (auto* decoration = dynamic_cast<IQuiBackground*>(background.Get())) {
        decoration->SetOptions(3, 3, 3, 3);
        QcdSetBackgroundStyle(decoration, m_rowStyle.Get());
    }
    QcdAlign(QcdAddItem(row.Get(), background.Get()), false, kQcdAlignCentre);
    RefPtr<IQuiControl> label = QcdMakeBox(m_gui, "", 0, 3);
    QcdWrap(background.Get(), label.Get());
    RefPtr<IQuiControl> picture = QcdMakePicture(m_gui, "", icon);
    QcdAlign(QcdAddItem(label.Get(), picture.Get()), false, kQcdAlignCentre);
    RefPtr<IQuiControl> text = QcdMakeStatic(m_gui, "", name);
    QcdAlign(QcdAddItem(label.Get(), text.Get()), false, kQcdAlignCentre);

    BindToggle(changer.Get());
    BindToggle(button.Get());
    // A click on the row selects its node (the button lets the drag end on to the tree's
    // chooser); a double click opens or closes it, as the expander's click does.
    if (auto* action = dynamic_cast<IQuiActionButton*>(button.Get())) {
        action->SetFireOnDoubleClick(true);
        action->SetPassDragEnd(true);
    }
    return button;
}

void CQcdFolderPanelBase::BindToggle(IQuiControl* button)
{
    IQuiActionButtonBinding* binding = BindingOf(button);
    // Only buttons that were really bound are remembered, since the destructor unbinds every one
    // in the list.
    if (binding != nullptr && binding->BindNextControl(m_tree.Get(), kQcdToggleOpen))
        m_toggles.emplace_back(button);
}

IGPWidgetSeat* CQcdFolderPanelBase::AddNode(IGPWidgetSeat* parent, IGPImage* icon, const char* name,
                                            COShellItem* folder)
{
    IQuiTree* tree = GetTree();
    if (tree == nullptr)
        return nullptr;
    RefPtr<IQuiControl> content = MakeNodeControl(icon, QcdText(name));
    IGPWidgetSeat* node = tree->AddItem(content.Get(), parent, true);
    if (node != nullptr && folder != nullptr && m_fileSystem != nullptr) {
        // The table takes its own reference to the folder, which the destructor releases, so the
        // entry stays valid after the walk that handed the item over has ended.
        m_fileSystem->AddRefShellItem(folder);
        // A child of the root is stored with a null parent, which ParentOf turns back into m_root.
        m_nodes.push_back({node, folder, parent == m_root ? nullptr : parent});
    }
    return node;
}

// Null means either the root or a node the table doesn't know, so callers that treat null as the
// desktop must first compare the node with m_root.
COShellItem* CQcdFolderPanelBase::ShellOf(IGPWidgetSeat* node) const
{
    for (const NodeFolder& entry : m_nodes) {
        if (entry.node == node)
            return entry.folder;
    }
    return nullptr;
}

// Compares handles, not the folders they stand for: another handle to the same folder is not
// found. FindChildByPath compares by path instead.
IGPWidgetSeat* CQcdFolderPanelBase::NodeOf(COShellItem* folder) const
{
    for (const NodeFolder& entry : m_nodes) {
        if (entry.folder == folder)
            return entry.node;
    }
    return nullptr;
}

// Goes down from the node's button to its row box and to the control at seat 0, the way
// MakeNodeControl nested them. If any step gives null, nothing is hidden.
void CQcdFolderPanelBase::HideExpander(IGPWidgetSeat* node)
{
    IQuiTree* tree = GetTree();
    auto* button = dynamic_cast<IQuiControlY*>(tree != nullptr ? tree->GetItemControl(node) : nullptr);
    auto* row = dynamic_cast<IQuiBoxBase*>(button != nullptr ? button->GetControl() : nullptr);
    auto* changer =
        dynamic_cast<IQuiControlX*>(row != nullptr ? row->GetSeatControl(row->GetSeatAt(0)) : nullptr);
    if (changer != nullptr)
        changer->SetVisibility(2);
}

int CQcdFolderPanelBase::WalkFolders(IGPWidgetSeat* node)
{
    if (m_fileSystem == nullptr || node == nullptr)
        return 0;
    COShellItem* folder = ShellOf(node);
    // Only the root stands for the desktop, whose shell item is the empty one.
    if (folder == nullptr && node != m_root)
        return 0;
    COShellListRequest request{};
    request.item = folder;
    request.icons[kShellIconSmall] = 1;
    // Both results start afresh because OnShellFolder fills them during the call below; the count
    // is read as soon as that call returns.
    m_walkAdded = 0;
    m_firstAdded = nullptr;
    // The node travels as the user value and comes back in OnShellFolder as the parent of each
    // folder found.
    m_fileSystem->EnumerateShellItems(&request, QcdNodeValue(node), this);
    return m_walkAdded;
}

int CQcdFolderPanelBase::OpenNode(IGPWidgetSeat* node)
{
    IQuiTree* tree = GetTree();
    // A node with children was walked before, and a second walk would add them all again. A node
    // whose walk found nothing still has no children, so opening it again looks again.
    if (tree == nullptr || node == nullptr || tree->GetChildCount(node) > 0)
        return 0;
    UpdateBracket bracket(m_tree.Get());
    const int added = WalkFolders(node);
    if (added == 0)
        HideExpander(node);
    return added;
}

void CQcdFolderPanelBase::ChooseNode(IGPWidgetSeat* node)
{
    IQuiTree* tree = GetTree();
    if (tree == nullptr || node == nullptr)
        return;
    {
        // The inner scope ends the update before OnFolderArranged runs, because a derived panel
        // may need the arranged places there, such as the height of a row.
        UpdateBracket bracket(m_tree.Get());
        TakeFolder(node);
    }
    OnFolderArranged();
}

void CQcdFolderPanelBase::OnFolderArranged()
{
    // The folder panel shows nothing that waits for the arrangement.
}

void CQcdFolderPanelBase::SelectNode(IGPWidgetSeat* node)
{
    IQuiTree* tree = GetTree();
    CQuiSelectionChooser* chooser = tree != nullptr ? tree->GetSelectionChooser() : nullptr;
    if (node == nullptr)
        return;
    // Selecting another node raises the selection event, which leads to ChooseNode by way of
    // OnSelectionChanged. A node that is already current would bring no change, so it is chosen
    // directly and its folder is taken again.
    if (chooser != nullptr && chooser->GetCurrent() != node)
        chooser->Select(node);
    else
        ChooseNode(node);
}

// The root itself has no entry, so its parent is null; that is where a climb through the parents
// ends.
IGPWidgetSeat* CQcdFolderPanelBase::ParentOf(IGPWidgetSeat* node) const
{
    for (const NodeFolder& entry : m_nodes) {
        if (entry.node == node)
            return entry.parent != nullptr ? entry.parent : m_root;
    }
    return nullptr;
}

// Walks the node again but adds only folders the tree lacks. With A and B in the tree and C new on
// disk, the walk reports all three, OnShellFolder skips A and B by path, and C is added, counted
// as 1 and returned. A node never walked before has no known paths, so all its folders are added
// and the first one is returned.
IGPWidgetSeat* CQcdFolderPanelBase::AddNewFolders(IGPWidgetSeat* node)
{
    IQuiTree* tree = GetTree();
    if (tree == nullptr || node == nullptr)
        return nullptr;
    m_knownPaths.clear();
    for (const NodeFolder& entry : m_nodes) {
        std::string path;
        if (ParentOf(entry.node) == node && QcdReadShellPath(m_fileSystem, entry.folder, &path))
            m_knownPaths.push_back(path);
    }
    UpdateBracket bracket(m_tree.Get());
    const int added = WalkFolders(node);
    // Paths left in the list would make OnShellFolder drop the same folders in later walks.
    m_knownPaths.clear();
    if (added == 0)
        return nullptr;
    // Expanding waits until the children are in: if it raises the open event, OpenNode finds them
    // and walks no second time, which would also reset m_firstAdded.
    tree->SetItemExpanded(node, true);
    // A node whose walk found nothing hid its expander: it has children now.
    auto* button = dynamic_cast<IQuiControlY*>(tree->GetItemControl(node));
    auto* row = dynamic_cast<IQuiBoxBase*>(button != nullptr ? button->GetControl() : nullptr);
    if (auto* changer =
            dynamic_cast<IQuiControlX*>(row != nullptr ? row->GetSeatControl(row->GetSeatAt(0)) : nullptr))
        changer->SetVisibility(3);
    return m_firstAdded;
}

// Looks at direct children only and compares the text exactly, so the path must be spelled the way
// QcdReadShellPath gives it, letter case included.
IGPWidgetSeat* CQcdFolderPanelBase::FindChildByPath(IGPWidgetSeat* node, const std::string& path) const
{
    for (const NodeFolder& entry : m_nodes) {
        std::string known;
        if (ParentOf(entry.node) == node && QcdReadShellPath(m_fileSystem, entry.folder, &known) &&
            known == path)
            return entry.node;
    }
    return nullptr;
}

void CQcdFolderPanelBase::OnShellFolder(const char* path, const COShellItemRecord* item, ICOFileSystem*,
                                        uintptr_t userValue)
{
    // Adopted before any return, so the icons' references are let go for skipped folders too.
    std::array<RefPtr<IGPImage>, kShellIconCount> icons = AdoptShellIcons(item);
    if (item == nullptr)
        return;
    // The list is empty except during AddNewFolders, so an ordinary walk adds every folder
    // reported. A folder without a path matches nothing and is added.
    for (const std::string& known : m_knownPaths) {
        if (path != nullptr && known == path)
            return;
    }
    IGPImage* icon = icons[kShellIconSmall] ? icons[kShellIconSmall].Get() : m_folderIcon.Get();
    IGPWidgetSeat* added =
        AddNode(reinterpret_cast<IGPWidgetSeat*>(userValue), icon, item->displayName, item->item);
    // The count goes up only for a node that was really added, and the test sees its old value, so
    // m_firstAdded is set by the first one alone.
    if (added != nullptr && m_walkAdded++ == 0)
        m_firstAdded = added;
}

void CQcdFolderPanelBase::OnShellItem(const char* path, const COShellItemRecord* item, ICOFileSystem*,
                                      uintptr_t)
{
    std::array<RefPtr<IGPImage>, kShellIconCount> icons = AdoptShellIcons(item);
    // Items without a path are left out. The icon is only lent for the call: its reference here
    // goes when this function returns, so an override that keeps it must take its own.
    if (item != nullptr && path != nullptr && path[0] != '\0')
        AddFileItem(path, item, icons[kShellIconSmall].Get());
}

void CQcdFolderPanelBase::AddFileItem(const char*, const COShellItemRecord*, IGPImage*)
{
    // The folder panel lists no files.
}

bool CQcdFolderPanelBase::ReadFolderPath(IGPWidgetSeat* node, std::string* path) const
{
    // The root has no shell item to read a path from, so the desktop's path is asked for directly.
    if (node == m_root)
        return QcdReadDesktopPath(m_fileSystem, path);
    return QcdReadShellPath(m_fileSystem, ShellOf(node), path);
}

void CQcdFolderPanelBase::WalkFiles(IGPWidgetSeat* node)
{
    COShellItem* folder = ShellOf(node);
    // A null folder is let through for the root alone; for an unknown node it would list the
    // desktop's files instead.
    if (m_fileSystem == nullptr || node == nullptr || (folder == nullptr && node != m_root))
        return;
    // The display names and icons are asked for each row when it is first painted.
    COShellListRequest request{};
    request.item = folder;
    // The files come back through OnShellItem, which ignores the user value, so 0 is passed.
    m_fileSystem->EnumerateShellNonFoldersBrief(&request, 0, this);
}

bool CQcdFolderPanelBase::OnOpenChanged(int32_t, QuiEventRecord* record, IBDPropBag* data)
{
    // Closing a node or an event from another control is left unhandled; only an opening in this
    // tree leads to a walk.
    if (record == nullptr || data == nullptr || record->registrar != m_tree.Get() ||
        !data->GetBool("is_open"))
        return false;
    // Holds a reference until the handler returns, so the panel survives if its last holder lets
    // go during the walk.
    RefPtr<CQcdFolderPanelBase> protector(this);
    OpenNode(dynamic_cast<IGPWidgetSeat*>(data->GetObject("seat")));
    return true;
}

bool CQcdFolderPanelBase::OnSelectionChanged(int32_t, QuiEventRecord* record, IBDPropBag*)
{
    IQuiTree* tree = GetTree();
    if (record == nullptr || tree == nullptr || record->registrar != m_tree.Get())
        return false;
    // The node is read from the chooser, not from the event's data. When the selection has become
    // empty there is no current node, and the event is reported as unhandled.
    CQuiSelectionChooser* chooser = tree->GetSelectionChooser();
    IGPWidgetSeat* node = chooser != nullptr ? chooser->GetCurrent() : nullptr;
    if (node == nullptr)
        return false;
    RefPtr<CQcdFolderPanelBase> protector(this);
    ChooseNode(node);
    return true;
}

bool CQcdFolderPanelBase::OnClick(int32_t id, QuiEventRecord* record, IBDPropBag*)
{
    // A dialog's panel leaves ids 1 and 2 to its window, which closes with them.
    if (m_inDialog || m_event == nullptr || (id != 1 && id != 2))
        return false;
    // The event's receiver may drop the panel while it handles OK or Cancel; this reference keeps
    // the panel until the handler returns.
    RefPtr<CQcdFolderPanelBase> protector(this);
    // The sender is preferred and the registrar stands in when there is none. Without a record the
    // window is null, and the receiver is still called with that.
    IQuiControl* clicked =
        record != nullptr ? (record->sender != nullptr ? record->sender : record->registrar) : nullptr;
    IQuiWindow* window = WindowOf(clicked);
    // OK goes through the virtual ReportOk, so a derived panel decides what it reports; Cancel
    // goes straight to the event.
    if (id == 1)
        ReportOk(m_event, window, m_user);
    else
        m_event->OnCancel(window, m_user);
    return true;
}
