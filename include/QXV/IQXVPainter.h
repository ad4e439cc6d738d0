#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

class IGPDrawer;

// The painter library's factory: painters and drawing objects for the other libraries.
// Not an object: no counting, no calls by name; the library keeps one (GetQXVPainterPtr).
//
// Every object answered is new and belongs to the caller; null when memory runs out.
// Painters and the painter manager are not counted: the caller deletes them. A painter is
// deleted through its made part, `delete dynamic_cast<CLQMadePainter*>(painter)`
// (GP/CLQMadePainter.h), whose virtual destructor frees it in this library, as painter
// managers delete the painters they made; it is first taken out of every painter manager
// and composite that lists it. A painter manager is deleted through its own virtual
// destructor (`delete manager`).
// The drawer and the brush drawings are counted and start with the count stated.
// The style names of the painter operations are not used (callers pass ""); each painter
// is made with its class's defaults, as the registered factory of its name makes it.
// Texts are borrowed for the call. User-interface thread only.
class IQXVPainter
{
public:
    // A software drawing surface of width x height pixels filled with the pixel value,
    // starting at one reference.
    virtual IGPDrawer* NewSurfaceDrawer(int32_t width, int32_t height, uint32_t pixel) = 0;
    // Always null.
    virtual void* Reserved(uintptr_t unused) = 0;
    // A painter manager whose painter type is "null" and whose first provider is the
    // provider (counted; null for none).
    virtual IGPPainterManager* NewPainterManager(IGPPainterProvider* firstProvider) = 0;
    // A new painter of the factory registered under the name in this library's own
    // registry, made for the parameter; null when the name is not registered.
    virtual IGPPainter* GetPainterByName(const char* typeName, int32_t parameter) = 0;
    virtual IGPPainter* NewBackgroundPainter(const char* styleName) = 0;
    virtual IGPPainter* NewBorderPainter(const char* styleName) = 0;
    virtual IGPPainter* NewStaticPainter(const char* styleName) = 0;
    virtual IGPPainter* NewEditPainter(const char* styleName) = 0;
    virtual IGPPainter* NewImagePainter(const char* styleName) = 0;
    virtual IGPPainter* NewHeaderPainter(const char* styleName) = 0;
    virtual IGPPainter* NewFlashPainter(const char* styleName) = 0;
    virtual IGPPainter* NewLinkPainter(const char* styleName) = 0;
    virtual IGPPainter* NewGridPainter(const char* styleName) = 0;
    virtual IGPPainter* NewSeparatorPainter(const char* styleName) = 0;
    virtual IGPPainter* NewDraggerPainter(const char* styleName) = 0;
    virtual IGPPainter* NewMenuPainter(const char* styleName) = 0;
    virtual IGPPainter* NewPagePainter(const char* styleName) = 0;
    virtual IGPPainter* NewCalendarPainter(const char* styleName) = 0;
    virtual IGPPainter* NewRulerPainter(const char* styleName) = 0;
    virtual IGPPainter* NewChartPainter(const char* styleName) = 0;
    // Made with no owner.
    virtual IGPPainter* NewExTablePainter(const char* styleName) = 0;
    virtual IGPPainter* NewGanttPainter(const char* styleName) = 0;
    virtual IGPPainter* NewWorkflowPainter(const char* styleName) = 0;
    virtual IGPPainter* NewCompositePainter(const char* styleName) = 0;
    virtual IGPPainter* NewDropperPainter(const char* styleName) = 0;
    virtual IGPPainter* NewFormGridPainter(const char* styleName) = 0;
    // Kind 1 plain tabs, 2 sheet tabs, 3 tool tabs, 4 chat tabs, each keeping the tab
    // position (0 left, 1 top, 2 right, 3 bottom of the pages); another kind gives null.
    virtual IGPPainter* NewTabPageBackgroundPainter(uint32_t kind, uint8_t position) = 0;
    virtual IGPPainter* NewOutbarBackgroundPainter(const char* styleName) = 0;
    virtual IGPPainter* NewOutbarSeparatorPainter(const char* styleName) = 0;
    // Draws the image (counted while the drawing lives) with the alpha byte.
    virtual IGPBrushDrawing* NewBrushDrawingImage(IGPImage* image, uint8_t alpha, uint32_t count) = 0;
    // Draws the painter, which its owner keeps alive while the drawing lives.
    virtual IGPBrushDrawing* NewBrushDrawingPainter(IGPPainter* painter, uint32_t count) = 0;

protected:
    ~IQXVPainter() = default;
};
