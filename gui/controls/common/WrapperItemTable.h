#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "QUI/ForwardQUI.h"
#include "QUI/IQuiConfiger.h"
#include "common/object/RefPtr.h"

class CQuiControl;

// The table of a wrapping kind whose one name of its own is "AddItem": exactly one object
// argument, which becomes the wrapped control (IQuiControlY::SetControl); 1 for another
// count, 2 for a value that is no object or an object that is no control. The kind's
// configer is taken from the kind registry at the first call by name; other names go on
// to the shared control table.
class CWrapperItemTable
{
public:
    // kind: the registered kind name, a literal that outlives the table.
    explicit CWrapperItemTable(const char* kind) : m_kind(kind) {}

    int CallMethod(CQuiControl* control, const char* name, IBDValueList* arguments, IBDValue* result,
                   uintptr_t extra);

private:
    const char* m_kind;
    RefPtr<IQuiConfiger> m_table;
};
