#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/object/RefPtr.h"
#include "form_builder/controltree/CPanelFormTree.h"

class IGPSurface;
class IGPWidgetSeat;
class IQXVGui;
class IQuiControl;
class IQuiControlEvent;

// The property grid: per axis the size mode of the seat of the control tree's selected
// node and the seat it follows, the id and name of the control in it, and any property of
// that control by name. Its items and fields raise their events at the form page, which
// hands them here. User-interface thread only.
//
// note [property grid]
// Selecting a node shows its seat's two size modes and its control's id and name. Choosing
// a mode item sets that axis' size mode (value 0) and closes the drop-down; "pid" and
// "pname" set the control's id and name on Return and when they lose the focus, and a new
// name shows on the node's row at once. Each change sets the control tree's change flag.
// "pprop" takes a property name and shows that property of the control in "pvalue" (what
// its save writes under the name, else what it answers by name, else nothing); a value
// committed in "pvalue" is set by that name, and the field then shows what the control
// took. A name the control does not know changes nothing. The name stays for the next
// node selected.
// Modes 14 to 17 size an axis by another seat: 14 subscribes to it, 15 takes its length,
// 16 the smaller and 17 the larger of its length and the seat's own (mode 15 with the
// comparison 0, 1 or 2). "pwf" and "phf" pick that seat from the tree's controls of the same
// root (caption or body, which are saved apart); a seat whose control holds this one, or
// that follows one that does, is not offered, as each seat holds the one it follows. The
// axis takes such a mode once both its mode and its seat are chosen, in either order; a
// mode of 1 to 13 forgets the seat. The lists name a seat as its row shows it, and rows of
// the root that show the same name by their place among them too ("Static 2"), as the
// drop-downs show the seat picked. Only a placed control's seat follows another: the seats
// the designer made are saved as the roots of their trees or by the splitter that holds them.
// Without a node, or on a fixed node without a control, nothing applies; a control its
// holder keeps without a seat has no modes.
class CPanelFormProp final : public CPanelFormTree::SelectionListener
{
public:
    static constexpr int32_t kModeItemBase = 22000;
    static constexpr int32_t kModeCount = 17;
    // The last mode a seat takes alone; the ones after it follow another seat.
    static constexpr int32_t kLastModeAlone = 13;
    // The follow lists' items: this base plus the item's place in the list.
    static constexpr int32_t kFollowItemBase = 23000;
    static constexpr int32_t kIdFieldId = 3101;
    static constexpr int32_t kIdFieldName = 3102;
    static constexpr int32_t kIdFieldProperty = 3103;
    static constexpr int32_t kIdFieldValue = 3104;

    // The name of the edit in the field of the id ("pid", "pname", "pprop", "pvalue"); null
    // for any other id.
    static const char* FieldName(int32_t fieldId);

    // The tree and the handler are not owned and outlive the grid.
    CPanelFormProp(CPanelFormTree* tree, IQuiControlEvent* handler);
    virtual ~CPanelFormProp();
    CPanelFormProp(const CPanelFormProp&) = delete;
    CPanelFormProp& operator=(const CPanelFormProp&) = delete;

    // The grid, made once; borrowed.
    IQuiControl* Build(IQXVGui* gui);
    // Widens the value column, at the least, to the longest size mode caption as the
    // surface (borrowed for the call) measures it in the fonts the drop-downs show it in.
    // Answers the grid's width with the other columns and the scroll bar; 0 without a
    // surface or before Build.
    int32_t FitValueColumn(IGPSurface* surface);
    // The mode item (22001-22017) or follow item (from 23000) of the id was chosen in the
    // drop-down given as the event's context. Answers handled.
    bool OnModeChosen(IQXVGui* gui, int32_t itemId, QuiEventRecord* record, IBDPropBag* data);
    // The field of the id lost the focus, or took Return, with the text.
    void CommitField(IQXVGui* gui, int32_t fieldId, const char* text);
    void OnNodeSelected(IGPWidgetSeat* node) override;

    // What the drop-down ("pw", "ph", "pwf", "phf") or field ("pid", "pname", "pprop",
    // "pvalue") shows; "" for others.
    std::string GetShownText(const char* name) const;
    // Borrowed; null before Build.
    IQuiControl* GetControl() const { return m_grid.Get(); }
    IQuiControl* GetDropdown(bool horizontal) const { return horizontal ? m_width.Get() : m_height.Get(); }
    IQuiControl* GetFollowDropdown(bool horizontal) const
    {
        return horizontal ? m_widthFollow.Get() : m_heightFollow.Get();
    }
    // The nodes the follow lists offer, in their order (item kFollowItemBase + index).
    const std::vector<IGPWidgetSeat*>& GetFollowNodes() const { return m_followNodes; }

private:
    // What is chosen for an axis: the mode shown (0 none) and the node whose seat it follows.
    struct AxisChoice
    {
        int32_t mode = 0;
        IGPWidgetSeat* followed = nullptr; // a node of the tree, not owned
    };
    // An item of a drop-down's list: the caption in a static named "cbot".
    struct ListItem
    {
        int32_t id;
        std::string caption;
    };

    // A combo showing a static named "cbot"; its list is set by SetListItems.
    RefPtr<IQuiControl> MakeDropdown(IQXVGui* gui, const char* name);
    // The items raise their clicks at the handler with the drop-down as context; each is
    // kept in held.
    void SetListItems(IQXVGui* gui, IQuiControl* dropdown, const std::vector<ListItem>& items,
                      std::vector<RefPtr<IQuiControl>>* held);
    bool OnFollowChosen(IQXVGui* gui, int32_t itemId, QuiEventRecord* record);
    // The axis' seat takes what is chosen for it, when that is whole.
    void ApplyAxis(IQXVGui* gui, bool horizontal);
    // The nodes the selected node's seat may follow (see note [property grid]).
    std::vector<IGPWidgetSeat*> FollowCandidates(IQXVGui* gui) const;
    // Whether the seat is held, through controls or followed seats, by the node's seat.
    bool HeldBy(IGPWidgetSeat* node, IGPWidgetSeat* seat) const;
    void RebuildFollowLists(IQXVGui* gui);
    // The node's name as its row shows it, with its place among the rows of its root that
    // show the same name; "" for none.
    std::string FollowName(IGPWidgetSeat* node) const;
    // A field holding an edit named FieldName(id).
    RefPtr<IQuiControl> MakeField(IQXVGui* gui, int32_t id);
    void AddRows(IQXVGui* gui, IQuiControl* list);
    IQuiControl* SelectedControl(IQXVGui* gui) const;
    IGPWidgetSeat* SelectedSeat() const;
    // The static or edit that shows the drop-down's ("pw", "ph") or field's value; null for
    // other names.
    IQuiControl* FindShown(const char* name) const;
    // "pvalue" shows the control's property of the name in "pprop" (empty without one).
    void ShowPropertyValue(IQuiControl* control);

    RefPtr<IQuiControl> m_grid;
    CPanelFormTree* m_tree;      // not owned
    IQuiControlEvent* m_handler; // not owned; the form page
    IQXVGui* m_gui = nullptr;    // not owned
    RefPtr<IQuiControl> m_width;
    RefPtr<IQuiControl> m_height;
    RefPtr<IQuiControl> m_widthFollow;
    RefPtr<IQuiControl> m_heightFollow;
    AxisChoice m_axes[2];                           // width, height
    std::vector<IGPWidgetSeat*> m_followNodes;      // the follow lists' nodes, not owned
    std::vector<RefPtr<IQuiControl>> m_followItems; // each has m_handler as a handler
    RefPtr<IQuiControl> m_idField;
    RefPtr<IQuiControl> m_nameField;
    RefPtr<IQuiControl> m_propertyField;
    RefPtr<IQuiControl> m_valueField;
    std::string m_propertyName;                 // the last committed in "pprop"
    std::vector<RefPtr<IQuiControl>> m_handled; // each has m_handler as a handler
    // "pl" and its class rows' expanders, which it keeps alive while they are bound to it.
    RefPtr<IQuiControl> m_list;
    IGPWidgetSeat* m_barSeat = nullptr; // the scroll bar's, in the grid
    std::vector<RefPtr<IQuiControl>> m_expanders;
};
