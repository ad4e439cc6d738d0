#pragma once

#include <cstdint>

#include "QXV/ForwardQXV.h"

// The grid operations a rich table widget offers its public control, in slot order. The
// widget only forwards each to its grid, whose operation gives it its meaning; rows,
// columns and indexes outside the grid are the grid's to refuse. Objects are borrowed for
// the call; slots 12 and 13 write an object the grid keeps (not counted for the caller).
// User-interface thread only.
class IGPTabler
{
public:
    // 0: a grid query with one value.
    virtual int32_t QueryGrid(int32_t value) = 0;
    // 1: a grid operation with two values.
    virtual void OperateGrid(int32_t first, int32_t second) = 0;
    // 2: a grid query by index.
    virtual int32_t QueryGridAt(int32_t index) = 0;
    // 3: a second grid operation with two values.
    virtual void OperateGridPair(int32_t first, int32_t second) = 0;
    // 4: a grid test with three values.
    virtual bool TestGrid(int32_t first, int32_t second, int32_t third) = 0;
    // 5: a colour operation (indexed colour, object, value).
    virtual void OperateColor(int32_t colorIndex, IQXVObject* object, int32_t value) = 0;
    // 6 to 11: operations and a test with an object.
    virtual void OperateWithObject4(int32_t first, IQXVObject* object, int32_t second, int32_t third) = 0;
    virtual void OperateWithObject3(int32_t first, IQXVObject* object, int32_t second) = 0;
    virtual bool TestObject(IQXVObject* object, int32_t value) = 0;
    virtual void OperateOnObject(IQXVObject* object, int32_t value) = 0;
    virtual void OperateOnObject3(IQXVObject* object, int32_t first, int32_t second, int32_t third) = 0;
    virtual void OperateOnObject2(IQXVObject* object, int32_t first, int32_t second) = 0;
    // 12 and 13: queries that fill a value and an object for a context.
    virtual void QueryForContext(uintptr_t context, int32_t* value, IQXVObject** object) = 0;
    virtual void QueryForContext2(uintptr_t context, int32_t* value, IQXVObject** object) = 0;

protected:
    ~IGPTabler() = default;
};
