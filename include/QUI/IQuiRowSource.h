#pragma once

#include <cstdint>

class IQuiList;

// An application's maker of a list's row controls: a list given one (IQuiList::SetRowSource)
// asks it, as it draws, for the rows about to be drawn, so that rows no one sees need no
// controls. Not counted: the application keeps it alive while it is set and sets null before
// it goes. User-interface thread only. The order of the operations is part of the contract
// between separately built libraries.
class IQuiRowSource
{
public:
    // The rows first .. end - 1 meet the part of the list being drawn; the source may give
    // them their controls (IQuiListBase::SetRowControl, IQuiList::SetCellControl). Answers
    // true when it gave any: the list then arranges its rows before drawing them. The list
    // is borrowed for the call.
    virtual bool OnRowsInView(IQuiList* list, int32_t first, int32_t end) = 0;

protected:
    ~IQuiRowSource() = default;
};
