#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/object/RefPtr.h"
#include "form_builder/controltree/CPanelFormTree.h"

class IGPWidgetSeat;
class IQXVGui;
class IQuiControl;
class IQuiControlEvent;

// The property grid: per axis the size mode of the seat of the control tree's selected
// node, the id and name of the control in it, and any property of that control by name.
// Its mode items and fields raise their events at the form page, which hands them here.
// User-interface thread only.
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
// Without a node, or on a fixed node without a control, nothing applies.
// The drop-downs offer modes 1 to 13 only: 14 to 17 size an axis by another seat or object
// (subscribe, consult, the smaller or larger of the two), which the grid has no way to
// name, and a seat cannot take them without one. A seat that holds one (a loaded form's)
// still shows its caption.
class CPanelFormProp final : public CPanelFormTree::SelectionListener
{
public:
    static constexpr int32_t kModeItemBase = 22000;
    static constexpr int32_t kModeCount = 17;
    // The last mode the drop-downs offer.
    static constexpr int32_t kLastOfferedMode = 13;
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
    // The item of the id (22001-22013) was chosen in the drop-down given as the event's
    // context. Answers handled.
    bool OnModeChosen(IQXVGui* gui, int32_t itemId, QuiEventRecord* record, IBDPropBag* data);
    // The field of the id lost the focus, or took Return, with the text.
    void CommitField(IQXVGui* gui, int32_t fieldId, const char* text);
    void OnNodeSelected(IGPWidgetSeat* node) override;

    // What the drop-down ("pw", "ph") or field ("pid", "pname", "pprop", "pvalue") shows;
    // "" for others.
    std::string GetShownText(const char* name) const;
    // Borrowed; null before Build.
    IQuiControl* GetControl() const { return m_grid.Get(); }
    IQuiControl* GetDropdown(bool horizontal) const { return horizontal ? m_width.Get() : m_height.Get(); }

private:
    RefPtr<IQuiControl> MakeModeDropdown(IQXVGui* gui, const char* name);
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
    RefPtr<IQuiControl> m_idField;
    RefPtr<IQuiControl> m_nameField;
    RefPtr<IQuiControl> m_propertyField;
    RefPtr<IQuiControl> m_valueField;
    std::string m_propertyName;                 // the last committed in "pprop"
    std::vector<RefPtr<IQuiControl>> m_handled; // each has m_handler as a handler
    // "pl" and its class rows' expanders, which it keeps alive while they are bound to it.
    RefPtr<IQuiControl> m_list;
    std::vector<RefPtr<IQuiControl>> m_expanders;
};
