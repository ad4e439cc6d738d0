#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"
#include "gui/widgets/words/CBaseEditor.h"

class IQXVObject;

// An in-place editor with the public control of its widget attached: a reference taken at
// construction and dropped with the editor.
template <typename Engine, typename Caret> class CBaseEditor2 : public CBaseEditor<Engine, Caret>
{
public:
    CBaseEditor2(IGPWidgetImpl* widget, uintptr_t option, bool singleLine, IQXVObject* control)
        : CBaseEditor<Engine, Caret>(widget, option, singleLine), m_control(control)
    {
    }

    IQXVObject* GetControl() const { return m_control.Get(); }
    // The engine's owner query answers the attached object too (a colouring object colours
    // the edited text).
    IQXVObject* GetOwnerControl() override { return m_control.Get(); }

private:
    RefPtr<IQXVObject> m_control;
};
