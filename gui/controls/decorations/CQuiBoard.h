#pragma once

#include "QUI/IQuiBoard.h"
#include "gui/layouts/decorations/CLWBoard.h"
#include "gui/toolkit/bases/CQuiBuddy.h"

// The "board" control over a board widget.
class CQuiBoard final : public CQuiBuddy
{
public:
    // The creator "CreateBoard": the first argument (false when absent) is the board-over
    // option.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to an existing board widget (borrowed), which then owns it.
    explicit CQuiBoard(CLWBoard* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiBuddyInner<IQuiBoard>
    {
    public:
        explicit Impl(CQuiBoard* outer) : CQuiBuddyInner(outer), m_owner(outer) {}

        IGPPainterManager* GetPainterManager() override;
        void SetBoardSource(IQXVObject* source) override;
        bool IsBoardOver() override;
        void SetBoardOver(bool over) override;

    private:
        CQuiBoard* m_owner;
    };

    ~CQuiBoard() override = default;

    CLWBoard* Board() { return dynamic_cast<CLWBoard*>(GetWidget()); }

    Impl m_inner{this};
};
