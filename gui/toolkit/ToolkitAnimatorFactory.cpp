#include "gui/toolkit/ToolkitAnimatorFactory.h"

#include "gui/painting/animators/CGPAnimatorFactory.h"

IGPAnimatorFactory* GetToolkitAnimatorFactory()
{
    // The factory holds nothing, so it may outlive every animator and every library.
    static CGPAnimatorFactory factory;
    return &factory;
}
