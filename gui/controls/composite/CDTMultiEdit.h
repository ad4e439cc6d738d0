#pragma once

#include <cstdint>

#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/composites/DateTimeTexts.h"

class CLQFocuser;

// The row of short edit fields of the date and time controls, a label after each: child
// 2i is field i's chain (a focuser around an edit mouser around the edit), child 2i + 1
// its label. It only builds and exposes the fields; the owning control formats, parses
// and steps them. Field numbers outside 0 .. count - 1 are outside the getters' contract
// (they answer null). User-interface thread only.
class CDTMultiEdit : public CLKLayoutBox
{
public:
    // labels: count label widgets (borrowed; the box references them); a null entry leaves
    // that label's seat empty. A field whose chain cannot be made leaves an empty seat.
    CDTMultiEdit(const DateTimeTexts& texts, int32_t count, IGPWidgetImpl* const* labels,
                 uint32_t initialCount);

    int32_t GetFieldCount() const { return m_count; }
    // Borrowed.
    IGPWidgetImpl* GetFieldEdit(int32_t field);
    IGPWidgetImpl* GetFieldMouser(int32_t field);
    IGPWidgetImpl* GetFieldLabel(int32_t field);
    CLQFocuser* GetFieldFocuser(int32_t field);
    // The first field whose focuser holds the focus; the last field when none does.
    int32_t GetFocusedField();
    // The edit of that field (borrowed; null when its chain is missing), its number in
    // *field.
    IGPWidgetImpl* GetFocusedEdit(int32_t* field);

protected:
    ~CDTMultiEdit() override = default;

private:
    int32_t m_count;
};
