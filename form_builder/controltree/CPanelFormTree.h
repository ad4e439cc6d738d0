#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "QUI/IQuiControlEvent.h"
#include "common/object/RefPtr.h"

class CQuiSelectionChooser;
class IBDDragData;
class IGPBitmap;
class IGPPainter;
class IGPWidgetSeat;
class IQXVGui;
class IQuiControl;
class IQuiTable;
class IQuiTree;

// The control tree: an outline of the form with a root for the caption and one for the
// body. Tools dropped onto it make controls on the design surface under the control the
// target node stands for. User-interface thread only.
//
// note [control nodes]
// Each node stands for a seat of the design surface. A fixed node stands for a seat the
// designer made (the two roots, the three parts of a splitter): a drop onto it replaces
// the seat's control. Any other node stands for a placed control: a drop onto it adds a
// child, which only a container kind takes. A behaviour (a button, a mouser, a border...)
// keeps its one child without a seat: that child's node stands for the control itself, and a
// second drop there replaces it, node and all. The tree's public face offers no way to write
// a node's user value, so the records are kept here, keyed by node, with what the row shows.
//
// note [table drops]
// A table takes dropped controls row by row, two to a row, as a table is filled through its
// row proxy: a drop on a table that has no row begun by this tree (a new table, or one
// loaded) begins a row at the end; the next drop goes into that row's next cell, and a
// third begins another row. A drop between a table's nodes goes the same way. The table's
// own child operations would put every control into its last cell, over the one there.
class CPanelFormTree final : public IQuiControlEvent
{
public:
    struct NodeData
    {
        uint8_t fixed;       // 1 for a seat the designer made
        uint8_t container;   // the kind takes children
        IGPWidgetSeat* seat; // the seat on the surface; not owned; null for a seatless child
        std::string name{};  // what the row's name shows
        std::string title{};
        IGPBitmap* icon = nullptr; // borrowed from the palette
        // A child its holder keeps without a seat, as a behaviour keeps its one inner control;
        // not owned (the holder keeps it).
        IQuiControl* control = nullptr;
    };

    // Told when the tree's selected node changes (null: none).
    class SelectionListener
    {
    public:
        virtual void OnNodeSelected(IGPWidgetSeat* node) = 0;

    protected:
        ~SelectionListener() = default;
    };

    CPanelFormTree();
    ~CPanelFormTree();
    CPanelFormTree(const CPanelFormTree&) = delete;
    CPanelFormTree& operator=(const CPanelFormTree&) = delete;

    // The tree, made once with its two roots; borrowed.
    IQuiControl* Build(IQXVGui* gui, IGPWidgetSeat* captionSeat, IGPWidgetSeat* bodySeat);
    RefPtr<IQuiControl> BuildTreeView(IQXVGui* gui);
    RefPtr<IQuiControl> MakeNodeRow(IQXVGui* gui, const char* name, IGPBitmap* icon, bool container,
                                    const char* title);
    void SetNodeRow(IQXVGui* gui, IGPWidgetSeat* node, const char* name, IGPBitmap* icon, bool container);
    // The row shows the caption, icon and container flag of the control in the node's seat.
    void RefreshNode(IQXVGui* gui, IGPWidgetSeat* node);
    // The row shows the name of the control in the node's seat (its tool's caption when it
    // has none); its icon and container flag stay.
    void ShowNodeName(IQXVGui* gui, IGPWidgetSeat* node);
    void RefreshCaptionNode(IQXVGui* gui);
    void RefreshBodyNode(IQXVGui* gui);
    // The nodes below the root go, records and all, and are made again from the controls in
    // its seat (after a load replaced them).
    void RebuildBelow(IQXVGui* gui, IGPWidgetSeat* root);

    bool IsChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }
    void SetSelectionListener(SelectionListener* listener) { m_listener = listener; }

    // Borrowed; null before Build.
    IQuiTree* GetTree() const;
    // The drop target around the tree, whose painter draws the drop marker; borrowed, null
    // before Build.
    IQuiControl* GetDropper() const { return m_dropper.Get(); }
    IGPWidgetSeat* GetCaptionNode() const { return m_captionNode; }
    IGPWidgetSeat* GetBodyNode() const { return m_bodyNode; }
    IGPWidgetSeat* GetSelectedNode() const { return m_selected; }
    // Null for a node the tree does not know.
    const NodeData* GetNodeData(IGPWidgetSeat* node) const;
    // The control the node stands for: the one in its seat, or its seatless child; null
    // when none.
    IQuiControl* GetNodeControl(IQXVGui* gui, IGPWidgetSeat* node) const;
    std::vector<IGPWidgetSeat*> GetChildNodes(IGPWidgetSeat* node) const;
    // Every node under the node, in the tree's order, each before its own.
    std::vector<IGPWidgetSeat*> GetNodesBelow(IGPWidgetSeat* node) const;
    // The top-level node the node is under (the node itself at the top); null for a node the
    // tree does not know.
    IGPWidgetSeat* GetRootOf(IGPWidgetSeat* node) const;
    // The node that stands for the seat; null when none does.
    IGPWidgetSeat* FindNodeOfSeat(IGPWidgetSeat* seat) const;
    // Selects the tree's node and tells the listener.
    void SelectNode(IGPWidgetSeat* node);

    bool OnDragOver(int32_t value, QuiEventRecord* record, IBDPropBag* data) override;
    bool OnDrop(int32_t value, QuiEventRecord* record, IBDPropBag* data) override;
    bool OnSelectionChanged(int32_t value, QuiEventRecord* record, IBDPropBag* data) override;
    // A click anywhere on a node's row (its icon, its title or its name) selects the node:
    // in a platform window the tree's chooser takes the row's seat without raising a
    // selection change. The click may come from a part of the row.
    bool OnClick(int32_t id, QuiEventRecord* record, IBDPropBag* data) override;

private:
    struct DropTarget
    {
        IGPWidgetSeat* seat;
        IGPWidgetSeat* parent;
        IGPWidgetSeat* previous;
    };
    struct TableFill
    {
        RefPtr<IQuiControl> table;
        RefPtr<IQuiControl> row; // the table's row proxy
        int32_t filled;          // cells of the row taken
    };
    static constexpr int32_t kTableDropColumns = 2;
    struct Dropped
    {
        std::string caption;
        IGPBitmap* icon;
        IQuiControl* control;
        bool container;
    };

    static DropTarget ReadTarget(IBDPropBag* data);
    bool Accepts(const DropTarget& target) const;
    IGPWidgetSeat* AddNode(IQXVGui* gui, IGPWidgetSeat* parent, IGPWidgetSeat* after, const NodeData& data,
                           bool insert);
    IGPWidgetSeat* PlaceOntoFixed(IQXVGui* gui, IGPWidgetSeat* node, const Dropped& dropped);
    IGPWidgetSeat* PlaceUnder(IQXVGui* gui, IGPWidgetSeat* parent, IGPWidgetSeat* previous, bool insert,
                              const Dropped& dropped);
    // See note [table drops]; table and cells are one control's two faces. The control's new
    // seat; null when the table took none.
    IGPWidgetSeat* PlaceInTable(IGPWidgetSeat* node, IQuiControl* table, IQuiTable* cells,
                                IQuiControl* control);
    void AddSplitterParts(IQXVGui* gui, IGPWidgetSeat* node, IQuiControl* splitter);
    void AddControlNodes(IQXVGui* gui, IGPWidgetSeat* node, IQuiControl* control);
    void OpenNode(IGPWidgetSeat* node);
    IQuiControl* RowPart(IGPWidgetSeat* node, const char* name) const;
    void ForgetBelow(IGPWidgetSeat* node);
    IGPWidgetSeat* NodeOf(IQuiControl* control) const;
    static void SelectSeat(IGPWidgetSeat* seat);

    bool m_changed = false;
    RefPtr<IQuiControl> m_tree;
    RefPtr<IQuiControl> m_built;
    RefPtr<CQuiSelectionChooser> m_chooser;
    RefPtr<IQuiControl> m_dropper;
    // Owned: the dropper's first provider, made by the painter library's factory and deleted
    // with the tree once the dropper no longer draws with it; null without the library.
    IGPPainter* m_dropperPainter = nullptr;
    IGPWidgetSeat* m_captionNode = nullptr;
    IGPWidgetSeat* m_bodyNode = nullptr;
    IGPWidgetSeat* m_selected = nullptr;
    SelectionListener* m_listener = nullptr; // not owned
    std::map<IGPWidgetSeat*, NodeData> m_nodes;
    // The nodes under each node in the tree's order (null: the top level).
    std::map<IGPWidgetSeat*, std::vector<IGPWidgetSeat*>> m_children;
    // The row each table node fills (see note [table drops]).
    std::map<IGPWidgetSeat*, TableFill> m_tableFills;
};
