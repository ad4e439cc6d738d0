#pragma once

#include <cstdint>
#include <string>

#include "QUI/IQuiControlEvent.h"
#include "QUI/IQuiDraggerCallback.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/RefPtr.h"
#include "form_builder/palette/ToolTable.h"

class IBDPropBag;
class IGPBitmap;
class IQXVGui;
class IQuiControl;

// The tool palette: a tool per control kind, in nine collapsible groups, one menu per group and one
// selection across them. A tool dragged out carries its caption, its kind and its icon.
// The palette also answers for a kind name whether it can hold children and its special
// code. Not counted: it lives with the folder tree object. User-interface thread only.
class CFormTools final : public IQuiControlEvent, public CLQObjectImpl<IQuiDraggerCallback>
{
public:
    CFormTools();
    ~CFormTools();
    CFormTools(const CFormTools&) = delete;
    CFormTools& operator=(const CFormTools&) = delete;

    void AddRef() override {}
    int Release() override { return 1; }

    // The toolkit whose resources give the tools' icons, which are read when first asked for.
    void SetGui(IQXVGui* gui) { m_gui = gui; }
    // The palette, made once; borrowed. Choosing a tool raises the selection event with the
    // tool's id at the handler given.
    IQuiControl* BuildPalette(IQXVGui* gui, IQuiControlEvent* treeHandler);
    void RegisterTool(IQXVGui* gui, IQuiControl* menu, int32_t* nextId, const ToolDefinition& tool);

    // The code is the kind's special code (0 for a kind without one); false when the kind
    // holds no children.
    bool GetKindCode(const char* kind, int32_t* code);
    // As GetKindCode, with the tool's caption and icon (borrowed; for a kind no tool makes,
    // those of any other control).
    bool GetToolInfo(const char* kind, int32_t* code, const char** caption, IGPBitmap** icon);

    // Fills the drag of the tool: its caption then its kind as texts, its icon; effects 3.
    void BeginDrag(uint32_t toolId, IBDDragData* data, uint16_t* effects);
    bool CanDrag(uintptr_t, uintptr_t, uintptr_t) { return true; }
    // Kind 1 (over a target) puts the drag cursor in *cursor with a reference, releasing the
    // cursor object held there before (values up to 11 are standard cursor numbers).
    void DragFeedback(uintptr_t argument, uint16_t kind, uintptr_t* cursor);

    // Selects the tool of the id in its group's menu; never handled.
    bool OnClick(int32_t id, QuiEventRecord* record, IBDPropBag* data) override;

    void FillDragData(uint32_t id, IBDDragData* data, uint32_t* allowedEffects) override;
    void OnDropped(uint32_t, uint32_t, uint32_t) override {}
    void OnCancelled(uint32_t, uint32_t, uint32_t) override {}
    bool GetDragImage(IGPWindow* window, IGPBitmap** image, bool* owned) override;
    void OnDragEnded(uint32_t, uint32_t, uint32_t) override {}
    uint8_t GetStyleForPress(const CGPRect*, const CGPPoint*) override { return 6; }
    uint8_t GetSizeTypeAt(const CGPRect*, const CGPPoint*) override { return 4; }
    int32_t GetControlAt(const CGPPoint*, IQuiControl**) override { return 0; }
    int32_t GetControlCount() override { return 0; }
    IQuiControl* GetControl(int32_t) override { return nullptr; }
    uint8_t GetThreshold(uint8_t) override { return 4; }

    // Borrowed; null before BuildPalette.
    IQuiControl* GetMenu(int32_t group) const;
    IQuiControl* GetTaskPanel() const { return m_panel.Get(); }
    IQuiControl* GetPalette() const { return m_palette.Get(); }

private:
    // The pictures every group's header shows, read once for all the groups.
    struct GroupPictures
    {
        RefPtr<IGPBitmap> back;
        RefPtr<IGPBitmap> sub;
        RefPtr<IGPBitmap> plus;
    };
    void AddGroup(IQXVGui* gui, IQuiControl* menu, const char* captionKey, bool expanded,
                  const GroupPictures& pictures);
    // The kinds and captions of every tool, read once.
    void FillTable();
    // The tool's icon, read on first use: most tools are never shown or placed in a session.
    IGPBitmap* ToolIcon(IQXVGui* gui, int32_t index, const ToolDefinition& tool);

    RefPtr<IQuiControl> m_menus[kToolGroupCount];
    RefPtr<IBDPropBag> m_kindMap;  // kind name to kind code
    RefPtr<IBDPropBag> m_indexMap; // kind name to tool index
    RefPtr<IGPBitmap> m_dragCursor;
    RefPtr<IGPBitmap> m_dragImage; // loaded again for every drag
    RefPtr<IQuiControl> m_panel;
    RefPtr<IQuiControl> m_palette;
    IQXVGui* m_gui = nullptr;                  // not owned
    IQuiControlEvent* m_treeHandler = nullptr; // not owned; handles the task panel's events
    std::string m_kinds[kToolTableSize];
    std::string m_captions[kToolTableSize];
    RefPtr<IGPBitmap> m_icons[kToolTableSize];
    bool m_iconRead[kToolTableSize] = {};
    bool m_tableFilled = false;
};
