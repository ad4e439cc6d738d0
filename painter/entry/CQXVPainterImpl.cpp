/*
 * Each operation makes a new object or looks one up, and answers it through its public interface.
 * Painters are first held as CLQMadePainter, the side that owns deletion, and PainterPartOf then
 * turns them into the IGPPainter that callers draw with. Most fixed painter kinds run through
 * NewLibraryPainter, the tab backgrounds through NewTabPainter because their constructors take a
 * position, and GetPainterByName through the default provider. A failed allocation or look-up
 * travels down the same path and comes out as null. No operation here reads or stores a data
 * member of the factory.
 */
#include "painter/entry/CQXVPainterImpl.h"

#include <new>

#include "GP/IGPPainter.h"
#include "gui/graph/chart/CExChartPainterImpl.h"
#include "gui/painting/lookup/CLQDefaultPainterProvider.h"
#include "gui/painting/painters/CLQBackgroundPainterDefault.h"
#include "gui/painting/painters/CLQBorderPainterDefault.h"
#include "gui/painting/painters/CLQCalendarPainterDefault.h"
#include "gui/painting/painters/CLQDraggerPainterDefault.h"
#include "gui/painting/painters/CLQEditPainterDefault.h"
#include "gui/painting/painters/CLQGanttPainterDefault.h"
#include "gui/painting/painters/CLQImagePainterDefault.h"
#include "gui/painting/painters/CLQLinkPainterDefault.h"
#include "gui/painting/painters/CLQPagePainterDefault.h"
#include "gui/painting/painters/CLQRulerPainterDefault.h"
#include "gui/painting/painters/CLQSeparatorPainterDefault.h"
#include "gui/painting/painters/CLQStaticPainterDefault.h"
#include "gui/widgets/painters/CLQMenuPainterDefault.h"
#include "painter/entry/CLQPainterManagerDefault.h"
#include "painter/entry/PainterMakers.h"
#include "painter/painters/CLQBackgroundPainterDefaultChat.h"
#include "painter/painters/CLQBackgroundPainterDefaultOutbar.h"
#include "painter/painters/CLQBackgroundPainterDefaultSheet.h"
#include "painter/painters/CLQBackgroundPainterDefaultTabPages.h"
#include "painter/painters/CLQBackgroundPainterDefaultTool.h"
#include "painter/painters/CLQBrushDrawingImage.h"
#include "painter/painters/CLQBrushDrawingPainter.h"
#include "painter/painters/CLQCompositePainterDefault.h"
#include "painter/painters/CLQDropperPainterDefault.h"
#include "painter/painters/CLQFlashPainterDefault.h"
#include "painter/painters/CLQGridPainterDefault.h"
#include "painter/painters/CLQGridPainterForm.h"
#include "painter/painters/CLQHeaderPainterDefault.h"
#include "painter/painters/CLQSeparatorPainterDefaultOutbar.h"
#include "painter/surface/CGPSurfaceDrawer.h"
#include "painter/workflow/CLQWorkflowPainterDefault.h"

namespace {

// Shared last step of the painter makers. The null test lets a maker pass its result straight in,
// since asking a null pointer for its painter part would be undefined behaviour.
IGPPainter* PainterPartOf(CLQMadePainter* made)
{
    return made != nullptr ? made->GetPainterPart() : nullptr;
}

// Picks the painter class at compile time, so a new kind needs only one more instantiation. The
// class has to be one that MakeLibraryPainter accepts.
template <typename Painter> IGPPainter* NewLibraryPainter()
{
    return PainterPartOf(MakeLibraryPainter<Painter>(0));
}

// For painters whose constructor takes the tab position, which MakeLibraryPainter is not given
// here. The position is handed on unchanged and is not range-checked on the way.
template <typename Painter> IGPPainter* NewTabPainter(uint8_t position)
{
    // The nothrow form gives null instead of throwing when memory runs out, and the conversion to
    // CLQMadePainter keeps that null.
    return PainterPartOf(new (std::nothrow) Painter(position));
}

} // namespace

IGPDrawer* CQXVPainterImpl::NewSurfaceDrawer(int32_t width, int32_t height, uint32_t pixel)
{
    return CGPSurfaceDrawer::Create(width, height, pixel);
}

// The operation has to keep its place even though it does nothing: separately built callers reach
// the later operations by their position in the virtual table.
void* CQXVPainterImpl::Reserved(uintptr_t)
{
    return nullptr;
}

IGPPainterManager* CQXVPainterImpl::NewPainterManager(IGPPainterProvider* firstProvider)
{
    auto* manager = new (std::nothrow) CLQPainterManagerDefault;
    // Without a manager there is nothing to attach the provider to, so a failed allocation falls
    // through to the null answer and the provider is left untouched.
    if (manager != nullptr)
        manager->SetFirstProvider(firstProvider);
    return manager;
}

// The class is chosen at run time by the provider's look-up, and the caller's parameter reaches
// it, whereas NewLibraryPainter passes 0.
IGPPainter* CQXVPainterImpl::GetPainterByName(const char* typeName, int32_t parameter)
{
    return PainterPartOf(GetDefaultPainterProvider()->FindPainter(typeName, "", parameter));
}

// The parameter is unnamed because nothing reads it, but it must stay in the signature to match
// the interface. The same goes for the other style names below.
IGPPainter* CQXVPainterImpl::NewBackgroundPainter(const char*)
{
    return NewLibraryPainter<CLQBackgroundPainterDefault>();
}

IGPPainter* CQXVPainterImpl::NewBorderPainter(const char*)
{
    return NewLibraryPainter<CLQBorderPainterDefault>();
}

IGPPainter* CQXVPainterImpl::NewStaticPainter(const char*)
{
    return NewLibraryPainter<CLQStaticPainterDefault>();
}

IGPPainter* CQXVPainterImpl::NewEditPainter(const char*)
{
    return NewLibraryPainter<CLQEditPainterDefault>();
}

IGPPainter* CQXVPainterImpl::NewImagePainter(const char*)
{
    return NewLibraryPainter<CLQImagePainterDefault>();
}

IGPPainter* CQXVPainterImpl::NewHeaderPainter(const char*)
{
    return NewLibraryPainter<CLQHeaderPainterDefault>();
}

IGPPainter* CQXVPainterImpl::NewFlashPainter(const char*)
{
    return NewLibraryPainter<CLQFlashPainterDefault>();
}

IGPPainter* CQXVPainterImpl::NewLinkPainter(const char*)
{
    return NewLibraryPainter<CLQLinkPainterDefault>();
}

IGPPainter* CQXVPainterImpl::NewGridPainter(const char*)
{
    return NewLibraryPainter<CLQGridPainterDefault>();
}

IGPPainter* CQXVPainterImpl::NewSeparatorPainter(const char*)
{
    return NewLibraryPainter<CLQSeparatorPainterDefault>();
}

IGPPainter* CQXVPainterImpl::NewDraggerPainter(const char*)
{
    return NewLibraryPainter<CLQDraggerPainterDefault>();
}

IGPPainter* CQXVPainterImpl::NewMenuPainter(const char*)
{
    return NewLibraryPainter<CLQMenuPainterDefault>();
}

IGPPainter* CQXVPainterImpl::NewPagePainter(const char*)
{
    return NewLibraryPainter<CLQPagePainterDefault>();
}

IGPPainter* CQXVPainterImpl::NewCalendarPainter(const char*)
{
    return NewLibraryPainter<CLQCalendarPainterDefault>();
}

IGPPainter* CQXVPainterImpl::NewRulerPainter(const char*)
{
    return NewLibraryPainter<CLQRulerPainterDefault>();
}

IGPPainter* CQXVPainterImpl::NewChartPainter(const char*)
{
    return NewLibraryPainter<CExChartPainterImpl>();
}

// Goes through a maker of its own instead of the template, but the result takes the same
// null-tolerant conversion.
IGPPainter* CQXVPainterImpl::NewExTablePainter(const char*)
{
    return PainterPartOf(MakeLibraryExTablePainter(0));
}

IGPPainter* CQXVPainterImpl::NewGanttPainter(const char*)
{
    return NewLibraryPainter<CLQGanttPainterDefault>();
}

IGPPainter* CQXVPainterImpl::NewWorkflowPainter(const char*)
{
    return NewLibraryPainter<CLQWorkflowPainterDefault>();
}

IGPPainter* CQXVPainterImpl::NewCompositePainter(const char*)
{
    return NewLibraryPainter<CLQCompositePainterDefault>();
}

IGPPainter* CQXVPainterImpl::NewDropperPainter(const char*)
{
    return NewLibraryPainter<CLQDropperPainterDefault>();
}

IGPPainter* CQXVPainterImpl::NewFormGridPainter(const char*)
{
    return NewLibraryPainter<CLQGridPainterForm>();
}

// For example, kind 3 with position 1 builds a CLQBackgroundPainterDefaultTool from 1. Kinds 0 and
// 5 reach the default branch, which allocates nothing.
IGPPainter* CQXVPainterImpl::NewTabPageBackgroundPainter(uint32_t kind, uint8_t position)
{
    switch (kind) {
    case 1:
        return NewTabPainter<CLQBackgroundPainterDefaultTabPages>(position);
    case 2:
        return NewTabPainter<CLQBackgroundPainterDefaultSheet>(position);
    case 3:
        return NewTabPainter<CLQBackgroundPainterDefaultTool>(position);
    case 4:
        return NewTabPainter<CLQBackgroundPainterDefaultChat>(position);
    default:
        return nullptr;
    }
}

// Unlike the tab backgrounds, this one takes no position, so the common template serves it.
IGPPainter* CQXVPainterImpl::NewOutbarBackgroundPainter(const char*)
{
    return NewLibraryPainter<CLQBackgroundPainterDefaultOutbar>();
}

IGPPainter* CQXVPainterImpl::NewOutbarSeparatorPainter(const char*)
{
    return NewLibraryPainter<CLQSeparatorPainterDefaultOutbar>();
}

// When the allocation fails the constructor does not run, so the image is not touched. Otherwise
// the caller's count goes to the constructor as it came.
IGPBrushDrawing* CQXVPainterImpl::NewBrushDrawingImage(IGPImage* image, uint8_t alpha, uint32_t count)
{
    return new (std::nothrow) CLQBrushDrawingImage(image, alpha, count);
}

// Answered directly, without PainterPartOf, because a brush drawing is a counted object and not a
// made painter.
IGPBrushDrawing* CQXVPainterImpl::NewBrushDrawingPainter(IGPPainter* painter, uint32_t count)
{
    return new (std::nothrow) CLQBrushDrawingPainter(painter, count);
}
