#include "gui/toolkit/object/ToolkitObject.h"

IQXVGui* GetQXVGuiPtr()
{
    return nullptr; // FIXME: the toolkit object comes with its own interface, IQXVGui, next.
}
