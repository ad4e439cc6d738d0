/*
 * Gives the rest of the library its access to objects made elsewhere: the platform, the resource
 * manager, and the painter, data, serializer and toolkit objects. The platform is kept in the
 * platform holder, while the others come through function pointers that a setter stores and a
 * getter calls anew on each request, so no answer is cached here. The pointers are plain globals
 * without a lock, and a getter whose source is unset answers null, except that the resource getter
 * asks the platform holder first.
 */
#include "QCD/QXVCommonDialogExports.h"
#include "common_dialog/entry/QcdLibrary.h"

#include "common/runtime/LQPlatformHolder.h"
#include "common_dialog/running/RunningPanels.h"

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
    // Answers what the holder has now, so a call with null changes nothing and reads back the
    // platform set before.
    return GetPlatform();
}

extern "C" ICOPlatform* QXVCommonDialogGetPlatform()
{
    return GetPlatform();
}

extern "C" void QXVCommonDialogProcessDetach()
{
    QcdFreeRunningPanels();
}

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

namespace {

IQXVData* (*g_qcdDataSource)() = nullptr;
IQXVSerializer* (*g_qcdSerializerSource)() = nullptr;
IQXVGui* (*g_qcdToolkitSource)() = nullptr;

} // namespace

IQXVData* QcdDataFactory()
{
    return g_qcdDataSource != nullptr ? g_qcdDataSource() : nullptr;
}

void SetQcdDataSource(IQXVData* (*source)())
{
    g_qcdDataSource = source;
}

IQXVSerializer* QcdSerializerFactory()
{
    return g_qcdSerializerSource != nullptr ? g_qcdSerializerSource() : nullptr;
}

void SetQcdSerializerSource(IQXVSerializer* (*source)())
{
    g_qcdSerializerSource = source;
}

IQXVGui* QcdToolkit()
{
    return g_qcdToolkitSource != nullptr ? g_qcdToolkitSource() : nullptr;
}

void SetQcdToolkitSource(IQXVGui* (*source)())
{
    g_qcdToolkitSource = source;
}
