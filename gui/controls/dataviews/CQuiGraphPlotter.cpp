/*
 * Makes a plotter widget inside a focuser and exposes its editing operations as a control. Calls
 * resolve the chain afresh, from the control's widget to the focuser, to the plotter and, for most
 * operations, to the graph core, with null carried through each step. Without a core, the getters
 * that need it answer null, 0 or false and the commands do nothing. Cursor access, loading and
 * saving stop at the plotter widget and do not look for a core here. Since no core pointer is
 * kept, a core given to the widget later is found by the next call.
 */
#include "gui/controls/dataviews/CQuiGraphPlotter.h"

#include <new>

#include "GP/IGPGraphPlotter.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/dataviews/DataViewMakers.h"
#include "gui/layouts/composites/CLQGraphPlotter.h"

IQuiControl* CQuiGraphPlotter::Create(IBDValueList*)
{
    // The local reference keeps the plotter alive while its core and focuser are made, and is
    // dropped on return.
    RefPtr<CLQGraphPlotter> plotter = RefPtr<CLQGraphPlotter>::Adopt(new (std::nothrow) CLQGraphPlotter());
    if (!plotter)
        return nullptr;
    // The core goes in before the control exists, so the first call through the control can
    // already reach it; with no core maker set this does nothing.
    GiveWidgetGraphCore(plotter.Get());
    return AttachNewControl<CQuiGraphPlotter>(new (std::nothrow) CLQFocuser(plotter.Get(), 1));
}

CQuiGraphPlotter::CQuiGraphPlotter(CLQFocuser* widget)
{
    AttachWidget(widget);
}

CLQGraphPlotter* CQuiGraphPlotter::Plotter()
{
    auto* focuser = dynamic_cast<CLQFocuser*>(GetWidget());
    return focuser != nullptr ? dynamic_cast<CLQGraphPlotter*>(focuser->GetInnerWidget()) : nullptr;
}

IGPGraphPlotter* CQuiGraphPlotter::Core()
{
    return GraphPlotterOfWidget(Plotter());
}

IQXVObject* CQuiGraphPlotter::Impl::GetCreationObject()
{
    IGPGraphPlotter* core = m_owner->Core();
    return core != nullptr ? core->GetFactory() : nullptr;
}

void CQuiGraphPlotter::Impl::SetCreationObject(IQXVObject* factory)
{
    if (IGPGraphPlotter* core = m_owner->Core())
        core->SetFactory(factory);
}

IQXVObject* CQuiGraphPlotter::Impl::GetToolObject()
{
    IGPGraphPlotter* core = m_owner->Core();
    return core != nullptr ? core->GetTracker() : nullptr;
}

void CQuiGraphPlotter::Impl::SetToolObject(IQXVObject* tracker)
{
    if (IGPGraphPlotter* core = m_owner->Core())
        core->SetTracker(tracker);
}

IPATCommandHistory* CQuiGraphPlotter::Impl::GetCommandHistory()
{
    IGPGraphPlotter* core = m_owner->Core();
    return core != nullptr ? core->GetCommandHistory() : nullptr;
}

uint8_t CQuiGraphPlotter::Impl::GetGridStep(uint8_t axis)
{
    IGPGraphPlotter* core = m_owner->Core();
    // Without a core the answer is 0, a step SetGridStep never passes on: a request for 0 reaches
    // the core as 1, and one for 8 as 8.
    return core != nullptr ? core->GetGridStep(axis) : 0;
}

void CQuiGraphPlotter::Impl::SetGridStep(uint8_t axis, uint8_t step)
{
    // A grid of step 0 has no places to snap to: 0 stands for 1.
    if (IGPGraphPlotter* core = m_owner->Core())
        core->SetGridStep(axis, step != 0 ? step : 1);
}

void CQuiGraphPlotter::Impl::GetGridBytes(uint8_t* first, uint8_t* second)
{
    // Both values start at 0 so that a missing core still gives defined results, and the core gets
    // two valid addresses even when the caller wants only one value.
    uint8_t values[2] = {0, 0};
    if (IGPGraphPlotter* core = m_owner->Core())
        core->GetArrowSteps(&values[0], &values[1]);
    if (first != nullptr)
        *first = values[0];
    if (second != nullptr)
        *second = values[1];
}

void CQuiGraphPlotter::Impl::SetGridBytes(uint8_t first, uint8_t second)
{
    // Unlike in SetGridStep, a 0 is passed on unchanged.
    if (IGPGraphPlotter* core = m_owner->Core())
        core->SetArrowSteps(first, second);
}

IGPGraphObject* CQuiGraphPlotter::Impl::GetRoot()
{
    IGPGraphPlotter* core = m_owner->Core();
    return core != nullptr ? core->GetRoot() : nullptr;
}

void CQuiGraphPlotter::Impl::AddObject(IGPGraphObject* object, IGPGraphObject* layer)
{
    IGPGraphPlotter* core = m_owner->Core();
    if (core == nullptr)
        return;
    // A null layer means the layer that is active at the time of the call.
    core->AddObject(object, layer != nullptr ? layer : core->GetActiveLayer());
    // The widget is asked to redraw here, the one command in this class that does so itself.
    if (CLQGraphPlotter* plotter = m_owner->Plotter())
        plotter->Redraw(true);
}

void CQuiGraphPlotter::Impl::DeleteObject(IGPGraphObject* object)
{
    if (IGPGraphPlotter* core = m_owner->Core())
        core->DeleteObject(object);
}

void CQuiGraphPlotter::Impl::OffsetObjects(IGPGraphObject* layer, int32_t dx, int32_t dy)
{
    if (IGPGraphPlotter* core = m_owner->Core())
        core->OffsetLayerSelection(layer, dx, dy);
}

void CQuiGraphPlotter::Impl::AlignObjectsToGrid(IGPGraphObject* layer, uint8_t mode)
{
    // The core takes the mode first and the layer second, the reverse of this method.
    if (IGPGraphPlotter* core = m_owner->Core())
        core->AlignLayerToGrid(mode, layer);
}

void CQuiGraphPlotter::Impl::FlipObjects(IGPGraphObject* first, IGPGraphObject* second)
{
    IGPGraphPlotter* core = m_owner->Core();
    // A flip needs two objects, so a call with either one null does nothing.
    if (core != nullptr && first != nullptr && second != nullptr)
        core->FlipPair(first, second);
}

void CQuiGraphPlotter::Impl::OffsetSelection(int32_t dx, int32_t dy)
{
    if (IGPGraphPlotter* core = m_owner->Core())
        core->OffsetSelection(dx, dy);
}

void CQuiGraphPlotter::Impl::AlignSelection(uint8_t horizontal, uint8_t vertical)
{
    if (IGPGraphPlotter* core = m_owner->Core())
        core->AlignSelection(horizontal, vertical);
}

void CQuiGraphPlotter::Impl::AlignSelectionToGrid(uint8_t mode)
{
    if (IGPGraphPlotter* core = m_owner->Core())
        core->AlignSelectionToGrid(mode);
}

void CQuiGraphPlotter::Impl::SameSizeSelection(uint8_t mode)
{
    if (IGPGraphPlotter* core = m_owner->Core())
        core->SameSizeSelection(mode);
}

void CQuiGraphPlotter::Impl::SpaceSelection(int32_t horizontalGap, int32_t verticalGap)
{
    if (IGPGraphPlotter* core = m_owner->Core())
        core->SpaceSelection(horizontalGap, verticalGap);
}

void CQuiGraphPlotter::Impl::SpaceSelection2(uint8_t mode)
{
    if (IGPGraphPlotter* core = m_owner->Core())
        core->SpaceSelectionEvenly(mode);
}

void CQuiGraphPlotter::Impl::FlipSelection()
{
    if (IGPGraphPlotter* core = m_owner->Core())
        core->FlipSelection();
}

void CQuiGraphPlotter::Impl::DeleteSelection()
{
    if (IGPGraphPlotter* core = m_owner->Core())
        core->DeleteSelection();
}

bool CQuiGraphPlotter::Impl::GetSnapOption()
{
    IGPGraphPlotter* core = m_owner->Core();
    // The option is the core's immediate edit flag, which SetSnapOption writes.
    return core != nullptr && core->IsImmediateEdit();
}

void CQuiGraphPlotter::Impl::SetSnapOption(bool on)
{
    if (IGPGraphPlotter* core = m_owner->Core())
        core->SetImmediateEdit(on);
}

void CQuiGraphPlotter::Impl::GetCursor(CGPCursor* cursor)
{
    CLQGraphPlotter* plotter = m_owner->Plotter();
    if (plotter != nullptr && cursor != nullptr)
        plotter->GetCursor(cursor);
}

void CQuiGraphPlotter::Impl::SetCursor(const CGPCursor* cursor)
{
    CLQGraphPlotter* plotter = m_owner->Plotter();
    // The cursor is dereferenced for the widget, so null has to be stopped first.
    if (plotter != nullptr && cursor != nullptr)
        plotter->SetCursor(*cursor);
}

bool CQuiGraphPlotter::Impl::LoadGraph(ICOByteStream* stream, uint32_t flag)
{
    CLQGraphPlotter* plotter = m_owner->Plotter();
    // False covers both a missing plotter and a load the widget reports as failed.
    return plotter != nullptr && plotter->LoadGraph(stream, flag);
}

bool CQuiGraphPlotter::Impl::SaveGraph(ICOByteStream* stream, uint32_t flag)
{
    CLQGraphPlotter* plotter = m_owner->Plotter();
    return plotter != nullptr && plotter->SaveGraph(stream, flag);
}
