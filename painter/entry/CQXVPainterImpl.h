/*
 * Declares the object that the exported GetQXVPainterPtr hands out as an IQXVPainter. Callers get
 * drawers, managers, painters and brush drawings from it through virtual calls. A painter is asked
 * for by type name with a number, by style name through the method for its kind, or, for tab page
 * backgrounds, by two numbers. PainterLibrary.cpp makes the object on the first request and
 * deletes it in ReleasePainterLibrary, so a pointer to it must not be used after that call.
 */
#pragma once

#include "QXV/IQXVPainter.h"

// The painter library's factory: see IQXVPainter. Keeps no data.
class CQXVPainterImpl final : public IQXVPainter
{
public:
    CQXVPainterImpl() = default;
    // The owning slot in PainterLibrary.cpp holds this concrete type, so its delete runs this
    // destructor whatever the interface declares about its own.
    ~CQXVPainterImpl() = default;

    IGPDrawer* NewSurfaceDrawer(int32_t width, int32_t height, uint32_t pixel) override;
    void* Reserved(uintptr_t unused) override;
    IGPPainterManager* NewPainterManager(IGPPainterProvider* firstProvider) override;
    IGPPainter* GetPainterByName(const char* typeName, int32_t parameter) override;
    IGPPainter* NewBackgroundPainter(const char* styleName) override;
    IGPPainter* NewBorderPainter(const char* styleName) override;
    IGPPainter* NewStaticPainter(const char* styleName) override;
    IGPPainter* NewEditPainter(const char* styleName) override;
    IGPPainter* NewImagePainter(const char* styleName) override;
    IGPPainter* NewHeaderPainter(const char* styleName) override;
    IGPPainter* NewFlashPainter(const char* styleName) override;
    IGPPainter* NewLinkPainter(const char* styleName) override;
    IGPPainter* NewGridPainter(const char* styleName) override;
    IGPPainter* NewSeparatorPainter(const char* styleName) override;
    IGPPainter* NewDraggerPainter(const char* styleName) override;
    IGPPainter* NewMenuPainter(const char* styleName) override;
    IGPPainter* NewPagePainter(const char* styleName) override;
    IGPPainter* NewCalendarPainter(const char* styleName) override;
    IGPPainter* NewRulerPainter(const char* styleName) override;
    IGPPainter* NewChartPainter(const char* styleName) override;
    IGPPainter* NewExTablePainter(const char* styleName) override;
    IGPPainter* NewGanttPainter(const char* styleName) override;
    IGPPainter* NewWorkflowPainter(const char* styleName) override;
    IGPPainter* NewCompositePainter(const char* styleName) override;
    IGPPainter* NewDropperPainter(const char* styleName) override;
    IGPPainter* NewFormGridPainter(const char* styleName) override;
    IGPPainter* NewTabPageBackgroundPainter(uint32_t kind, uint8_t position) override;
    IGPPainter* NewOutbarBackgroundPainter(const char* styleName) override;
    IGPPainter* NewOutbarSeparatorPainter(const char* styleName) override;
    IGPBrushDrawing* NewBrushDrawingImage(IGPImage* image, uint8_t alpha, uint32_t count) override;
    IGPBrushDrawing* NewBrushDrawingPainter(IGPPainter* painter, uint32_t count) override;
};
