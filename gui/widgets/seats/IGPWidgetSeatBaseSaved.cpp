#include <algorithm>
#include <cstring>
#include <limits>

#include "BD/IBDPropBag.h"
#include "common/text/LQText.h"
#include "common/values/CLQBitField.h"
#include "gui/widgets/arrange/CSeatArrangeInfo.h"
#include "gui/widgets/seats/IGPWidgetSeatBase.h"

// note [seat keys]
// A seat writes, for each axis record that exists, horizontal first, "arrange.type" (the
// mode, SetChar) and "arrange.size" (the number, SetInt), so the last record's values stay
// there: older readers know only these two and take them as the vertical record. Beside
// them, so that both records and their bounds come back:
//   "arrange.h.type", "arrange.h.size"  the horizontal record's mode and number;
//   "arrange.v.size"                    the vertical record's number (its mode is in
//                                       "arrange.type"); present only with that record;
//   "arrange.h.min", "arrange.h.max", "arrange.v.min", "arrange.v.max"
//                                       the bounds, when not the defaults;
//   "align.h", "align.v"                the seat's own alignment code, when not 1;
//   "arrange.h.consult", "arrange.v.consult"
//                                       mode 15's comparison (0 the smaller, 1 the
//                                       consulted length, 2 the larger), with that mode.
// The seat an axis of mode 14 or 15 refers to is named by the GUI serializer beside these
// (see note [follow keys] in CQuiSerializeToolkit.h).
// The numbers are 32-bit integers in decimal. Without "arrange.v.size" a form that has
// "arrange.h.type" keeps only a horizontal record and the two old keys repeat it, so the
// reader skips them; a form without any of the new keys is an older one whose two keys
// are the vertical record.

namespace {

constexpr char kType[] = "arrange.type";
constexpr char kSize[] = "arrange.size";
constexpr char kHorzType[] = "arrange.h.type";
constexpr char kHorzSize[] = "arrange.h.size";
constexpr char kVertSize[] = "arrange.v.size";
constexpr char kHorzMin[] = "arrange.h.min";
constexpr char kHorzMax[] = "arrange.h.max";
constexpr char kVertMin[] = "arrange.v.min";
constexpr char kVertMax[] = "arrange.v.max";
constexpr char kHorzAlign[] = "align.h";
constexpr char kVertAlign[] = "align.v";
constexpr char kHorzConsult[] = "arrange.h.consult";
constexpr char kVertConsult[] = "arrange.v.consult";

constexpr int32_t kNoMaximum = std::numeric_limits<int32_t>::max();
constexpr uint8_t kDefaultAlign = 1;

bool Is(const char* name, const char* key)
{
    return std::strcmp(name, key) == 0;
}

// Mode 15's comparison as stored plus one in the flag word; 1 (the consulted length) when
// none is stored.
int32_t ConsultComparison(const SeatAxisRecord& axis)
{
    const uint16_t stored = CLQBitField::Get(axis.flags, kAxisConsult);
    return stored != 0 ? stored - 1 : 1;
}

} // namespace

// The comparison is kept whatever the axis' mode, for a mode 15 set after it.
void IGPWidgetSeatBase::SetConsultComparison(uint8_t axis, int32_t comparison)
{
    if (SeatAxisRecord* record = EnsureAxisRecord(axis))
        record->flags = CLQBitField::Set(record->flags, kAxisConsult, std::clamp(comparison, 0, 2) + 1);
}

void IGPWidgetSeatBase::SaveProperties(IBDPropBag* properties)
{
    if (properties == nullptr || m_arrangeInfo == nullptr)
        return;
    for (bool vertical : {false, true}) {
        const SeatAxisRecord* axis = m_arrangeInfo->GetAxis(vertical);
        if (axis == nullptr)
            continue;
        const auto type = static_cast<int8_t>(axis->mode);
        const int32_t size = axis->GetNumber();
        properties->SetChar(kType, &type);
        properties->SetInt(kSize, &size);
        if (vertical) {
            properties->SetInt(kVertSize, &size);
        } else {
            const int32_t mode = axis->mode;
            properties->SetInt(kHorzType, &mode);
            properties->SetInt(kHorzSize, &size);
        }
        if (axis->minimum != 0)
            properties->SetInt(vertical ? kVertMin : kHorzMin, &axis->minimum);
        if (axis->maximum != kNoMaximum)
            properties->SetInt(vertical ? kVertMax : kHorzMax, &axis->maximum);
        const int32_t align = GetOwnAlign(!vertical);
        if (align != kDefaultAlign)
            properties->SetInt(vertical ? kVertAlign : kHorzAlign, &align);
        if (axis->mode == kModeConsult) {
            const int32_t comparison = ConsultComparison(*axis);
            properties->SetInt(vertical ? kVertConsult : kHorzConsult, &comparison);
        }
    }
}

// Each key changes its one field and keeps the record's others, so the keys of a record
// may be set in any order.
void IGPWidgetSeatBase::SetPropertyText(const char* name, const char* text)
{
    if (name == nullptr || text == nullptr)
        return;
    const int32_t number = StrToInt(text, 0);
    // A mode keeps the axis' number and comparison, which may have come first.
    auto setMode = [this, number](uint8_t axis) {
        const SeatAxisRecord* record = AxisRecord(axis, false);
        SetAxisMode(axis, static_cast<uint8_t>(number), record != nullptr ? record->GetNumber() : 0, nullptr,
                    record != nullptr ? ConsultComparison(*record) : 1);
    };
    auto setNumber = [this, number](uint8_t axis) {
        const SeatAxisRecord* record = AxisRecord(axis, false);
        SetAxisMode(axis, record != nullptr ? record->mode : kModeSize, number, nullptr, 0);
    };
    if (Is(name, kHorzType))
        setMode(0);
    else if (Is(name, kType))
        setMode(1);
    else if (Is(name, kHorzSize))
        setNumber(0);
    else if (Is(name, kSize) || Is(name, kVertSize))
        setNumber(1);
    else if (Is(name, kHorzMin) || Is(name, kVertMin))
        SetMinSize(Is(name, kHorzMin), number);
    else if (Is(name, kHorzMax) || Is(name, kVertMax))
        SetMaxSize(Is(name, kHorzMax), number);
    else if (Is(name, kHorzAlign) || Is(name, kVertAlign))
        SetAlign(Is(name, kHorzAlign), static_cast<uint8_t>(number));
    else if (Is(name, kHorzConsult) || Is(name, kVertConsult))
        SetConsultComparison(Is(name, kHorzConsult) ? 0 : 1, number);
}

// See note [seat keys]: the two old keys first, so that the wider key beside them wins.
void IGPWidgetSeatBase::LoadSavedKeys(IBDPropBag* properties)
{
    if (properties == nullptr)
        return;
    const bool repeatsHorizontal =
        properties->GetString(kHorzType) != nullptr && properties->GetString(kVertSize) == nullptr;
    for (const char* key : {kType, kSize, kHorzType, kHorzSize, kVertSize, kHorzMin, kHorzMax, kVertMin,
                            kVertMax, kHorzAlign, kVertAlign, kHorzConsult, kVertConsult}) {
        if (repeatsHorizontal && (key == kType || key == kSize))
            continue;
        if (const char* text = properties->GetString(key))
            SetPropertyText(key, text);
    }
}
