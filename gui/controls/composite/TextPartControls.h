#pragma once

#include <cstdint>

#include "QUI/ForwardQUI.h"

class CDTMultiEdit;
class IGPWidgetImpl;

// The "static" and "edit" controls other kinds hand out for their text parts: the part's
// own control when it has one, else one made over it (which the part's widget then owns)
// and given the name. Null for a null widget, for a widget of another text engine than the
// library's (a test engine's) and when memory runs out. The caller gets no reference.
IQuiControl* StaticPartControl(IGPWidgetImpl* widget, const char* name);
// mouser: the edit mouse behaviour around the edit widget.
IQuiControl* EditPartControl(IGPWidgetImpl* mouser, const char* name);

// The same for the field's edit (over its mouse behaviour) and label of a field editor;
// null for a field outside it.
IQuiControl* FieldEditControl(CDTMultiEdit* fields, int32_t field, const char* name);
IQuiControl* FieldLabelControl(CDTMultiEdit* fields, int32_t field, const char* name);
