#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QUI/IQuiControlEvent.h"
#include "common/object/RefPtr.h"

class CFormTools;
class CQuiSelectionChooser;
class IGPBitmap;
class IGPWidgetSeat;
class IQXVGui;
class IQuiControl;
class IQuiTree;

// The left pane: a flip between the tree of folders and forms (page 0) and the tool
// palette (page 1). The tree is fed from the store one level at a time: the top level at
// start, a node's children when it is first opened. User-interface thread only.
//
// note [node data]
// Each node carries one marker character and the entry's id: '1' when its children were
// read from the store, '0' when not. The tree keeps a pointer-sized user value per node but
// its public face offers no way to write one, so the tree object keeps the node data in a
// table of its own, with the row parts the row operations reach, and frees it with itself.
class CMainTree final : public IQuiControlEvent
{
public:
    CMainTree();
    ~CMainTree();
    CMainTree(const CMainTree&) = delete;
    CMainTree& operator=(const CMainTree&) = delete;

    // The left pane, made once; borrowed.
    IQuiControl* BuildLeftPane(IQXVGui* gui);
    // The scroll frame around the tree, with the top level listed.
    RefPtr<IQuiControl> BuildTreeView(IQXVGui* gui);
    // The row of an entry of the name and type (0 folder, 1 form).
    RefPtr<IQuiControl> BuildRow(IQXVGui* gui, const char* name, int32_t type, bool hasChildren);
    // The row in the tree's frame: a button of the id around a bordered, filled row.
    RefPtr<IQuiControl> WrapRow(IQXVGui* gui, IQuiControl* row, int32_t id);
    // Adds the children of the id under the node; answers how many.
    int LoadChildren(IQXVGui* gui, const char* parentId, IGPWidgetSeat* parentNode);
    // A new entry under the node (null: the top level), selected; 0 or the store's result.
    int AddEntry(IQXVGui* gui, IGPWidgetSeat* parentNode, const char* name, int32_t type,
                 const char* description);
    // Shows or hides a row's delete button and expander.
    void SetRowChildren(IQXVGui* gui, IGPWidgetSeat* node, bool hasChildren);
    // The page of the index shows the node, titled with its path.
    bool ChooseRow(IQXVGui* gui, int32_t pageIndex, IGPWidgetSeat* node);
    void ShowEntryOf(IQXVGui* gui, int32_t pageIndex, IGPWidgetSeat* node);
    bool ShowInitialEntry(IQXVGui* gui);

    // The left pane flips between the tree (0) and the palette (1).
    void TogglePane();
    int32_t GetPaneIndex();

    bool OnClick(int32_t id, QuiEventRecord* record, IBDPropBag* data) override;
    bool OnOpenChanging(int32_t value, QuiEventRecord* record, IBDPropBag* data) override;
    bool OnSelectionChanged(int32_t value, QuiEventRecord* record, IBDPropBag* data) override;
    bool OnLostFocus(int32_t value, QuiEventRecord* record, IBDPropBag* data) override;

    // Borrowed; null before the pane is built.
    IQuiTree* GetTree() const;
    IQuiControl* GetTreeControl() const { return m_tree.Get(); }
    CFormTools* GetTools() const { return m_tools.get(); }
    // The node's data (marker and id; "" for none), its id and its parent node.
    std::string GetNodeData(IGPWidgetSeat* node) const;
    std::string GetEntryId(IGPWidgetSeat* node) const;
    IGPWidgetSeat* GetParentNode(IGPWidgetSeat* node) const;
    // The nodes under the node (null: the top level) in the order they were added.
    std::vector<IGPWidgetSeat*> GetChildNodes(IGPWidgetSeat* node) const;
    // The row's delete button and expander visibilities (0 shown, 1 kept, 2 hidden); -1
    // when the row has none.
    int GetDeleteVisibility(IGPWidgetSeat* node) const;
    int GetExpanderVisibility(IGPWidgetSeat* node) const;
    // The row's title text, trimmed; "" while it has none.
    std::string GetRowTitle(IQXVGui* gui, IGPWidgetSeat* node) const;

private:
    struct NodeEntry
    {
        std::string data;          // see note [node data]
        IGPWidgetSeat* parent;     // null at the top level
        IGPWidgetSeat* deleteSeat; // the delete button's seat in the row's toolbox
        IQuiControl* expander;     // the row's changer; null for a form
        uint64_t order;            // when the node was added
    };
    struct RowParts
    {
        IGPWidgetSeat* deleteSeat = nullptr;
        IQuiControl* expander = nullptr;
    };

    // Gives the control the id and this tree as its event handler; nothing for null.
    void Listen(IQuiControl* control, int32_t id);
    IGPWidgetSeat* AddNode(IQXVGui* gui, const char* id, const char* name, int32_t type,
                           IGPWidgetSeat* parent, bool hasChildren, char marker);
    IGPWidgetSeat* NodeOf(IQuiControl* control) const;
    IGPBitmap* RowImage(IQXVGui* gui, const char* name);
    void Select(IGPWidgetSeat* node);
    void DeleteEntry(IQXVGui* gui, IGPWidgetSeat* node);
    void RenameEntry(IQXVGui* gui, IQuiControl* focuser, IGPWidgetSeat* node);
    void ForgetNode(IGPWidgetSeat* node);
    NodeEntry* EntryOf(IGPWidgetSeat* node);
    const NodeEntry* EntryOf(IGPWidgetSeat* node) const;
    static void FillPage(IGPWidgetSeat* seat);

    RefPtr<IQuiControl> m_leftPane;
    IQXVGui* m_paneGui = nullptr; // not owned; makes the palette when it is first shown
    RefPtr<IQuiControl> m_tree;
    RefPtr<CQuiSelectionChooser> m_chooser;
    std::unique_ptr<CFormTools> m_tools;
    std::map<IGPWidgetSeat*, NodeEntry> m_nodes;
    RowParts m_lastRow; // the parts of the row BuildRow made last
    // Every row shows the same few pictures: each is read from its file once, not once a
    // row, since a large store would otherwise read thousands of files before it shows.
    std::map<std::string, RefPtr<IGPBitmap>> m_rowImages;
    uint64_t m_added = 0;
};
