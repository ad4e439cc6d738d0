/*
 * Declares a control in two halves: the outer object is attached to the focuser widget and does
 * the lookups, and the nested Impl is the interface callers receive. GetInner hands out Impl,
 * whose methods go back through m_owner to Plotter or Core. Both halves are one allocation, so
 * neither outlives the other.
 */
#pragma once

#include "QUI/IQuiGraphPlotter.h"
#include "gui/layouts/focus/CLQFocuser.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// Forward declarations suffice because the header only uses pointers to these two.
class CLQGraphPlotter;
class IGPGraphPlotter;

// The "graph_plotter" control: a focuser around a plotter widget; its operations forward
// to the widget's graph core.
class CQuiGraphPlotter final : public CQuiControl
{
public:
    // The creator "CreateGraphPlotter"; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    explicit CQuiGraphPlotter(CLQFocuser* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlInner<IQuiGraphPlotter>
    {
    public:
        explicit Impl(CQuiGraphPlotter* outer) : CQuiControlInner(outer), m_owner(outer) {}

        IQXVObject* GetCreationObject() override;
        void SetCreationObject(IQXVObject* factory) override;
        IQXVObject* GetToolObject() override;
        void SetToolObject(IQXVObject* tracker) override;
        IPATCommandHistory* GetCommandHistory() override;
        uint8_t GetGridStep(uint8_t axis) override;
        void SetGridStep(uint8_t axis, uint8_t step) override;
        // Either pointer may be null when that value is not wanted.
        void GetGridBytes(uint8_t* first, uint8_t* second) override;
        void SetGridBytes(uint8_t first, uint8_t second) override;
        IGPGraphObject* GetRoot() override;
        // A null layer stands for the core's active layer.
        void AddObject(IGPGraphObject* object, IGPGraphObject* layer) override;
        void DeleteObject(IGPGraphObject* object) override;
        void OffsetObjects(IGPGraphObject* layer, int32_t dx, int32_t dy) override;
        void AlignObjectsToGrid(IGPGraphObject* layer, uint8_t mode) override;
        void FlipObjects(IGPGraphObject* first, IGPGraphObject* second) override;
        void OffsetSelection(int32_t dx, int32_t dy) override;
        void AlignSelection(uint8_t horizontal, uint8_t vertical) override;
        void AlignSelectionToGrid(uint8_t mode) override;
        void SameSizeSelection(uint8_t mode) override;
        void SpaceSelection(int32_t horizontalGap, int32_t verticalGap) override;
        void SpaceSelection2(uint8_t mode) override;
        void FlipSelection() override;
        void DeleteSelection() override;
        bool GetSnapOption() override;
        void SetSnapOption(bool on) override;
        void GetCursor(CGPCursor* cursor) override;
        void SetCursor(const CGPCursor* cursor) override;
        bool LoadGraph(ICOByteStream* stream, uint32_t flag) override;
        bool SaveGraph(ICOByteStream* stream, uint32_t flag) override;

    private:
        // A plain back pointer: Impl is a member of the object it points to, so a counted
        // reference would keep that object alive for good.
        CQuiGraphPlotter* m_owner;
    };

    // Private, so code outside cannot delete a control through this type or place one on the
    // stack.
    ~CQuiGraphPlotter() override = default;

    // The plotter inside the focuser, and its graph core; null without.
    CLQGraphPlotter* Plotter();
    IGPGraphPlotter* Core();

    Impl m_inner{this};
};
