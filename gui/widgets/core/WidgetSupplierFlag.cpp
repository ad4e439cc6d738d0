/*
 * Holds one bool, not a nesting count, so the last value set wins.
 */
#include "gui/widgets/core/WidgetSupplierFlag.h"

namespace {

bool s_supplierBeingAsked = false;

} // namespace

bool IsSupplierBeingAsked()
{
    return s_supplierBeingAsked;
}

void SetSupplierBeingAsked(bool asked)
{
    s_supplierBeingAsked = asked;
}
