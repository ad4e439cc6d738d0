/*
 * Keeps the designer's process-wide state in plain globals: function pointers that lead to outside
 * libraries, and the two objects it owns. The getters call a source each time and keep no result,
 * so a source set later takes effect at the next call. DetachFormBuilder ends the owned objects at
 * unload.
 */
#include "form_builder/entry/FormBuilderLibrary.h"

#include <new>

#include "common/runtime/LQPlatformHolder.h"
#include "form_builder/entry/CQXVFormBuilderPlugin.h"
#include "form_builder/store/CFormStore.h"
#include "form_builder/window/CMainWindow.h"

namespace {

IGPResource* (*g_formBuilderResourceSource)() = nullptr;
void (*g_formBuilderResourceRelease)() = nullptr;
IQXVData* (*g_formBuilderDataSource)() = nullptr;
IQXVPainter* (*g_formBuilderPainterSource)() = nullptr;
CQXVFormBuilderPlugin* g_formBuilderPlugin = nullptr; // owned; deleted at unload
CMainWindow* g_formBuilderMainWindow = nullptr;       // owned; deleted at unload

} // namespace

IGPResource* FormBuilderResource()
{
    // The holder's manager wins; the source is called just when the holder has none.
    if (IGPResource* resource = GetGPResource())
        return resource;
    return g_formBuilderResourceSource != nullptr ? g_formBuilderResourceSource() : nullptr;
}

void SetFormBuilderResourceSource(IGPResource* (*source)())
{
    g_formBuilderResourceSource = source;
}

void FreeFormBuilderResource()
{
    if (g_formBuilderResourceRelease != nullptr)
        g_formBuilderResourceRelease();
}

void SetFormBuilderResourceRelease(void (*release)())
{
    g_formBuilderResourceRelease = release;
}

IQXVData* FormBuilderData()
{
    return g_formBuilderDataSource != nullptr ? g_formBuilderDataSource() : nullptr;
}

void SetFormBuilderDataSource(IQXVData* (*source)())
{
    g_formBuilderDataSource = source;
}

IQXVPainter* FormBuilderPainter()
{
    return g_formBuilderPainterSource != nullptr ? g_formBuilderPainterSource() : nullptr;
}

void SetFormBuilderPainterSource(IQXVPainter* (*source)())
{
    g_formBuilderPainterSource = source;
}

CQXVFormBuilderPlugin* GetFormBuilderPlugin()
{
    // A failed allocation leaves the pointer null, so the next call tries again. A call after
    // DetachFormBuilder would likewise make a new plug-in.
    if (g_formBuilderPlugin == nullptr)
        g_formBuilderPlugin = new (std::nothrow) CQXVFormBuilderPlugin();
    return g_formBuilderPlugin;
}

CMainWindow* GetMainWindow()
{
    return g_formBuilderMainWindow;
}

void SetMainWindow(CMainWindow* window)
{
    g_formBuilderMainWindow = window;
}

void DetachFormBuilder()
{
    delete g_formBuilderPlugin;
    g_formBuilderPlugin = nullptr;
    // The global is cleared before the delete, so code that runs during the window's destruction
    // and asks GetMainWindow gets null, not a half-destroyed window.
    if (CMainWindow* window = g_formBuilderMainWindow) {
        g_formBuilderMainWindow = nullptr;
        delete window;
    }
    CloseFormStore();
}
