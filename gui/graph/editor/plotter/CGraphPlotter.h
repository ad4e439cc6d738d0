#pragma once

#include <cstdint>
#include <memory>

#include "GP/IGPActionExecuter.h"
#include "GP/IGPGraphPlotter.h"
#include "GP/IGPGraphTracker.h"
#include "PAT/IPATFactory.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "gui/graph/editor/CGraphCommandHistory.h"

class CGraphCreator;
class CGraphMouser;
class CGraphPointer;
class CGraphTexter;
class IGPGraphObject;

// The editing core a graph widget embeds: it owns the graph's root, the tracker, the two
// tools and the command history, turns the widget's mouse and key input into gestures and
// commands, and routes in-place text editing through the process's graph editor. See note
// [graph plotter input] in the .cpp. Starts with one reference, its creator's.
// User-interface thread only.
class CGraphPlotter : public CLQRefCountImpl<CGraphPlotter, CLQObjectImpl<IGPGraphPlotter>>,
                      public IGPActionExecuter
{
public:
    static constexpr uint8_t kDefaultGridStep = 21;
    static constexpr uint8_t kDefaultCtrlMultiplier = 3;
    static constexpr uint8_t kDefaultShiftAddition = 5;
    // The history's bits that belong to the plotter.
    static constexpr uint8_t kModifiedBit = 0x01;
    static constexpr uint8_t kExtentBit = 0x02;

    CGraphPlotter();
    CGraphPlotter(const CGraphPlotter&) = delete;
    CGraphPlotter& operator=(const CGraphPlotter&) = delete;

    bool IsKindOf(const char* kind) override;

    // IGPGraphPlotter
    IGPGraphObject* GetRoot() override;
    void SetRoot(IGPGraphObject* root) override;
    IQXVObject* GetFactory() override { return m_factory.Get(); }
    // An object that is no factory is refused and the factory kept.
    void SetFactory(IQXVObject* factory) override;
    IQXVObject* GetTracker() override { return m_tracker.Get(); }
    // An object that is no tracker is refused and the tracker kept.
    void SetTracker(IQXVObject* tracker) override;
    IGPGraphNotifier* GetNotifier() override { return m_history->GetNotifier(); }
    void SetNotifier(IGPGraphNotifier* notifier) override { m_history->SetNotifier(notifier); }
    uint8_t GetGridStep(uint8_t axis) override;
    void SetGridStep(uint8_t axis, uint8_t step) override;
    void GetArrowSteps(uint8_t* ctrlMultiplier, uint8_t* shiftAddition) override;
    void SetArrowSteps(uint8_t ctrlMultiplier, uint8_t shiftAddition) override;
    bool IsImmediateEdit() override { return m_immediateEdit; }
    void SetImmediateEdit(bool immediate) override { m_immediateEdit = immediate; }
    IPATCommandHistory* GetCommandHistory() override { return m_history.Get(); }
    IGPActionExecuter* GetActionExecuter() override { return this; }
    IGPGraphObject* GetActiveLayer() override;
    void GetDragRect(CMouserTrackInfo* record, CGPRect* rect) override;
    bool SetCursor(CWidgetInputEvent* event, const CGPPoint* origin, const CGPPoint* point,
                   CGPCursor* cursor) override;
    bool IsModified() override { return m_history->TestFlags(kModifiedBit); }
    void SetModified(bool modified) override { m_history->SetFlags(modified, kModifiedBit); }
    void AddObject(IGPGraphObject* object, IGPGraphObject* layer) override;
    void DeleteObject(IGPGraphObject* object) override;
    void OffsetLayerSelection(IGPGraphObject* layer, int32_t dx, int32_t dy) override;
    void AlignLayerToGrid(uint8_t mode, IGPGraphObject* layer) override;
    void FlipPair(IGPGraphObject* first, IGPGraphObject* second) override;
    void OffsetSelection(int32_t dx, int32_t dy) override;
    void AlignSelection(uint8_t horizontal, uint8_t vertical) override;
    void AlignSelectionToGrid(uint8_t mode) override;
    void SameSizeSelection(uint8_t mode) override;
    void SpaceSelection(int32_t horizontalGap, int32_t verticalGap) override;
    void SpaceSelectionEvenly(uint8_t mode) override;
    void FlipSelection() override;
    void DeleteSelection() override;
    void Draw(IGPSurface* surface, const CGPPoint* origin) override;
    void Reset() override;

    // IGPActionExecuter
    IGPActionExecuter* ProvideExecuter(uint32_t, uintptr_t, uintptr_t) override { return this; }
    bool ExecuteAction(uint32_t, uintptr_t, uintptr_t, uintptr_t, int32_t*) override { return false; }
    bool OnPress(IGPSurface* context, CMouserTrackInfo* record) override;
    bool OnDrag(IGPSurface* context, CMouserTrackInfo* record) override;
    bool OnRelease(IGPSurface* context, CMouserTrackInfo* record) override;
    bool OnDoubleClick(IGPSurface* context, CMouserTrackInfo* record) override;
    bool OnKeyDown(uint32_t code, uint32_t flags) override;
    bool OnKeyUp(uint32_t, uint32_t) override { return true; }
    bool OnKey(uint32_t code, uint32_t kind, uint32_t flags, int32_t* handled) override;

    // What the hosting widget overrides for its text caret; nothing here.
    virtual void OnEditingChanged(bool) {}
    virtual void InvalidateTextRect(IGPSurface*, const CGPRect*) {}
    virtual void OnTextCaret(int32_t, int32_t) {}

    // When the extent bit is set: the graph's extent from (0, 0) plus two pixels, the bit
    // cleared, true. Else false and nothing written.
    bool GetContentSize(int32_t* width, int32_t* height);
    // Whether the extent bit is set: GetContentSize would answer.
    bool IsExtentChanged() const { return m_history->TestFlags(kExtentBit); }
    // Typed text for the edited text; false when nothing is edited.
    bool OnText(const char* text);
    // Focus for the edited text, when there is one.
    void OnFocus(IQXVObject* object, bool focused);

    // The tool in use; null before the first gesture.
    CGraphMouser* GetCurrentTool() const { return m_currentTool; }
    // The object whose text is edited by this plotter; null when none.
    IGPGraphObject* GetEditedObject() const;

protected:
    virtual ~CGraphPlotter();

private:
    friend CLQRefCountImpl;

    CGraphMouser* ChooseTool();
    CGraphMouser* ToolInUse();
    CGraphCreator* Creator();
    CGraphTexter* EditedText() const;
    // The edit rectangle moved by the origin holds the point (right and bottom outside).
    bool IsInEditRect(const CGPPoint& origin, const CGPPoint& point) const;
    bool IsInEditRect(const CMouserTrackInfo* record) const;
    void StartEditing(IGPGraphObject* object, IGPSurface* context);
    // Hands a command to the history and marks the graph modified and its extent changed,
    // also when the history refused the command.
    void RunCommand(IPATCommand* command);
    bool MoveSelectionByKey(uint32_t code, uint32_t flags);

    CLQRefCount m_count{1};
    bool m_immediateEdit = false;
    // Horizontal grid step, vertical grid step, Ctrl multiplier, Shift addition.
    uint8_t m_options[4] = {kDefaultGridStep, kDefaultGridStep, kDefaultCtrlMultiplier,
                            kDefaultShiftAddition};
    CGraphMouser* m_currentTool = nullptr; // one of the two tools below, or null
    std::unique_ptr<CGraphCreator> m_creator;
    std::unique_ptr<CGraphPointer> m_pointer;
    RefPtr<IGPGraphObject> m_root;
    RefPtr<IPATFactory> m_factory;
    RefPtr<IGPGraphTracker> m_tracker;
    RefPtr<CGraphCommandHistory> m_history;
};
