#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiContent.h"

struct GPDragRecord;

// The content controller of one window: the window's notifications arrive here and become
// input for the window's widget tree. Arguments are borrowed for the call; user-interface
// thread only. The order of the operations is part of the contract between separately built
// libraries.
class IQuiActivity : public IQuiContent
{
public:
    virtual void OnPaint(IGPWindow* window, IGPSurface* surface, const CGPRect* windowRect,
                         const CGPRect* arrangeRect) = 0;
    // The platform's buttons: 1 left, 2 middle, 3 right.
    virtual bool OnMouseDown(IGPWindow* window, const CGPPoint* point, uint8_t button) = 0;
    virtual bool OnMouseUp(IGPWindow* window, const CGPPoint* point, uint8_t button) = 0;
    virtual bool OnMouseDoubleClick(IGPWindow* window, const CGPPoint* point, uint8_t button) = 0;
    virtual bool OnMouseEnter(IGPWindow* window, const CGPPoint* point) = 0;
    virtual bool OnMouseMove(IGPWindow* window, const CGPPoint* point) = 0;
    virtual bool OnMouseLeave(IGPWindow* window, const CGPPoint* point) = 0;
    virtual bool OnMouseWheel(IGPWindow* window, const CGPPoint* point, int32_t delta) = 0;
    virtual bool OnDragDrop(IGPWindow* window, const CGPPoint* point, const GPDragRecord* drag) = 0;
    virtual bool OnKey(IGPWindow* window, uint32_t code, uint32_t modifiers, uint32_t state) = 0;
    virtual bool OnText(IGPWindow* window, const char* text) = 0;
    virtual void OnActivation(IGPWindow* window, bool active) = 0;
    virtual void Finish() = 0;

protected:
    ~IQuiActivity() = default;
};
