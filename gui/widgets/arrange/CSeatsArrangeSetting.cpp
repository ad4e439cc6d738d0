/*
 * Keeps the shared sizing settings of both axes in records made on the first write. Setters go
 * through MakeAxis and do nothing when it answers null; getters answer a default for a missing
 * record and do not allocate. SetAxisMode handles the modes and the objects they hold, while span
 * code, tag and alignment are bit fields of one flag word. The destructor and Clone keep the
 * reference counts of held objects balanced.
 */
#include "gui/widgets/arrange/CSeatsArrangeSetting.h"

#include <new>

#include "common/values/CLQBitField.h"

CSeatsArrangeSetting::~CSeatsArrangeSetting()
{
    // A record keeps its object as a plain number, so freeing the record alone would leak the
    // reference. The subscriber is null because no seat was registered from here.
    for (std::unique_ptr<SeatAxisSettings>& axis : m_axes) {
        if (axis != nullptr)
            ReleaseAxisObject(*axis, nullptr);
    }
}

void CSeatsArrangeSetting::SetHorzMode(uint8_t mode, int32_t value)
{
    // SetAxisMode stores a mode outside 1 to 15, such as 0 or 16, as 8. Modes 14 and 15 ignore the
    // value and hold no object when set this way.
    if (SeatAxisSettings* axis = MakeAxis(true))
        SetAxisMode(*axis, mode, value, nullptr, 0, nullptr);
}

void CSeatsArrangeSetting::SetVertMode(uint8_t mode, int32_t value)
{
    if (SeatAxisSettings* axis = MakeAxis(false))
        SetAxisMode(*axis, mode, value, nullptr, 0, nullptr);
}

void CSeatsArrangeSetting::SetConsult(bool horizontal, IQXVObject* widget, uint8_t comparison)
{
    // The comparison is capped at 2 and stored plus one, so 0 is kept as 1 and 5 as 3.
    if (SeatAxisSettings* axis = MakeAxis(horizontal))
        SetAxisMode(*axis, kModeConsult, 0, widget, comparison, nullptr);
}

uint8_t CSeatsArrangeSetting::GetMode(bool horizontal) const
{
    const SeatAxisSettings* axis = Axis(horizontal);
    return axis != nullptr ? axis->mode : kModeSize;
}

int32_t CSeatsArrangeSetting::GetValue(bool horizontal) const
{
    const SeatAxisSettings* axis = Axis(horizontal);
    return axis != nullptr ? axis->GetNumber() : 0;
}

uint8_t CSeatsArrangeSetting::GetSpan(bool horizontal) const
{
    // The 1 answers only while the axis has no record; once any setter has made one, even SetTag,
    // its flag bits answer.
    return static_cast<uint8_t>(ReadFlags(horizontal, kAxisAlignCode, 1));
}

void CSeatsArrangeSetting::SetSpan(bool horizontal, uint8_t code)
{
    WriteFlags(horizontal, kAxisAlignCode, code);
}

void CSeatsArrangeSetting::SetSpans(uint8_t horizontal, uint8_t vertical)
{
    SetSpan(true, horizontal);
    SetSpan(false, vertical);
}

uint8_t CSeatsArrangeSetting::GetTag(bool horizontal) const
{
    return static_cast<uint8_t>(ReadFlags(horizontal, kAxisTag, 0));
}

void CSeatsArrangeSetting::SetTag(bool horizontal, uint8_t tag)
{
    WriteFlags(horizontal, kAxisTag, tag);
}

uint8_t CSeatsArrangeSetting::GetAlignment(bool horizontal) const
{
    return static_cast<uint8_t>(ReadFlags(horizontal, kAxisLayoutAlign, 0));
}

void CSeatsArrangeSetting::SetAlignment(bool horizontal, uint8_t alignment)
{
    WriteFlags(horizontal, kAxisLayoutAlign, alignment);
}

CSeatsArrangeSetting* CSeatsArrangeSetting::Clone() const
{
    auto* copy = new (std::nothrow) CSeatsArrangeSetting;
    if (copy == nullptr)
        return nullptr;
    for (int axis = 0; axis < 2; ++axis) {
        if (m_axes[axis] == nullptr)
            continue;
        // This copies the object's address without a reference. ShareAxisObject adds the missing
        // one, or both settings would release the same reference.
        copy->m_axes[axis].reset(new (std::nothrow) SeatAxisSettings(*m_axes[axis]));
        // If memory runs out for a record, the copy is still answered and that axis gives the
        // defaults.
        if (copy->m_axes[axis] != nullptr)
            ShareAxisObject(*copy->m_axes[axis], nullptr);
    }
    return copy;
}

SeatAxisSettings* CSeatsArrangeSetting::MakeAxis(bool horizontal)
{
    std::unique_ptr<SeatAxisSettings>& axis = m_axes[horizontal ? 0 : 1];
    if (axis == nullptr)
        axis.reset(new (std::nothrow) SeatAxisSettings);
    return axis.get();
}

uint16_t CSeatsArrangeSetting::ReadFlags(bool horizontal, uint16_t mask, uint16_t absent) const
{
    const SeatAxisSettings* axis = Axis(horizontal);
    return axis != nullptr ? CLQBitField::Get(axis->flags, mask) : absent;
}

void CSeatsArrangeSetting::WriteFlags(bool horizontal, uint16_t mask, uint8_t value)
{
    if (SeatAxisSettings* axis = MakeAxis(horizontal))
        axis->flags = CLQBitField::Set(axis->flags, mask, value);
}
