#pragma once

#include <cstdint>

#include "EV/ForwardEV.h"
#include "QXV/IQXVObject.h"

// A state table: rows of states by columns of input values. Each cell holds the next row
// (negative: no transition), eight bytes of action data, an action object (one reference
// per cell) and a 64-bit user value. Rows and columns outside the table, negative ones
// included, hold no transition: reads answer -1 and writes change nothing. Counted: the
// creator owns one reference and every driver holds one. Used on one thread at a time.
class IEVStateTable : public IQXVObject
{
public:
    // Stores every field of the cell; actionData (may be null: zeros) is copied, the action
    // object (may be null) gains a reference and the cell's earlier one is released.
    virtual void SetCell(int32_t row, int32_t column, int16_t next, const EVActionData* actionData,
                         IEVTransAction* action, uint32_t valueLow, uint32_t valueHigh) = 0;
    // SetCell, without action data, on every cell of the row whose next row is negative.
    virtual void FillRow(int32_t row, int16_t next, IEVTransAction* action, uint32_t valueLow,
                         uint32_t valueHigh) = 0;
    // A new driver on row 1, owned by the caller (IEVStateDriver::Release); it holds a
    // reference to the table and to defaultAction (may be null). Null when memory runs out.
    virtual IEVStateDriver* CreateDriver(IEVTransAction* defaultAction) = 0;
    // The cell's next row, -1 outside the table. Each out-parameter may be null; the cell's
    // action data and value are copied out and its action object is answered borrowed
    // (zeros and null outside the table).
    virtual int16_t GetCell(int32_t row, int32_t column, EVActionData* outActionData,
                            IEVTransAction** outAction, uint64_t* outValue) = 0;
    // Releases and clears the action object of every cell.
    virtual void ClearActions() = 0;

protected:
    virtual ~IEVStateTable() = default;
};
