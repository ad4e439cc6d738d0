#pragma once

class IQXVObject;

// Where a texter hands the objects that stand in its text (widget seats, block owners, a
// paragraph's placer), each borrowed for the call: a host that keeps one adds a reference.
class IExSeatObjectSink
{
public:
    virtual void TakeSeatObject(IQXVObject* object) = 0;

protected:
    ~IExSeatObjectSink() = default;
};
