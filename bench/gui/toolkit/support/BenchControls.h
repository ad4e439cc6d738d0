#pragma once

#include "QUI/IQXVGui.h"
#include "QUI/IQuiControl.h"
#include "common/object/RefPtr.h"
#include "gui/toolkit/object/ToolkitObject.h"

// A control of the kind through the toolkit object, unnamed, with the one reference for the
// benchmark.
inline RefPtr<IQuiControl> MakeBenchControl(const char* kind)
{
    return RefPtr<IQuiControl>::Adopt(GetToolkitObject()->CreateControlByKind(kind, "", nullptr));
}
