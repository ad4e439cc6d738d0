/*
 * Opens and closes a popup through whatever popupper the virtual GetPopupper hands out. OpenPopup
 * takes the popupper and its place from one call, lets AcceptPopup refuse it, then starts it.
 * Nothing is remembered between calls: the closing methods ask GetPopupper afresh.
 */
#include "gui/layouts/popups/CLQWidgetPopup.h"

#include "GP/IGPPopupper.h"
#include "common/graphics/CGPPoint.h"

CLQWidgetPopup::CLQWidgetPopup(IGPWidgetImpl* inner, uint32_t initialCount, uint8_t mouseOptions)
    : CLQMouser(inner, initialCount, mouseOptions)
{
}

IGPPopupper* CLQWidgetPopup::GetPopupper(IGPWindow**, CGPRect*, WindowWidgetContext**)
{
    return nullptr;
}

bool CLQWidgetPopup::AcceptPopup(IGPPopupper*, IGPWindow*, WindowWidgetContext*)
{
    return true;
}

bool CLQWidgetPopup::OpenPopup(IGPPopupper** opened)
{
    if (opened != nullptr)
        *opened = nullptr;
    // Keeps this widget alive to the end, as the virtual calls and Start may lead to its release.
    RefPtr<IGPWidgetImpl> protector(this);
    IGPWindow* window = nullptr;
    CGPRect rect;
    WindowWidgetContext* context = nullptr;
    // Held across the calls out: showing a popup may make its service let this one go.
    RefPtr<IGPPopupper> popupper(GetPopupper(&window, &rect, &context));
    if (!popupper || !AcceptPopup(popupper.Get(), window, context))
        return false;
    popupper->Start(window, &rect);
    if (opened != nullptr)
        *opened = popupper.Get();
    return true;
}

bool CLQWidgetPopup::ClosePopup()
{
    RefPtr<IGPPopupper> popupper(GetPopupper(nullptr, nullptr, nullptr));
    if (!popupper)
        return false;
    popupper->Close(0);
    return true;
}

bool CLQWidgetPopup::ClosePopupUnless(const CGPPoint* screenPoint)
{
    RefPtr<IGPPopupper> popupper(GetPopupper(nullptr, nullptr, nullptr));
    if (popupper && screenPoint != nullptr && popupper->Contains(*screenPoint))
        return false;
    // Also reached when there is no popupper; ClosePopup then answers false.
    return ClosePopup();
}
