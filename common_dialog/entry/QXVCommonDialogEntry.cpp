#include "QCD/QXVCommonDialogExports.h"
#include "common_dialog/entry/QcdLibrary.h"

#include "common/runtime/LQPlatformHolder.h"

namespace {

IGPResource* (*g_qcdResourceSource)() = nullptr;
IQXVPainter* (*g_qcdPainterSource)() = nullptr;

} // namespace

// A null platform is refused before the hand-over: the hand-over asks the platform for its
// serial cluster first.
extern "C" ICOPlatform* QXVCommonDialogSetPlatform(ICOPlatform* platform)
{
    if (platform != nullptr)
        SetPlatform(platform);
    return GetPlatform();
}

extern "C" ICOPlatform* QXVCommonDialogGetPlatform()
{
    return GetPlatform();
}

// FIXME: the default and custom running panels come with "Colour panel and colour dialog;
// runnable tasks and the running panel"; until then the library keeps no panel to free.
extern "C" void QXVCommonDialogProcessDetach() {}

IGPResource* QcdStringResource()
{
    if (IGPResource* resource = GetGPResource())
        return resource;
    return g_qcdResourceSource != nullptr ? g_qcdResourceSource() : nullptr;
}

void SetQcdResourceSource(IGPResource* (*source)())
{
    g_qcdResourceSource = source;
}

IQXVPainter* QcdPainterFactory()
{
    return g_qcdPainterSource != nullptr ? g_qcdPainterSource() : nullptr;
}

void SetQcdPainterSource(IQXVPainter* (*source)())
{
    g_qcdPainterSource = source;
}
