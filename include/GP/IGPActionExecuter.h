#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

struct CMouserTrackInfo;
class IGPActionExecuter;

// What hands out the executer of a hosting widget's input.
class IGPActionExecuterProvider
{
public:
    // The executer for the input named by the three values; borrowed from the provider.
    virtual IGPActionExecuter* ProvideExecuter(uint32_t kind, uintptr_t first, uintptr_t second) = 0;

protected:
    ~IGPActionExecuterProvider() = default;
};

// The input side of an editing core: a hosting widget feeds it presses, drags, releases,
// double clicks and keys. The context is the surface the widget draws on (null when it has
// none); the record is the widget's drag record, its points in window coordinates and its
// seat origin the graph's place. Records and surfaces are borrowed for the call. Answers
// are true when the input was taken. The slot order is part of the contract between
// separately built libraries. User-interface thread only.
class IGPActionExecuter : public IGPActionExecuterProvider
{
public:
    // Runs a named action; no action is known here, so false.
    virtual bool ExecuteAction(uint32_t action, uintptr_t first, uintptr_t second, uintptr_t third,
                               int32_t* result) = 0;
    virtual bool OnPress(IGPSurface* context, CMouserTrackInfo* record) = 0;
    virtual bool OnDrag(IGPSurface* context, CMouserTrackInfo* record) = 0;
    virtual bool OnRelease(IGPSurface* context, CMouserTrackInfo* record) = 0;
    virtual bool OnDoubleClick(IGPSurface* context, CMouserTrackInfo* record) = 0;
    // Key codes: a key-down is the virtual key ORed with 0x7f000000; flags 0x20 Shift,
    // 0x40 Ctrl.
    virtual bool OnKeyDown(uint32_t code, uint32_t flags) = 0;
    virtual bool OnKeyUp(uint32_t code, uint32_t flags) = 0;
    // kind 1 key down, 2 key up; handled becomes 1 when the answer is true.
    virtual bool OnKey(uint32_t code, uint32_t kind, uint32_t flags, int32_t* handled) = 0;

protected:
    ~IGPActionExecuter() = default;
};
