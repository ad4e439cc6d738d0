#include "gui/toolkit/ToolkitStyleFactory.h"

#include "gui/painting/styles/CGPStyleFactory.h"

IGPStyleFactory* GetToolkitStyleFactory()
{
    // The factory holds nothing, so it may outlive every style and every library.
    static CGPStyleFactory factory;
    return &factory;
}
