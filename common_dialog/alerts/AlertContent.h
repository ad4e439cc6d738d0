#pragma once

#include "common/object/RefPtr.h"

class IQXVGui;
class IQuiControl;

// An alert's content: a column of the title and the text; with extras (even a null array)
// a column of that, at most 640 wide, over a row of the extra controls of the
// null-terminated array.
RefPtr<IQuiControl> QcdMakeAlertContent(IQXVGui* gui, const char* title, const char* text, bool withExtras,
                                        IQuiControl** extras);
