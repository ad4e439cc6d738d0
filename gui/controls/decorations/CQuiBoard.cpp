/*
 * Makes a board control and passes its public calls on to the board widget below. The widget is
 * looked up by a cast on each call, so without a board widget the setters do nothing and the
 * getters answer null or false.
 */
#include "gui/controls/decorations/CQuiBoard.h"

#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/painting/lookup/CLQPainterManager.h"

IQuiControl* CQuiBoard::Create(IBDValueList* arguments)
{
    // The nothrow new gives null when memory runs out, and that null goes straight into
    // AttachNewControl.
    return AttachNewControl<CQuiBoard>(new (std::nothrow)
                                           CLWBoard(CreatorBoolArgument(arguments, 0), nullptr, 1));
}

CQuiBoard::CQuiBoard(CLWBoard* widget)
{
    AttachWidget(widget);
}

IGPPainterManager* CQuiBoard::Impl::GetPainterManager()
{
    CLWBoard* board = m_owner->Board();
    return board != nullptr ? board->GetPainterManager() : nullptr;
}

void CQuiBoard::Impl::SetBoardSource(IQXVObject* source)
{
    if (CLWBoard* board = m_owner->Board())
        board->SetSource(source);
}

bool CQuiBoard::Impl::IsBoardOver()
{
    CLWBoard* board = m_owner->Board();
    return board != nullptr && board->IsOver();
}

void CQuiBoard::Impl::SetBoardOver(bool over)
{
    if (CLWBoard* board = m_owner->Board())
        board->SetOver(over);
}
