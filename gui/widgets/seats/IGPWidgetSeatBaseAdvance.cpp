/*
 * Reads and writes the less common per-axis settings of a seat and links the seat to other
 * objects. Most values are bit fields packed into one SeatAxisRecord per axis, with index 0 for
 * horizontal and 1 for vertical. Readers look the record up and fall back to a default when there
 * is none, while most writers go through EnsureAxisRecord and drop the value if that yields null.
 * The tag and the align override can also come from a shared CSeatsArrangeSetting. Relations are
 * not kept in the seat but in an object reached through the widget registry.
 */
#include "gui/widgets/seats/IGPWidgetSeatBase.h"

#include <algorithm>

#include "common/values/CLQBitField.h"
#include "gui/widgets/arrange/CSeatArrangeInfo.h"
#include "gui/widgets/arrange/CSeatsArrangeSetting.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/registry/CWidgetSeatRelation.h"

// The seat's second interface: the rarer settings of its axis records and option bits,
// and its relations.

namespace {

// Yields null when there is no registry, so callers must test the result even when they pass
// create as true.
CWidgetSeatRelation* SeatRelations(bool create)
{
    CWidgetRegistry* registry = GetWidgetRegistry();
    return registry != nullptr ? registry->GetSeatRelation(create) : nullptr;
}

} // namespace

void IGPWidgetSeatBase::SetModes(uint8_t horizontal, uint8_t vertical)
{
    SetHorzMode(horizontal, 0);
    SetVertMode(vertical, 0);
}

void IGPWidgetSeatBase::SetConsult(bool horizontal, IQXVObject* widget, uint8_t comparison)
{
    // PutOption takes the axis as a flag that is false for horizontal, hence the negation. The
    // shared-mode bit of this axis is cleared before the seat gets a mode of its own.
    PutOption(kSeatModeSharedH, !horizontal, false);
    SetAxisMode(horizontal ? 0 : 1, kModeConsult, 0, widget, comparison);
}

void IGPWidgetSeatBase::SetSubscribe(bool horizontal, IQXVObject* object)
{
    PutOption(kSeatModeSharedH, !horizontal, false);
    SetAxisMode(horizontal ? 0 : 1, kModeSubscribe, 0, object, 0);
}

// A result of 0 can mean either a stored 0 or an axis without a record.
uint16_t IGPWidgetSeatBase::GetWord(bool horizontal)
{
    const SeatAxisRecord* record = AxisRecord(horizontal ? 0 : 1, false);
    return record != nullptr ? record->word : 0;
}

void IGPWidgetSeatBase::SetWord(bool horizontal, uint16_t word)
{
    if (SeatAxisRecord* record = EnsureAxisRecord(horizontal ? 0 : 1))
        record->word = word;
}

// Tells a percent that was set to 0 from one that was never set, which GetPercent alone cannot do.
bool IGPWidgetSeatBase::GetPercentSet(bool horizontal)
{
    const SeatAxisRecord* record = AxisRecord(horizontal ? 0 : 1, false);
    return record != nullptr && (record->options & kAxisPercentSet) != 0;
}

// Either output pointer may be null; a missing record gives 0 for both values.
void IGPWidgetSeatBase::GetPercent(bool horizontal, uint8_t* fiveBits, uint16_t* value)
{
    const SeatAxisRecord* record = AxisRecord(horizontal ? 0 : 1, false);
    if (fiveBits != nullptr)
        *fiveBits = record != nullptr
                        ? static_cast<uint8_t>(CLQBitField::Get(record->options, kAxisPercentValue))
                        : 0;
    if (value != nullptr)
        *value = record != nullptr ? static_cast<uint16_t>(record->GetNumber()) : 0;
}

void IGPWidgetSeatBase::SetPercent(bool horizontal, uint8_t fiveBits, uint16_t value)
{
    SeatAxisRecord* record = EnsureAxisRecord(horizontal ? 0 : 1);
    if (record == nullptr)
        return;
    // Clamped to what five bits can hold, so 40 is stored as 31.
    record->options = CLQBitField::Set(record->options, kAxisPercentValue, std::min<uint8_t>(fiveBits, 31));
    record->options |= kAxisPercentSet;
    // The object of modes 14 and 15 lives in the same field and stays.
    if (!record->HoldsObject())
        record->SetNumber(value);
}

// Drops only the flag: the five-bit value and the number stay in the record. The record, or null
// if the axis has none, is returned so that the caller can go on working with it.
SeatAxisRecord* IGPWidgetSeatBase::ClearPercentSet(bool horizontal)
{
    SeatAxisRecord* record = AxisRecord(horizontal ? 0 : 1, false);
    // The complement is computed as int, so the cast brings the mask back to the 16 bits of
    // options.
    if (record != nullptr)
        record->options &= static_cast<uint16_t>(~kAxisPercentSet);
    return record;
}

bool IGPWidgetSeatBase::GetBounded(bool horizontal, bool* second)
{
    const SeatAxisRecord* record = AxisRecord(horizontal ? 0 : 1, false);
    const uint16_t options = record != nullptr ? record->options : 0;
    if (second != nullptr)
        *second = (options & kAxisBoundedSecond) != 0;
    return (options & kAxisBoundedFirst) != 0;
}

// Both bits are written on each call, so a caller changing one must pass the current state of the
// other, as read by GetBounded.
void IGPWidgetSeatBase::SetBounded(bool horizontal, bool first, bool second)
{
    SeatAxisRecord* record = EnsureAxisRecord(horizontal ? 0 : 1);
    if (record == nullptr)
        return;
    record->options = CLQBitField::Set(record->options, kAxisBoundedFirst, first ? 1 : 0);
    record->options = CLQBitField::Set(record->options, kAxisBoundedSecond, second ? 1 : 0);
}

uint8_t IGPWidgetSeatBase::GetScaleMode(bool horizontal, uint8_t* extra)
{
    const SeatAxisRecord* record = AxisRecord(horizontal ? 0 : 1, false);
    const uint8_t scale = record != nullptr ? record->scaleMode : 0;
    if (extra != nullptr)
        *extra = static_cast<uint8_t>(CLQBitField::Get(uint16_t{scale}, uint16_t{kAxisScaleExtra}));
    return static_cast<uint8_t>(CLQBitField::Get(uint16_t{scale}, uint16_t{kAxisScaleMode}));
}

void IGPWidgetSeatBase::SetScaleMode(bool horizontal, uint8_t mode, uint8_t extra)
{
    SeatAxisRecord* record = EnsureAxisRecord(horizontal ? 0 : 1);
    if (record == nullptr)
        return;
    // Starting from 0 instead of the old byte replaces both fields at once. Mode 9 with extra 40
    // is stored as 3 and 31.
    uint16_t scale = CLQBitField::Set(uint16_t{0}, uint16_t{kAxisScaleMode}, std::min<uint8_t>(mode, 3));
    scale = CLQBitField::Set(scale, uint16_t{kAxisScaleExtra}, std::min<uint8_t>(extra, 31));
    record->scaleMode = static_cast<uint8_t>(scale);
}

void IGPWidgetSeatBase::SetAligns(uint8_t horizontal, uint8_t vertical)
{
    SetAlign(true, horizontal);
    SetAlign(false, vertical);
}

uint8_t IGPWidgetSeatBase::GetTag(bool horizontal)
{
    // While the shared bit is set, the seat's own tag is ignored, even if the shared setting is
    // absent and the result is 0.
    if (TestOption(kSeatTagSharedH, !horizontal)) {
        CSeatsArrangeSetting* setting = GetSharedSetting();
        return setting != nullptr ? setting->GetTag(horizontal) : 0;
    }
    const SeatAxisRecord* record = AxisRecord(horizontal ? 0 : 1, false);
    return record != nullptr ? static_cast<uint8_t>(CLQBitField::Get(record->flags, kAxisTag)) : 0;
}

void IGPWidgetSeatBase::SetTag(bool horizontal, uint8_t tag)
{
    // Without clearing this bit first, GetTag would go on answering from the shared setting and
    // the new tag would not be seen.
    PutOption(kSeatTagSharedH, !horizontal, false);
    if (SeatAxisRecord* record = EnsureAxisRecord(horizontal ? 0 : 1))
        record->flags = CLQBitField::Set(record->flags, kAxisTag, tag);
}

void IGPWidgetSeatBase::SetArrangeType(uint8_t axis, uint8_t type)
{
    // The axis number runs opposite to the record index here: 0 picks record 1, the vertical one,
    // and any other value picks record 0.
    if (SeatAxisRecord* record = EnsureAxisRecord(axis == 0 ? 1 : 0))
        record->flags = CLQBitField::Set(record->flags, kAxisLayoutAlign, type);
}

// Takes the first nonzero value from the seat's own bits, then the shared setting, then 1. With
// own 0 and shared 2 the result is 2; with both 0 it is 1.
uint8_t IGPWidgetSeatBase::GetAlignOverride(bool horizontal)
{
    const uint16_t mask = horizontal ? kSeatAlignOverrideH : kSeatAlignOverrideV;
    if (const uint16_t own = CLQBitField::Get(m_axisOptions, mask); own != 0)
        return static_cast<uint8_t>(own);
    CSeatsArrangeSetting* setting = GetSharedSetting();
    const uint8_t shared = setting != nullptr ? setting->GetAlignment(horizontal) : 0;
    return shared != 0 ? shared : 1;
}

// Passing 0 removes the seat's own override and lets GetAlignOverride fall back again. The bits
// live in the seat itself, so no axis record is needed.
void IGPWidgetSeatBase::SetAlignOverride(bool horizontal, uint8_t value)
{
    const uint16_t mask = horizontal ? kSeatAlignOverrideH : kSeatAlignOverrideV;
    m_axisOptions = CLQBitField::Set(m_axisOptions, mask, std::min<uint8_t>(value, 3));
}

void IGPWidgetSeatBase::AddRelation(IQXVObject* object, uint32_t flags)
{
    if (CWidgetSeatRelation* relations = SeatRelations(true))
        relations->Relate(this, object, flags);
}

void IGPWidgetSeatBase::RemoveRelation(IQXVObject* object, uint32_t flags)
{
    // Removing needs no relation object to be made: if none exists, there is nothing to undo.
    if (CWidgetSeatRelation* relations = SeatRelations(false))
        relations->Unrelate(this, object, flags);
}

// May return null, so callers must check before iterating.
IQXVObjectIterator* IGPWidgetSeatBase::NewRelationIterator()
{
    CWidgetSeatRelation* relations = SeatRelations(false);
    return relations != nullptr ? relations->NewIterator(this) : nullptr;
}

uint8_t IGPWidgetSeatBase::GetClipPolicy(bool horizontal)
{
    const SeatAxisRecord* record = AxisRecord(horizontal ? 0 : 1, false);
    return record != nullptr ? static_cast<uint8_t>(CLQBitField::Get(record->options, kAxisClipPolicy)) : 0;
}

// Policies above 3 are stored as 3; GetClipPolicy reports 0 for an axis without a record.
void IGPWidgetSeatBase::SetClipPolicy(bool horizontal, uint8_t policy)
{
    if (SeatAxisRecord* record = EnsureAxisRecord(horizontal ? 0 : 1))
        record->options = CLQBitField::Set(record->options, kAxisClipPolicy, std::min<uint8_t>(policy, 3));
}

IQXVObject* IGPWidgetSeatBase::GetAxisObject(bool horizontal, uint8_t* comparison)
{
    const SeatAxisRecord* record = AxisRecord(horizontal ? 0 : 1, false);
    if (comparison != nullptr) {
        // The consult bits have a meaning only in kModeConsult; in other modes they are ignored
        // and the comparison reads as the default.
        const uint16_t stored = record != nullptr && record->mode == kModeConsult
                                    ? CLQBitField::Get(record->flags, kAxisConsult)
                                    : 0;
        *comparison = stored != 0 ? static_cast<uint8_t>(stored - 1) : 1;
    }
    return record != nullptr ? record->GetObject() : nullptr;
}
