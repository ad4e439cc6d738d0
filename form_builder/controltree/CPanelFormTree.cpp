#include "form_builder/controltree/CPanelFormTree.h"

#include <algorithm>

#include "BD/IBDDragData.h"
#include "BD/IBDPropBag.h"
#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "GP/CLQMadePainter.h"
#include "GP/IGPBitmap.h"
#include "GP/IGPPainter.h"
#include "GP/IGPPainterManager.h"
#include "GP/IGPPainterTree.h"
#include "GP/IGPWidgetPlacer.h"
#include "GP/IGPWidgetSeat.h"
#include "QCD/CQcdCaption.h"
#include "QCD/CQcdScrollbar.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiActionButtonBinding.h"
#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiChanger.h"
#include "QUI/IQuiChoosers.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiControlIterator.h"
#include "QUI/IQuiControlX.h"
#include "QUI/IQuiDropper.h"
#include "QUI/IQuiPicture.h"
#include "QUI/IQuiScrollBar.h"
#include "QUI/IQuiScrollFrame.h"
#include "QUI/IQuiSplitter.h"
#include "QUI/IQuiTable.h"
#include "QUI/IQuiTree.h"
#include "QXV/IQXVPainter.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"
#include "common/values/CLQValueList.h"
#include "form_builder/entry/FormBuilderLibrary.h"
#include "form_builder/kit/FbKit.h"
#include "form_builder/palette/CFormTools.h"
#include "form_builder/tree/CMainTree.h"
#include "form_builder/window/CMainWindow.h"

namespace {

// The action code by which a changer toggles the open state of the tree node it sits in.
constexpr uint32_t kFormTreeToggleOpen = 2;
// The palette's special code of the splitter kind.
constexpr int32_t kSplitterCode = 1;

IGPWidgetSeat* SeatIn(IBDPropBag* data, const char* name)
{
    return data != nullptr ? dynamic_cast<IGPWidgetSeat*>(data->GetObject(name)) : nullptr;
}

CFormTools* FormTreeTools()
{
    CMainWindow* window = GetMainWindow();
    return window != nullptr ? window->GetTools() : nullptr;
}

// The caption, kind and icon a drag carries; "null" names the kind when it has no texts.
struct DragContent
{
    std::string caption;
    std::string kind = "null";
    IGPBitmap* icon = nullptr;
};

DragContent ReadDrag(IBDDragData* drag)
{
    DragContent content;
    if (drag == nullptr)
        return content;
    if (drag->GetTextCount(BDTextKind::Multibyte) > 0) {
        BDPosition position{};
        content.caption = FbText(drag->GetText(BDTextKind::Multibyte, &position));
        content.kind = FbText(drag->GetText(BDTextKind::Multibyte, &position));
    }
    if (drag->GetBitmapCount() > 0) {
        BDPosition position{};
        content.icon = dynamic_cast<IGPBitmap*>(drag->GetBitmap(&position));
    }
    return content;
}

// The control's children in their arranging order: a box's by its seats and a table's
// cells row by row (their child walks keep other orders), then any other child by the
// control's child walk.
std::vector<IQuiControl*> ChildControls(IQuiControl* control)
{
    std::vector<IQuiControl*> children;
    if (auto* items = dynamic_cast<IQuiBoxBase*>(control)) {
        for (int32_t index = 0; IGPWidgetSeat* seat = items->GetSeatAt(index); ++index) {
            if (IQuiControl* child = items->GetSeatControl(seat))
                children.push_back(child);
        }
        return children;
    }
    if (auto* table = dynamic_cast<IQuiTable*>(control)) {
        for (int32_t row = 0; table->GetItemSeat(row) != nullptr; ++row) {
            for (int32_t column = 0; table->GetColumnSeat(column) != nullptr; ++column) {
                if (IQuiControl* child = table->GetControl(row, column))
                    children.push_back(child);
            }
        }
    }
    IQuiControlIterator* walk = control->CreateChildIterator(0);
    if (walk == nullptr)
        return children;
    for (walk->Begin(); !walk->IsAtEnd(); walk->Next()) {
        IQuiControl* child = walk->GetCurrent();
        if (child != nullptr && std::find(children.begin(), children.end(), child) == children.end())
            children.push_back(child);
    }
    walk->Destroy();
    return children;
}

// What a node's row names the control: its name, else its tool's caption. The tool's icon
// and container flag come with it.
std::string ShownName(CFormTools* tools, IQuiControl* control, IGPBitmap** icon, bool* container)
{
    char buffer[kObjectIdBufferSize] = {};
    const char* kind = control->GetObjectId(buffer, sizeof buffer, 0);
    int32_t code = 0;
    const char* caption = nullptr;
    *container = tools != nullptr && tools->GetToolInfo(kind, &code, &caption, icon);
    const char* name = FbText(control->GetName());
    return name[0] != '\0' ? name : FbText(caption);
}

// The status of the call by name with the object as its one argument.
int CallWithObject(IQuiControl* control, const char* name, IQXVObject* object)
{
    RefPtr<IBDValueList> arguments = MakeRef<CLQValueList>();
    RefPtr<IBDValue> value = RefPtr<IBDValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, kValueObject));
    value->SetObject(object);
    arguments->AddTail(value.Get());
    return control->Call(name, arguments.Get(), nullptr, nullptr, 0);
}

} // namespace

CPanelFormTree::CPanelFormTree() = default;

CPanelFormTree::~CPanelFormTree()
{
    for (const auto& node : m_nodes)
        FbUnbindExpander(RowPart(node.first, "changer"), m_tree.Get());
    if (m_tree)
        m_tree->RemoveEventHandler(this);
    if (m_dropper)
        m_dropper->RemoveEventHandler(this);
    // The dropper may be drawn after the tree is gone: it lets go of the painter first
    // (setting the first provider also drops the manager's cached painter). Painters are
    // not counted; the made part's virtual destructor frees it in the painter library.
    auto* dropper = dynamic_cast<IQuiDropper*>(m_dropper.Get());
    IGPPainterManager* manager = dropper != nullptr ? dropper->GetPainterManager() : nullptr;
    if (manager != nullptr && m_dropperPainter != nullptr && manager->GetFirstProvider() == m_dropperPainter)
        manager->SetFirstProvider(nullptr);
    DeleteMadePainter(m_dropperPainter);
}

IQuiTree* CPanelFormTree::GetTree() const
{
    return dynamic_cast<IQuiTree*>(m_tree.Get());
}

IQuiControl* CPanelFormTree::Build(IQXVGui* gui, IGPWidgetSeat* captionSeat, IGPWidgetSeat* bodySeat)
{
    if (m_built || gui == nullptr)
        return m_built.Get();
    m_built = BuildTreeView(gui);
    NodeData caption{1, 0, captionSeat};
    caption.title = CQcdCaption::LoadStringW("IDS_FORMTREE_CAPTION");
    m_captionNode = AddNode(gui, nullptr, nullptr, caption, false);
    NodeData body{1, 0, bodySeat};
    body.title = CQcdCaption::LoadStringW("IDS_FORMTREE_BODY");
    m_bodyNode = AddNode(gui, nullptr, nullptr, body, false);
    return m_built.Get();
}

RefPtr<IQuiControl> CPanelFormTree::BuildTreeView(IQXVGui* gui)
{
    RefPtr<IQuiControl> frame = FbMakeTreeScrollFrame(gui);
    auto* scroll = dynamic_cast<IQuiScrollFrame*>(frame.Get());
    m_dropper = RefPtr<IQuiControl>::Adopt(gui->CreateDropper(""));
    auto* dropper = dynamic_cast<IQuiDropper*>(m_dropper.Get());
    IQXVPainter* painters = FormBuilderPainter();
    if (dropper != nullptr && painters != nullptr && dropper->GetPainterManager() != nullptr) {
        m_dropperPainter = painters->NewDropperPainter("");
        dropper->GetPainterManager()->SetFirstProvider(m_dropperPainter);
    }
    if (m_dropper)
        m_dropper->AddEventHandler(this, 0, 0, false);
    m_tree = RefPtr<IQuiControl>::Adopt(gui->CreateTree(""));
    m_chooser = FbSetUpTree(gui, m_tree.Get(), this);
    FbWrap(m_dropper.Get(), m_tree.Get());
    if (scroll != nullptr)
        scroll->SetControl(m_dropper.Get());
    return frame;
}

RefPtr<IQuiControl> CPanelFormTree::MakeNodeRow(IQXVGui* gui, const char* name, IGPBitmap* icon,
                                                bool container, const char* title)
{
    if (gui == nullptr)
        return {};
    RefPtr<IQuiControl> row = FbMakeBox(gui, "", 0, 6);
    FbAlign(FbAddItem(row.Get(), FbMakePicture(gui, "icon", icon).Get()), false, kFbAlignCentre);
    constexpr FbFont kRowFont{9, true, 0};
    FbAlign(FbAddItem(row.Get(), FbMakeStatic(gui, "", title, kRowFont).Get()), false, kFbAlignCentre);
    // The name is shown, not edited here: the grid's name field renames the control. An edit
    // would take the row's presses, and a press on the name would not select the row.
    FbAlign(FbAddItem(row.Get(), FbMakeStatic(gui, "name", name, kRowFont).Get()), false, kFbAlignCentre);
    RefPtr<IQuiControl> changer = RefPtr<IQuiControl>::Adopt(gui->CreateChanger("changer"));
    if (auto* faces = dynamic_cast<IQuiChanger*>(changer.Get())) {
        faces->AddFace(FbMakePicture(gui, "", FbLoadBitmap(gui, "collapse2.png").Get()).Get());
        faces->AddFace(FbMakePicture(gui, "", FbLoadBitmap(gui, "expand2.png").Get()).Get());
        if (IQuiActionButtonBinding* binding = faces->GetBinding())
            binding->BindNextControl(m_tree.Get(), kFormTreeToggleOpen);
    }
    IGPWidgetSeat* changerSeat = FbAddItem(row.Get(), changer.Get());
    FbAlign(changerSeat, false, kFbAlignCentre);
    FbSetVisibility(changerSeat, container ? 0 : 1);
    CMainWindow* window = GetMainWindow();
    CMainTree* folders = window != nullptr ? window->GetTree() : nullptr;
    return folders != nullptr ? folders->WrapRow(gui, row.Get(), 0) : row;
}

IQuiControl* CPanelFormTree::RowPart(IGPWidgetSeat* node, const char* name) const
{
    IQuiTree* tree = GetTree();
    IQuiControl* row = tree != nullptr && node != nullptr ? tree->GetItemControl(node) : nullptr;
    return row != nullptr ? row->FindControl(name, nullptr, false) : nullptr;
}

void CPanelFormTree::SetNodeRow(IQXVGui*, IGPWidgetSeat* node, const char* name, IGPBitmap* icon,
                                bool container)
{
    auto found = m_nodes.find(node);
    if (found == m_nodes.end())
        return;
    if (auto* picture = dynamic_cast<IQuiPicture*>(RowPart(node, "icon")))
        picture->SetImage(icon);
    FbSetText(RowPart(node, "name"), name);
    found->second.name = FbText(name);
    found->second.icon = icon;
    found->second.container = container ? 1 : 0;
}

void CPanelFormTree::RefreshNode(IQXVGui* gui, IGPWidgetSeat* node)
{
    auto found = m_nodes.find(node);
    CFormTools* tools = FormTreeTools();
    if (gui == nullptr || found == m_nodes.end() || tools == nullptr)
        return;
    IQuiControl* control = GetNodeControl(gui, node);
    if (control == nullptr) {
        SetNodeRow(gui, node, "", nullptr, false);
        return;
    }
    IGPBitmap* icon = nullptr;
    bool container = false;
    const std::string name = ShownName(tools, control, &icon, &container);
    SetNodeRow(gui, node, name.c_str(), icon, container);
}

void CPanelFormTree::ShowNodeName(IQXVGui* gui, IGPWidgetSeat* node)
{
    auto found = m_nodes.find(node);
    IQuiControl* control = GetNodeControl(gui, node);
    if (control == nullptr)
        return;
    IGPBitmap* icon = nullptr;
    bool container = false;
    const std::string name = ShownName(FormTreeTools(), control, &icon, &container);
    SetNodeRow(gui, node, name.c_str(), found->second.icon, found->second.container != 0);
}

void CPanelFormTree::RefreshCaptionNode(IQXVGui* gui)
{
    RefreshNode(gui, m_captionNode);
}

void CPanelFormTree::RefreshBodyNode(IQXVGui* gui)
{
    RefreshNode(gui, m_bodyNode);
}

void CPanelFormTree::RebuildBelow(IQXVGui* gui, IGPWidgetSeat* root)
{
    auto found = m_nodes.find(root);
    if (gui == nullptr || found == m_nodes.end())
        return;
    ForgetBelow(root);
    if (IQuiControl* control = GetNodeControl(gui, root))
        AddControlNodes(gui, root, control);
}

const CPanelFormTree::NodeData* CPanelFormTree::GetNodeData(IGPWidgetSeat* node) const
{
    auto found = m_nodes.find(node);
    return found != m_nodes.end() ? &found->second : nullptr;
}

IQuiControl* CPanelFormTree::GetNodeControl(IQXVGui* gui, IGPWidgetSeat* node) const
{
    const NodeData* data = GetNodeData(node);
    if (gui == nullptr || data == nullptr)
        return nullptr;
    return data->seat != nullptr ? gui->GetSeatControl(data->seat) : data->control;
}

std::vector<IGPWidgetSeat*> CPanelFormTree::GetChildNodes(IGPWidgetSeat* node) const
{
    auto found = m_children.find(node);
    return found != m_children.end() ? found->second : std::vector<IGPWidgetSeat*>{};
}

std::vector<IGPWidgetSeat*> CPanelFormTree::GetNodesBelow(IGPWidgetSeat* node) const
{
    std::vector<IGPWidgetSeat*> below;
    for (IGPWidgetSeat* child : GetChildNodes(node)) {
        below.push_back(child);
        const std::vector<IGPWidgetSeat*> deeper = GetNodesBelow(child);
        below.insert(below.end(), deeper.begin(), deeper.end());
    }
    return below;
}

IGPWidgetSeat* CPanelFormTree::GetRootOf(IGPWidgetSeat* node) const
{
    if (GetNodeData(node) == nullptr)
        return nullptr;
    for (IGPWidgetSeat* root : GetChildNodes(nullptr)) {
        const std::vector<IGPWidgetSeat*> below = GetNodesBelow(root);
        if (root == node || std::find(below.begin(), below.end(), node) != below.end())
            return root;
    }
    return nullptr;
}

IGPWidgetSeat* CPanelFormTree::FindNodeOfSeat(IGPWidgetSeat* seat) const
{
    if (seat == nullptr)
        return nullptr;
    for (const auto& node : m_nodes) {
        if (node.second.seat == seat)
            return node.first;
    }
    return nullptr;
}

void CPanelFormTree::SelectNode(IGPWidgetSeat* node)
{
    if (m_chooser && node != nullptr && m_chooser->GetCurrent() != node)
        m_chooser->Select(node);
    m_selected = GetNodeData(node) != nullptr ? node : nullptr;
    if (m_listener != nullptr)
        m_listener->OnNodeSelected(m_selected);
}

IGPWidgetSeat* CPanelFormTree::AddNode(IQXVGui* gui, IGPWidgetSeat* parent, IGPWidgetSeat* after,
                                       const NodeData& data, bool insert)
{
    IQuiTree* tree = GetTree();
    RefPtr<IQuiControl> row =
        MakeNodeRow(gui, data.name.c_str(), data.icon, data.container != 0, data.title.c_str());
    if (tree == nullptr || !row)
        return nullptr;
    IGPWidgetSeat* node =
        insert ? tree->InsertItem(after, row.Get(), parent, false) : tree->AddItem(row.Get(), parent, false);
    if (node == nullptr)
        return nullptr;
    m_nodes[node] = data;
    std::vector<IGPWidgetSeat*>& siblings = m_children[parent];
    auto place = insert ? std::find(siblings.begin(), siblings.end(), after) : siblings.end();
    if (insert)
        place = place == siblings.end() ? siblings.begin() : place + 1;
    siblings.insert(place, node);
    return node;
}

void CPanelFormTree::OpenNode(IGPWidgetSeat* node)
{
    if (m_nodes.find(node) == m_nodes.end())
        return;
    if (IQuiControl* changer = RowPart(node, "changer"))
        FbSetVisibility(changer->GetSeat(), 0);
    if (IQuiTree* tree = GetTree())
        tree->SetItemExpanded(node, true);
}

void CPanelFormTree::ForgetBelow(IGPWidgetSeat* node)
{
    auto children = m_children.find(node);
    if (children == m_children.end())
        return;
    const std::vector<IGPWidgetSeat*> below = children->second;
    m_children.erase(children);
    for (IGPWidgetSeat* child : below) {
        ForgetBelow(child);
        if (IQuiTree* tree = GetTree())
            tree->RemoveItem(child);
        m_nodes.erase(child);
        m_tableFills.erase(child);
        if (m_selected == child)
            SelectNode(nullptr);
    }
}

void CPanelFormTree::SelectSeat(IGPWidgetSeat* seat)
{
    if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(seat))
        placer->SetLayer(2, true, nullptr, 1);
}

CPanelFormTree::DropTarget CPanelFormTree::ReadTarget(IBDPropBag* data)
{
    return DropTarget{SeatIn(data, "seat"), SeatIn(data, "seat_parent"), SeatIn(data, "near_prev")};
}

// Over a node: a fixed node, or a placed container. Between nodes: the would-be parent
// ("seat_parent", else "near_prev") must be a known container. A parent the tree does not
// know (the tree's own seat above the top level) counts as none.
bool CPanelFormTree::Accepts(const DropTarget& target) const
{
    if (target.seat != nullptr) {
        const NodeData* node = GetNodeData(target.seat);
        return node != nullptr && (node->fixed != 0 || node->container != 0);
    }
    const NodeData* parent = GetNodeData(target.parent);
    if (parent == nullptr)
        parent = GetNodeData(target.previous);
    return parent != nullptr && parent->container != 0;
}

bool CPanelFormTree::OnDragOver(int32_t, QuiEventRecord*, IBDPropBag* data)
{
    auto* drag = data != nullptr ? dynamic_cast<IBDDragData*>(data->GetObject("data")) : nullptr;
    if (drag != nullptr && !Accepts(ReadTarget(data)))
        drag->SetKind(0);
    return true;
}

// Every drop sets the change flag, also one that makes no control. A drop the tree would
// refuse while dragging makes nothing either: the dropper may deliver it all the same.
bool CPanelFormTree::OnDrop(int32_t, QuiEventRecord* record, IBDPropBag* data)
{
    IQXVGui* gui = record != nullptr ? record->gui : nullptr;
    m_changed = true;
    const DropTarget target = ReadTarget(data);
    if (gui == nullptr || !Accepts(target))
        return true;
    const DragContent content =
        ReadDrag(data != nullptr ? dynamic_cast<IBDDragData*>(data->GetObject("data")) : nullptr);
    RefPtr<IQuiControl> control =
        RefPtr<IQuiControl>::Adopt(gui->CreateControlByKind(content.kind.c_str(), nullptr, nullptr));
    if (!control)
        return true;
    control->SetName(content.caption.c_str());
    control->SetDefaultContent();
    int32_t code = 0;
    CFormTools* tools = FormTreeTools();
    const bool container = tools != nullptr && tools->GetKindCode(content.kind.c_str(), &code);
    const Dropped dropped{content.caption, content.icon, control.Get(), container};

    IGPWidgetSeat* node = nullptr;
    const NodeData* over = GetNodeData(target.seat);
    if (over != nullptr && over->fixed != 0)
        node = PlaceOntoFixed(gui, target.seat, dropped);
    else if (over != nullptr)
        node = PlaceUnder(gui, target.seat, nullptr, false, dropped);
    else if (GetNodeData(target.parent) != nullptr)
        node = PlaceUnder(gui, target.parent, target.previous, true, dropped);
    else
        node = PlaceUnder(gui, target.previous, nullptr, false, dropped);
    if (node != nullptr && code == kSplitterCode)
        AddSplitterParts(gui, node, control.Get());
    // The listener's view of the selected node may name the seats the tree holds.
    if (m_listener != nullptr)
        m_listener->OnNodeSelected(m_selected);
    return true;
}

// The replaced control's nodes go with it: they stand for seats that no longer exist.
IGPWidgetSeat* CPanelFormTree::PlaceOntoFixed(IQXVGui* gui, IGPWidgetSeat* node, const Dropped& dropped)
{
    IGPWidgetSeat* seat = m_nodes[node].seat;
    if (seat == nullptr)
        return nullptr;
    ForgetBelow(node);
    SetNodeRow(gui, node, dropped.caption.c_str(), dropped.icon, dropped.container);
    gui->SetSeatControl(seat, dropped.control);
    SelectSeat(seat);
    return node;
}

// The control goes in first: a parent that refuses it leaves the tree as it was.
IGPWidgetSeat* CPanelFormTree::PlaceUnder(IQXVGui* gui, IGPWidgetSeat* parent, IGPWidgetSeat* previous,
                                          bool insert, const Dropped& dropped)
{
    IQuiControl* holder = GetNodeControl(gui, parent);
    if (holder == nullptr)
        return nullptr;
    const NodeData* previousData = GetNodeData(previous);
    IGPWidgetSeat* after = previousData != nullptr ? previousData->seat : nullptr;
    // A table places by its own order: its row goes at the end of the parent's rows.
    auto* table = dynamic_cast<IQuiTable*>(holder);
    if (table != nullptr)
        insert = false;
    IGPWidgetSeat* seat = table != nullptr ? PlaceInTable(parent, holder, table, dropped.control)
                          : insert         ? holder->InsertChild(after, dropped.control, false)
                                           : holder->AddChild(dropped.control, false);
    // A behaviour answers no seat: whether it took the child shows in the child's parent, and
    // the child it held before is gone.
    const bool seatless = seat == nullptr && table == nullptr && dropped.control->GetParent() == holder;
    if (seat == nullptr && !seatless)
        return nullptr;
    if (seatless) {
        ForgetBelow(parent);
        insert = false;
    }
    OpenNode(parent);
    NodeData data{0, static_cast<uint8_t>(dropped.container ? 1 : 0), seat};
    data.name = dropped.caption;
    data.icon = dropped.icon;
    data.control = seatless ? dropped.control : nullptr;
    IGPWidgetSeat* node = AddNode(gui, parent, insert ? previous : nullptr, data, insert);
    SelectSeat(seat);
    return node;
}

// See note [table drops].
IGPWidgetSeat* CPanelFormTree::PlaceInTable(IGPWidgetSeat* node, IQuiControl* table, IQuiTable* cells,
                                            IQuiControl* control)
{
    TableFill& fill = m_tableFills[node];
    if (fill.table.Get() != table || !fill.row || fill.filled >= kTableDropColumns) {
        fill = TableFill{RefPtr<IQuiControl>(table), {}, 0};
        fill.row = RefPtr<IQuiControl>::Adopt(dynamic_cast<IQuiControl*>(cells->ReservedD()));
        if (!fill.row || CallWithObject(table, "AddItem", fill.row.Get()) != kCallDone) {
            m_tableFills.erase(node);
            return nullptr;
        }
    }
    if (CallWithObject(fill.row.Get(), "additem", control) != kCallDone)
        return nullptr;
    ++fill.filled;
    IGPWidgetSeat* seat = control->GetSeat();
    return seat != nullptr && cells->GetSeatControl(seat) == control ? seat : nullptr;
}

void CPanelFormTree::AddSplitterParts(IQXVGui* gui, IGPWidgetSeat* node, IQuiControl* splitter)
{
    auto* panes = dynamic_cast<IQuiSplitter*>(splitter);
    if (panes == nullptr)
        return;
    struct SplitterPart
    {
        const char* titleKey;
        IGPWidgetSeat* seat;
    };
    const SplitterPart parts[] = {
        {"IDS_SPLITTER_BEFORE", panes->GetItemSeat(true)},
        {"IDS_SPLITTER_MID", panes->GetBarSeat()},
        {"IDS_SPLITTER_AFTER", panes->GetItemSeat(false)},
    };
    for (const SplitterPart& part : parts) {
        NodeData data{1, 0, part.seat};
        data.title = CQcdCaption::LoadStringW(part.titleKey);
        AddNode(gui, node, nullptr, data, false);
    }
    OpenNode(node);
}

// A node for each child control, named as RefreshNode names it, and so on down; a
// splitter's panes under its three part nodes.
void CPanelFormTree::AddControlNodes(IQXVGui* gui, IGPWidgetSeat* node, IQuiControl* control)
{
    if (dynamic_cast<IQuiSplitter*>(control) != nullptr) {
        AddSplitterParts(gui, node, control);
        const std::vector<IGPWidgetSeat*> parts = GetChildNodes(node);
        for (size_t index = 0; index < parts.size(); index += 2) {
            // The middle part is the splitter's own bar, never a placed control.
            IGPWidgetSeat* part = parts[index];
            IQuiControl* pane = GetNodeControl(gui, part);
            if (pane == nullptr)
                continue;
            RefreshNode(gui, part);
            AddControlNodes(gui, part, pane);
        }
        return;
    }
    for (IQuiControl* child : ChildControls(control)) {
        // The row is made with its kind's container flag, as a drop makes it: the flag shows
        // the row's expander.
        IGPBitmap* icon = nullptr;
        bool container = false;
        (void)ShownName(FormTreeTools(), child, &icon, &container);
        // A control's seat is sought upwards: a behaviour's child would find its holder's.
        IGPWidgetSeat* seat = child->GetSeat();
        if (seat != nullptr && gui->GetSeatControl(seat) != child)
            seat = nullptr;
        NodeData data{0, static_cast<uint8_t>(container ? 1 : 0), seat};
        data.control = seat == nullptr ? child : nullptr;
        IGPWidgetSeat* childNode = AddNode(gui, node, nullptr, data, false);
        RefreshNode(gui, childNode);
        AddControlNodes(gui, childNode, child);
        OpenNode(node);
    }
}

IGPWidgetSeat* CPanelFormTree::NodeOf(IQuiControl* control) const
{
    IQuiTree* tree = GetTree();
    for (; control != nullptr && tree != nullptr; control = control->GetParent()) {
        IGPWidgetSeat* seat = control->GetSeat();
        if (m_nodes.count(seat) != 0)
            return seat;
    }
    return nullptr;
}

bool CPanelFormTree::OnSelectionChanged(int32_t, QuiEventRecord* record, IBDPropBag*)
{
    IGPWidgetSeat* node = NodeOf(record != nullptr ? record->sender : nullptr);
    if (node == nullptr)
        return false;
    m_selected = node;
    if (m_listener != nullptr)
        m_listener->OnNodeSelected(node);
    return true;
}

// The click comes from the row or from a part of it that takes presses itself: the node is
// the nearest row above the sender.
bool CPanelFormTree::OnClick(int32_t, QuiEventRecord* record, IBDPropBag*)
{
    IGPWidgetSeat* node = NodeOf(record != nullptr ? record->sender : nullptr);
    if (node == nullptr)
        return false;
    SelectNode(node);
    return true;
}
