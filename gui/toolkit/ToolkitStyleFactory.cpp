#include "gui/toolkit/ToolkitStyleFactory.h"

#include "gui/painting/styles/CGPStyleFactory.h"
#include "gui/toolkit/CGPCssParser.h"

IGPStyleFactory* GetToolkitStyleFactory()
{
    // The factory holds nothing, so it may outlive every style and every library.
    static CGPStyleFactory factory(&CGPCssParser::Parse);
    return &factory;
}
