/*
 * Makes a cursor-supply control whose widget knows only suppliers. A plain cursor is therefore
 * wrapped in a CHeldCursorSupplier on the way in and unwrapped on the way out, while a supplier
 * passes through unchanged. Both ways share the widget's one supplier, so the later call replaces
 * the earlier.
 */
#include "gui/controls/decorations/CQuiCursorSupply.h"

#include <new>

#include "common/object/RefPtr.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/decorations/CHeldCursorSupplier.h"

IQuiControl* CQuiCursorSupply::Create(IBDValueList*)
{
    return AttachNewControl<CQuiCursorSupply>(new (std::nothrow) CLQCursorSupply(1));
}

CQuiCursorSupply::CQuiCursorSupply(CLQCursorSupply* widget)
{
    AttachWidget(widget);
}

const CGPCursor* CQuiCursorSupply::Impl::GetCursor()
{
    CLQCursorSupply* supply = m_owner->Supply();
    // A supplier of another class, set through SetCursorSupplier, fails this cast: GetCursor then
    // answers null although GetCursorSupplier does not.
    auto* held = supply != nullptr ? dynamic_cast<CHeldCursorSupplier*>(supply->GetCursor()) : nullptr;
    return held != nullptr ? &held->GetCursor() : nullptr;
}

void CQuiCursorSupply::Impl::SetCursor(const CGPCursor* cursor)
{
    CLQCursorSupply* supply = m_owner->Supply();
    if (supply == nullptr)
        return;
    if (cursor == nullptr) {
        supply->SetCursor(nullptr);
        return;
    }
    auto held = RefPtr<CHeldCursorSupplier>::Adopt(new (std::nothrow) CHeldCursorSupplier(*cursor));
    // When memory runs out the former supplier stays in place.
    if (held)
        supply->SetCursor(held.Get());
}

void CQuiCursorSupply::Impl::SetCursorSupplier(IGPCursorSupplier* supplier)
{
    if (CLQCursorSupply* supply = m_owner->Supply())
        supply->SetCursor(supplier);
}

IGPCursorSupplier* CQuiCursorSupply::Impl::GetCursorSupplier()
{
    CLQCursorSupply* supply = m_owner->Supply();
    return supply != nullptr ? supply->GetCursor() : nullptr;
}
