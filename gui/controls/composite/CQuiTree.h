#pragma once

#include "QUI/IQuiChoosers.h"
#include "QUI/IQuiTree.h"
#include "common/object/RefPtr.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLKLayoutTree;
class CWidgetSeatTreeNode;

// The "tree" control over a tree layout: items are the layout's node seats. The selection
// chooser is made on demand and held by the control.
class CQuiTree final : public CQuiControlX
{
public:
    // The creator "CreateTree"; the argument list is not read.
    static IQuiControl* Create(IBDValueList* arguments);

    explicit CQuiTree(CLKLayoutTree* widget);

    IQuiControl* GetInner() override { return &m_inner; }

    // Every child seat goes, which asks for arrangement.
    void OnClearItems() override;

private:
    class CQuiTreeImpl final : public CQuiControlXInner<IQuiTree>
    {
    public:
        explicit CQuiTreeImpl(CQuiTree* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        IGPLayouterTree* GetLayouter() override;
        void SetLayouter(IGPLayouterTree* layouter) override;
        IGPPainterTree* GetTreePainter() override;
        IGPPainterManager* GetPainterManager() override;
        CQuiSelectionChooser* GetSelectionChooser() override;
        void SetSelectionChooser(CQuiSelectionChooser* chooser) override;
        IGPWidgetSeat* AddItem(IQuiControl* content, IGPWidgetSeat* parent, bool userValue) override;
        IGPWidgetSeat* InsertItem(IGPWidgetSeat* reference, IQuiControl* content, IGPWidgetSeat* parent,
                                  bool userValue) override;
        void RemoveItem(IGPWidgetSeat* item) override;
        IGPWidgetSeat* GetFirstItem() override;
        IQuiControl* GetItemControl(IGPWidgetSeat* item) override;
        void SetItemControl(IGPWidgetSeat* item, IQuiControl* control) override;
        IGPWidgetSeat* GetTopItem() override;
        void SetTopItem(IGPWidgetSeat* item) override;
        void SetTopItemToParent(IGPWidgetSeat* item) override;
        uint8_t GetGap() override;
        void SetGap(uint8_t gap) override;
        uint8_t GetIndent() override;
        void SetIndent(uint8_t indent) override;
        uint8_t GetItemGap(IGPWidgetSeat* item) override;
        void SetItemGap(IGPWidgetSeat* item, uint8_t gap) override;
        uint8_t GetChildGap(IGPWidgetSeat* item) override;
        void SetChildGap(IGPWidgetSeat* item, uint8_t gap) override;
        uint8_t GetItemIndent(IGPWidgetSeat* item) override;
        void SetItemIndent(IGPWidgetSeat* item, uint8_t indent) override;
        uint8_t GetDirection() override;
        void SetDirection(uint8_t direction) override;
        bool GetColumnMode(uint8_t* alignment) override;
        void SetColumnMode(bool on, uint8_t alignment) override;
        bool IsItemExpanded(IGPWidgetSeat* item) override;
        void SetItemExpanded(IGPWidgetSeat* item, bool expanded) override;
        bool GetUnclipped() override;
        void SetUnclipped(bool unclipped) override;
        bool IsTopLevelItem(IGPWidgetSeat* item) override;
        bool IsLeafItem(IGPWidgetSeat* item) override;
        int32_t GetChildCount(IGPWidgetSeat* item) override;
        void FreeUserPtrs(QuiUserValueFunction function) override;

    private:
        CQuiTree* m_owner;
    };

    ~CQuiTree() override;

    void OnDestroyNow() override;

    CLKLayoutTree* Tree() const;
    // The node seat behind an item handle; null for null or a seat of no tree. A node of
    // another tree is the caller's error.
    CWidgetSeatTreeNode* NodeOf(IGPWidgetSeat* item) const;

    RefPtr<CQuiSelectionChooser> m_chooser;
    CQuiTreeImpl m_inner{this};
};
