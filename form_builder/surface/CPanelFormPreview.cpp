#include "form_builder/surface/CPanelFormPreview.h"

#include <new>

#include "GP/CLQMadePainter.h"
#include "GP/IGPBrushStyle.h"
#include "GP/IGPPainter.h"
#include "GP/IGPPainterComposite.h"
#include "GP/IGPPainterManager.h"
#include "GP/IGPPainterRuler.h"
#include "QCD/CQcdScrollbar.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiBorder.h"
#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiCursorSupply.h"
#include "QUI/IQuiRuler.h"
#include "QUI/IQuiScrollBar.h"
#include "QUI/IQuiScrollFrame.h"
#include "QXV/IQXVPainter.h"
#include "common/graphics/CGPCursor.h"
#include "form_builder/entry/FormBuilderLibrary.h"
#include "form_builder/kit/FbKit.h"
#include "form_builder/surface/CGPCursorSupplier.h"
#include "form_builder/surface/CGPSizingCursorSupplier.h"

namespace {

constexpr uint32_t kSurfaceColor = 0xffdadada;
constexpr uint32_t kSurfaceBorderColor = 0xff8b8b8b;
constexpr uint32_t kRulerColor = 0xffd28756;
constexpr uint32_t kCornerColor = 0xffeec3a4;
constexpr int32_t kRulerThickness = 24;
// The selection's handles stand this far outside a selected control. The dragger takes the
// pointer only over its own rectangle, so the form keeps this room inside it on every side:
// a control at the form's edge still has every handle under the dragger.
constexpr int8_t kHandleRoom = 7;

// The surface's cursors by the part under the pointer: (0, 0, part) to a standard cursor.
struct PartCursor
{
    uint32_t part;
    uint32_t cursor;
};
constexpr PartCursor kPartCursors[] = {
    {1, 6}, {3, 6}, {2, 7}, {4, 7}, {6, 4}, {9, 4}, {7, 5}, {8, 5}, {10, 0},
};

RefPtr<IQuiControl> Adopt(IQuiControl* control)
{
    return RefPtr<IQuiControl>::Adopt(control);
}

void FillBoth(IGPWidgetSeat* seat)
{
    FbSetHorz(seat, kFbFill);
    FbSetVert(seat, kFbFill);
}

// A ruler whose painter draws ticks, numbers and base line in the surface's ruler colour.
RefPtr<IQuiControl> MakeRuler(IQXVGui* gui, bool horizontal)
{
    RefPtr<IQuiControl> ruler = Adopt(gui->CreateRuler("", horizontal ? 0 : 1));
    auto* control = dynamic_cast<IQuiRuler*>(ruler.Get());
    if (auto* painter = dynamic_cast<IGPPainterRuler*>(control != nullptr ? control->GetPainter() : nullptr))
        painter->SetColor(kRulerColor);
    return ruler;
}

// A border of one plain colour in every state.
RefPtr<IQuiControl> MakePlainBorder(IQXVGui* gui, int16_t edges, uint32_t color)
{
    RefPtr<IGPBrushStyle> style = FbMakeMouseStyle(gui, color, color, color, color);
    return FbMakeBorder(gui, edges, edges, style.Get());
}

} // namespace

CPanelFormPreview::CPanelFormPreview() = default;

CPanelFormPreview::~CPanelFormPreview()
{
    FreePainters();
    if (m_supplier != nullptr)
        m_supplier->Release();
}

// The background goes back to its own painter, with its colour, before the composite
// goes: the surface may still be drawn after the preview is gone, and setting the first
// provider also drops the manager's cached painter.
void CPanelFormPreview::FreePainters()
{
    auto* decoration = dynamic_cast<IQuiBackground*>(m_background.Get());
    IGPPainterManager* manager = decoration != nullptr ? decoration->GetPainterManager() : nullptr;
    if (manager != nullptr && m_composite != nullptr && manager->GetFirstProvider() == m_composite)
        manager->SetFirstProvider(m_backgroundPainter);
    DeleteMadePainter(m_composite);
    m_composite = nullptr;
    DeleteMadePainter(m_gridPainter);
    m_gridPainter = nullptr;
}

void CPanelFormPreview::FillCursors()
{
    for (const PartCursor& entry : kPartCursors) {
        CGPCursor cursor;
        cursor.SetStandard(entry.cursor);
        m_supplier->AddCursor(0, 0, cursor, entry.part);
    }
}

void CPanelFormPreview::InstallGrid(IQuiControl* background)
{
    auto* decoration = dynamic_cast<IQuiBackground*>(background);
    IQXVPainter* factory = FormBuilderPainter();
    if (decoration == nullptr || factory == nullptr || decoration->GetPainterManager() == nullptr)
        return;
    m_gridPainter = factory->NewFormGridPainter("");
    IGPPainter* composite = factory->NewCompositePainter("");
    m_composite = dynamic_cast<IGPPainterComposite*>(composite);
    if (m_composite == nullptr || m_gridPainter == nullptr) {
        DeleteMadePainter(composite);
        m_composite = nullptr;
        DeleteMadePainter(m_gridPainter);
        m_gridPainter = nullptr;
        return;
    }
    m_backgroundPainter = decoration->GetPainter();
    m_composite->AddPainter(m_backgroundPainter);
    // A painter asked as a provider answers itself: the background draws with the list.
    decoration->GetPainterManager()->SetFirstProvider(m_composite);
}

// see the class comment: fbk(selector(cursor supply(dragger(fbox)))) in a border.
RefPtr<IQuiControl> CPanelFormPreview::BuildSurface(IQXVGui* gui)
{
    m_formBox = FbMakeBox(gui, "fbox", 1, 0);
    IQuiControl* formBox = m_formBox.Get();
    FbSetMargins(formBox, kHandleRoom, kHandleRoom, kHandleRoom, kHandleRoom);
    // A box makes a seat only for a control: each seat is made with a stand-in that is
    // taken out at once, leaving the form's two empty seats.
    for (int index = 0; index < 2; ++index) {
        IGPWidgetSeat* seat = FbAddItem(formBox, FbMakeBox(gui, "", 0, 0).Get());
        gui->SetSeatControl(seat, nullptr);
    }
    RefPtr<IQuiControl> dragger = Adopt(gui->CreateDragger("", 5));
    FillBoth(FbWrap(dragger.Get(), formBox));
    RefPtr<IQuiControl> cursors = Adopt(gui->CreateCursorSupply(""));
    FillBoth(FbWrap(cursors.Get(), dragger.Get()));
    m_cursorSupply = cursors;
    m_supplier = new (std::nothrow) CGPCursorSupplier(0);
    if (m_supplier != nullptr) {
        m_supplier->AddRef();
        FillCursors();
        // The selection's dragger asks for its parts' cursors by its own key.
        auto sizing =
            RefPtr<CGPSizingCursorSupplier>::Adopt(new (std::nothrow) CGPSizingCursorSupplier(m_supplier));
        if (auto* supply = dynamic_cast<IQuiCursorSupply*>(cursors.Get()))
            supply->SetCursorSupplier(sizing.Get());
    }
    RefPtr<IQuiControl> selector = Adopt(gui->CreateSelector("", false, true));
    FillBoth(FbWrap(selector.Get(), cursors.Get()));
    RefPtr<IQuiControl> background = FbMakeBackground(gui, kSurfaceColor, 0, 0, 0, 0);
    if (background)
        background->SetName("fbk");
    FillBoth(FbWrap(background.Get(), selector.Get()));
    m_background = background;
    InstallGrid(background.Get());
    ShowGrid(true);
    RefPtr<IQuiControl> border = MakePlainBorder(gui, 1, kSurfaceBorderColor);
    FbSetMargins(border.Get(), 32, 32, 32, 32);
    FillBoth(FbWrap(border.Get(), background.Get()));
    return border;
}

RefPtr<IQuiControl> CPanelFormPreview::BuildScrolledSurface(IQXVGui* gui)
{
    RefPtr<IQuiControl> frame = Adopt(gui->CreateScrollFrame("", 7));
    auto* scroll = dynamic_cast<IQuiScrollFrame*>(frame.Get());
    RefPtr<IQuiControl> surface = BuildSurface(gui);
    if (scroll == nullptr)
        return frame;
    CQcdScrollbar::DecorateHorzScroll(gui, dynamic_cast<IQuiScrollBar*>(scroll->GetHorzScrollBar()), 1);
    CQcdScrollbar::DecorateVertScroll(gui, dynamic_cast<IQuiScrollBar*>(scroll->GetVertScrollBar()), 1);
    gui->SetSeatControl(scroll->GetCornerCell(), FbMakeBackground(gui, kCornerColor, 0, 0, 0, 0).Get());
    scroll->SetControl(surface.Get());
    if (surface) {
        FbSetHorz(surface->GetSeat(), kFbFillBeyondPreferred);
        FbSetVert(surface->GetSeat(), kFbFillBeyondPreferred);
    }
    return frame;
}

// The rulers' 2 x 2 arrangement is built of boxes: the toolkit's table seats a control only
// in a cell that a layout pass has made, and the surface is built before any pass.
IQuiControl* CPanelFormPreview::Build(IQXVGui* gui, IGPWidgetSeat** captionSeat, IGPWidgetSeat** bodySeat)
{
    if (!m_control && gui != nullptr) {
        m_control = FbMakeBox(gui, "", 1, 0);
        m_rulerRow = FbMakeBox(gui, "", 0, 0);
        RefPtr<IQuiControl> corner = FbMakeBox(gui, "", 0, 0);
        FbSetHorz(FbAddItem(m_rulerRow.Get(), corner.Get()), kFbFixed, kRulerThickness);
        m_horzRuler = MakeRuler(gui, true);
        FillBoth(FbAddItem(m_rulerRow.Get(), m_horzRuler.Get()));
        IGPWidgetSeat* rulerRowSeat = FbAddItem(m_control.Get(), m_rulerRow.Get());
        FbSetHorz(rulerRowSeat, kFbFill);
        FbSetVert(rulerRowSeat, kFbFixed, kRulerThickness);
        RefPtr<IQuiControl> surfaceRow = FbMakeBox(gui, "", 0, 0);
        m_vertRuler = MakeRuler(gui, false);
        IGPWidgetSeat* vertSeat = FbAddItem(surfaceRow.Get(), m_vertRuler.Get());
        FbSetHorz(vertSeat, kFbFixed, kRulerThickness);
        FbSetVert(vertSeat, kFbFill);
        m_surfaceBorder = MakePlainBorder(gui, 0, kRulerColor);
        FillBoth(FbWrap(m_surfaceBorder.Get(), BuildScrolledSurface(gui).Get()));
        FillBoth(FbAddItem(surfaceRow.Get(), m_surfaceBorder.Get()));
        FillBoth(FbAddItem(m_control.Get(), surfaceRow.Get()));
        ShowRulers(true);
    }
    if (captionSeat != nullptr)
        *captionSeat = GetCaptionSeat();
    if (bodySeat != nullptr)
        *bodySeat = GetBodySeat();
    return m_control.Get();
}

void CPanelFormPreview::ShowGrid(bool on)
{
    m_gridShown = on;
    if (m_composite == nullptr || m_gridPainter == nullptr)
        return;
    // Removing first keeps the grid listed once however often it is switched on.
    m_composite->RemovePainter(m_gridPainter);
    if (on)
        m_composite->AddPainter(m_gridPainter);
}

void CPanelFormPreview::ShowRulers(bool on)
{
    const uint8_t visibility = on ? 0 : 2;
    FbSetVisibility(m_rulerRow ? m_rulerRow->GetSeat() : nullptr, visibility);
    FbSetVisibility(m_horzRuler ? m_horzRuler->GetSeat() : nullptr, visibility);
    FbSetVisibility(m_vertRuler ? m_vertRuler->GetSeat() : nullptr, visibility);
    if (auto* border = dynamic_cast<IQuiBorder*>(m_surfaceBorder.Get()))
        border->SetEdges(on ? 1 : 0, on ? 1 : 0, 0, 0);
}

IGPWidgetSeat* CPanelFormPreview::FormSeat(int32_t index)
{
    auto* items = dynamic_cast<IQuiBoxBase*>(m_formBox.Get());
    return items != nullptr ? items->GetSeatAt(index) : nullptr;
}

IGPWidgetSeat* CPanelFormPreview::GetCaptionSeat()
{
    return FormSeat(0);
}

IGPWidgetSeat* CPanelFormPreview::GetBodySeat()
{
    return FormSeat(1);
}
