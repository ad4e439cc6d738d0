#pragma once

#include "QUI/IQuiPaper.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLKLayoutTable;
class CLWBackground;
class CLWBorder;
class CWidgetSeatArrayNode;

// The "paper" control: a border around a background around a 3 x 3 table whose corner
// cells hold one-pixel corner marks and whose outer rows and columns are 24 pixels fixed.
// Its calls by name are the control table's.
class CQuiPaper final : public CQuiControlX
{
public:
    // The creator "CreatePaper"; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to a new paper widget tree.
    explicit CQuiPaper(CLWBorder* border);

    IQuiControl* GetInner() override { return &m_inner; }

    // The (row, column) of a position; false for position 9.
    static bool CellOfPosition(int32_t position, int32_t* row, int32_t* column);
    // The (row, column) of a corner code.
    static void CellOfCorner(int32_t corner, int32_t* row, int32_t* column);

private:
    class CQuiPaperImpl final : public CQuiControlXInner<IQuiPaper>
    {
    public:
        explicit CQuiPaperImpl(CQuiPaper* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        IQuiBorder* GetBorder() override;
        IQuiBackground* GetBackground() override;
        IQuiBorder* GetCorner(int32_t corner) override;
        IQuiControl* GetCellControl(int32_t position) override;
        void SetCellControl(int32_t position, IQuiControl* control) override;
        int32_t GetLeftWidth() override { return m_owner->GetFixed(true, 0); }
        void SetLeftWidth(int32_t width) override { m_owner->SetFixed(true, 0, width); }
        int32_t GetRightWidth() override { return m_owner->GetFixed(true, 2); }
        void SetRightWidth(int32_t width) override { m_owner->SetFixed(true, 2, width); }
        int32_t GetTopHeight() override { return m_owner->GetFixed(false, 0); }
        void SetTopHeight(int32_t height) override { m_owner->SetFixed(false, 0, height); }
        int32_t GetBottomHeight() override { return m_owner->GetFixed(false, 2); }
        void SetBottomHeight(int32_t height) override { m_owner->SetFixed(false, 2, height); }

    private:
        CQuiPaper* m_owner;
    };

    // The outer border's control goes with the paper.
    ~CQuiPaper() override;
    void OnDestroyNow() override;

    // The control of the outer border, which is the paper's own widget: made on the first
    // request and held, not attached, since the widget's public control is the paper.
    IQuiBorder* BorderControl();

    CLWBorder* Border() const;
    CLWBackground* Background() const;
    CLKLayoutTable* Table() const;
    // A column (column true) or row seat of the table.
    CWidgetSeatArrayNode* Line(bool column, int32_t index) const;
    int32_t GetFixed(bool column, int32_t index) const;
    void SetFixed(bool column, int32_t index, int32_t size);

    CQuiPaperImpl m_inner{this};
    CQuiControl* m_borderControl = nullptr; // owned
};
