#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"

class CGPCursorSupplier;
class IGPPainter;
class IGPPainterComposite;
class IGPWidgetSeat;
class IQXVGui;
class IQuiControl;

// The design surface: rulers over a scrolled, bordered grid background holding a box of the
// form's two seats, caption then body. User-interface thread only.
class CPanelFormPreview final
{
public:
    CPanelFormPreview();
    ~CPanelFormPreview();
    CPanelFormPreview(const CPanelFormPreview&) = delete;
    CPanelFormPreview& operator=(const CPanelFormPreview&) = delete;

    // The surface, made once; borrowed. The out seats (may be null) get the caption and body
    // seats.
    IQuiControl* Build(IQXVGui* gui, IGPWidgetSeat** captionSeat, IGPWidgetSeat** bodySeat);
    void ShowGrid(bool on);
    void ShowRulers(bool on);
    IGPWidgetSeat* GetCaptionSeat();
    IGPWidgetSeat* GetBodySeat();

    bool IsGridShown() const { return m_gridShown; }
    // Null before Build; borrowed.
    CGPCursorSupplier* GetCursorSupplier() const { return m_supplier; }
    // The cursor supply around the selection's dragger; null before Build; borrowed.
    IQuiControl* GetCursorSupply() const { return m_cursorSupply.Get(); }
    IQuiControl* GetControl() const { return m_control.Get(); }
    // "fbk", whose painter draws the grid while it is shown; null before Build.
    IQuiControl* GetBackground() const { return m_background.Get(); }
    IQuiControl* GetRuler(bool horizontal) const
    {
        return horizontal ? m_horzRuler.Get() : m_vertRuler.Get();
    }

private:
    RefPtr<IQuiControl> BuildSurface(IQXVGui* gui);
    RefPtr<IQuiControl> BuildScrolledSurface(IQXVGui* gui);
    void FillCursors();
    void InstallGrid(IQuiControl* background);
    void FreePainters();
    IGPWidgetSeat* FormSeat(int32_t index);

    RefPtr<IQuiControl> m_control;
    RefPtr<IQuiControl> m_formBox;  // "fbox": the caption seat, then the body seat
    RefPtr<IQuiControl> m_rulerRow; // the corner and the horizontal ruler
    RefPtr<IQuiControl> m_horzRuler;
    RefPtr<IQuiControl> m_vertRuler;
    RefPtr<IQuiControl> m_surfaceBorder;
    RefPtr<IQuiControl> m_cursorSupply; // asks the surface's supplier through a sizing adapter
    // "fbk": its painter manager's first provider is the composite while the preview lives,
    // and its own painter (borrowed: its manager owns it) again when the preview goes.
    RefPtr<IQuiControl> m_background;
    IGPPainter* m_backgroundPainter = nullptr;
    // Owned: made by the painter library's factory and deleted with the preview, once the
    // background no longer draws with them (the surface may outlive the preview). The
    // composite draws the background's own painter, then the grid while it is shown; both
    // null without the painter library.
    IGPPainter* m_gridPainter = nullptr;
    IGPPainterComposite* m_composite = nullptr;
    CGPCursorSupplier* m_supplier = nullptr; // one reference, the surface's
    bool m_gridShown = false;
};
