#include "gui/graph/limner/IGPShapeLimnerImpl.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "GP/IGPBitmap.h"
#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "GP/IGPVector.h"
#include "common/object/RefPtr.h"
#include "common/text/LQText.h"
#include "gui/graph/editor/GraphCoordinates.h"

// One replay's scales, unit when both are 1; plain while the limner being drawn maps each
// coordinate by a plain sum, see note [limner replay]. Named, not anonymous: the replay
// target of the class holds one.
namespace limner_replay {
struct LimnerScales
{
    float x;
    float y;
    bool unit;
    bool plain;
};
} // namespace limner_replay

using limner_replay::LimnerScales;

namespace {

enum LimnerKind : uint16_t
{
    kLimnerMoveTo = 1,
    kLimnerLineTo = 2,
    kLimnerSelectPen = 5,
    kLimnerRevertPen = 6,
    kLimnerDot = 7,
    kLimnerDrawRect = 8,
    kLimnerDrawRoundRect = 9,
    kLimnerDrawEllipse = 10,
    kLimnerFillRect = 11,
    kLimnerFillRoundRect = 12,
    kLimnerFillEllipse = 13,
    kLimnerGradientRect = 14,
    kLimnerGradientRoundRect = 15,
    kLimnerGradientEllipse = 16,
    kLimnerInert17 = 17,
    kLimnerInert18 = 18,
    kLimnerInert19 = 19,
    kLimnerInert20 = 20,
    kLimnerInert21 = 21,
    kLimnerImage = 22,
    kLimnerVector = 23,
    kLimnerInclude = 24,
};

// Integers up to 2^24 in magnitude are exact in single precision: scaling them by 1 gives
// them back unchanged.
constexpr int32_t kExactFloatInteger = 1 << 24;

// trunc(value * scale) in single precision, sticking at the ends of the int range; NaN
// gives 0. No float lies strictly between 2^31 - 128 and 2^31, so comparing with 2^31
// sticks exactly the products the plain conversion could not take.
int64_t TruncateScaled(int32_t value, float scale)
{
    const float scaled = static_cast<float>(value) * scale;
    if (scaled != scaled)
        return 0;
    if (scaled >= 2147483648.0f)
        return INT32_MAX;
    if (scaled <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<int32_t>(scaled);
}

// Origins up to 2^30 in magnitude leave room for an exact coordinate added to them.
constexpr int32_t kPlainOrigin = 1 << 30;

bool IsExactInFloat(int64_t value)
{
    return value >= -kExactFloatInteger && value <= kExactFloatInteger;
}

// A coordinate of one replay; plain while the limner being drawn allows it.
template <bool kPlain> int32_t MapLimnerCoordinate(int32_t value, float scale, int32_t origin)
{
    if constexpr (kPlain)
        return value + origin;
    else
        return SaturateToInt32(TruncateScaled(value, scale) + origin);
}

template <bool kPlain>
CGPPoint MapLimnerPoint(int32_t x, int32_t y, const CGPRect& origin, const LimnerScales& scales)
{
    return CGPPoint(MapLimnerCoordinate<kPlain>(x, scales.x, origin.left),
                    MapLimnerCoordinate<kPlain>(y, scales.y, origin.top));
}

template <bool kPlain>
CGPRect MapLimnerRect(const CGPRect& rect, const CGPRect& origin, const LimnerScales& scales)
{
    return CGPRect(MapLimnerCoordinate<kPlain>(rect.left, scales.x, origin.left),
                   MapLimnerCoordinate<kPlain>(rect.top, scales.y, origin.top),
                   MapLimnerCoordinate<kPlain>(rect.right, scales.x, origin.left),
                   MapLimnerCoordinate<kPlain>(rect.bottom, scales.y, origin.top));
}

// box: left, top, right, bottom in 64 bits, so x + width never overflows.
void AddToLimnerBox(int64_t box[4], int64_t x, int64_t y)
{
    box[0] = std::min(box[0], x);
    box[1] = std::min(box[1], y);
    box[2] = std::max(box[2], x);
    box[3] = std::max(box[3], y);
}

} // namespace

IGPShapeLimnerImpl::~IGPShapeLimnerImpl()
{
    ClearCommands();
    m_observers.clear();
}

bool IGPShapeLimnerImpl::IsKindOf(const char* kind)
{
    return StrEqualNoCase(kind, "IGPShapeLimnerImpl") || StrEqualNoCase(kind, "IGPShapeLimner");
}

IQXVObject* IGPShapeLimnerImpl::GetAttachment(const char* name)
{
    // A tag, never dereferenced: it tells limners of this implementation apart.
    return StrEqual(name, kAttachmentName) ? reinterpret_cast<IQXVObject*>(kAttachmentTag) : nullptr;
}

IGPShapeLimnerImpl* ShapeLimnerImplOf(IQXVObject* object)
{
    if (object == nullptr || object->GetAttachment(IGPShapeLimnerImpl::kAttachmentName) !=
                                 reinterpret_cast<IQXVObject*>(IGPShapeLimnerImpl::kAttachmentTag))
        return nullptr;
    // The tag alone could be answered by anyone: the cast makes sure of the class.
    return dynamic_cast<IGPShapeLimnerImpl*>(object);
}

void IGPShapeLimnerImpl::Append(const Command& command)
{
    NoteMappedCoordinates(command);
    m_commands.push_back(command);
}

// Marks the limner wide once a command maps a coordinate that single precision cannot hold
// exactly; see note [limner replay].
void IGPShapeLimnerImpl::NoteMappedCoordinates(const Command& command)
{
    const int64_t left = command.rect.left;
    const int64_t top = command.rect.top;
    bool exact = IsExactInFloat(left) && IsExactInFloat(top);
    if (command.kind >= kLimnerDrawRect && command.kind <= kLimnerGradientEllipse) {
        exact = exact && IsExactInFloat(command.rect.right) && IsExactInFloat(command.rect.bottom);
    } else if (command.kind == kLimnerDot && command.first >= 2) {
        const int64_t r = command.first;
        exact = IsExactInFloat(left - r) && IsExactInFloat(left + r) && IsExactInFloat(top - r) &&
                IsExactInFloat(top + r);
    }
    if (!exact)
        m_wideCoordinates = true;
}

void IGPShapeLimnerImpl::AppendWithDetail(Command command, const CommandDetail& detail)
{
    command.detail = static_cast<uint32_t>(m_details.size());
    m_details.push_back(detail);
    Append(command);
}

const IGPShapeLimnerImpl::CommandDetail* IGPShapeLimnerImpl::DetailOf(const Command& command) const
{
    return command.detail < m_details.size() ? &m_details[command.detail] : nullptr;
}

// Every recording operation but the pens and the inert ones ends by telling its own
// observer part, which passes the notice on to the limners that include this one and to
// the widget that shows it.
void IGPShapeLimnerImpl::AppendAndNotify(const Command& command)
{
    Append(command);
    OnLimnerChanged(this);
}

void IGPShapeLimnerImpl::SelectPen(const CGPPen* pen)
{
    Command command;
    command.kind = kLimnerSelectPen;
    CommandDetail detail;
    detail.pen.Assign(pen);
    AppendWithDetail(command, detail);
}

void IGPShapeLimnerImpl::RevertPen()
{
    Command command;
    command.kind = kLimnerRevertPen;
    Append(command);
}

void IGPShapeLimnerImpl::MoveTo(int32_t x, int32_t y)
{
    Command command;
    command.kind = kLimnerMoveTo;
    command.rect.Set(x, y, 0, 0);
    AppendAndNotify(command);
}

void IGPShapeLimnerImpl::LineTo(int32_t x, int32_t y)
{
    Command command;
    command.kind = kLimnerLineTo;
    command.rect.Set(x, y, 0, 0);
    AppendAndNotify(command);
}

void IGPShapeLimnerImpl::Dot(int32_t x, int32_t y, int32_t radius, uint32_t color)
{
    Command command;
    command.kind = kLimnerDot;
    command.rect.Set(x, y, 0, 0);
    command.first = radius;
    command.color1 = color;
    AppendAndNotify(command);
}

void IGPShapeLimnerImpl::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    MoveTo(x1, y1);
    LineTo(x2, y2);
}

void IGPShapeLimnerImpl::DrawRect(int32_t left, int32_t top, int32_t right, int32_t bottom, const CGPPen* pen)
{
    Command command;
    command.kind = kLimnerDrawRect;
    command.rect.Set(left, top, right, bottom);
    CommandDetail detail;
    detail.pen.Assign(pen);
    AppendWithDetail(command, detail);
    OnLimnerChanged(this);
}

void IGPShapeLimnerImpl::DrawRoundRect(const CGPRect* rect, int32_t cornerWidth, int32_t cornerHeight,
                                       const CGPPen* pen)
{
    Command command;
    command.kind = kLimnerDrawRoundRect;
    command.rect.Assign(rect);
    command.first = cornerWidth;
    CommandDetail detail;
    detail.second = cornerHeight;
    detail.pen.Assign(pen);
    AppendWithDetail(command, detail);
    OnLimnerChanged(this);
}

void IGPShapeLimnerImpl::DrawEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                     const CGPPen* pen)
{
    Command command;
    command.kind = kLimnerDrawEllipse;
    command.rect.Set(left, top, right, bottom);
    CommandDetail detail;
    detail.pen.Assign(pen);
    AppendWithDetail(command, detail);
    OnLimnerChanged(this);
}

void IGPShapeLimnerImpl::DrawImage(int32_t x, int32_t y, IGPBitmap* image)
{
    Command command;
    command.kind = kLimnerImage;
    command.rect.Set(x, y, 0, 0);
    CommandDetail detail;
    detail.object = RefPtr<IQXVObject>(image).Leak();
    AppendWithDetail(command, detail);
    OnLimnerChanged(this);
}

void IGPShapeLimnerImpl::DrawVector(int32_t x, int32_t y, IGPVector* vector)
{
    Command command;
    command.kind = kLimnerVector;
    command.rect.Set(x, y, 0, 0);
    CommandDetail detail;
    detail.object = RefPtr<IQXVObject>(vector).Leak();
    AppendWithDetail(command, detail);
    OnLimnerChanged(this);
}

void IGPShapeLimnerImpl::IncludeLimner(int32_t x, int32_t y, IGPShapeLimner* limner)
{
    IGPShapeLimnerImpl* other = ShapeLimnerImplOf(limner);
    if (other == nullptr)
        return;
    if (other != this)
        other->AddObserver(this);
    Command command;
    command.kind = kLimnerInclude;
    command.rect.Set(x, y, 0, 0);
    CommandDetail detail;
    detail.object = RefPtr<IQXVObject>(other).Leak();
    AppendWithDetail(command, detail);
    m_included.push_back(other);
    OnLimnerChanged(this);
}

void IGPShapeLimnerImpl::FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t color)
{
    Command command;
    command.kind = kLimnerFillRect;
    command.rect.Set(left, top, right, bottom);
    command.color1 = color;
    AppendAndNotify(command);
}

void IGPShapeLimnerImpl::FillRoundRect(const CGPRect* rect, int32_t cornerWidth, int32_t cornerHeight,
                                       uint32_t color)
{
    Command command;
    command.kind = kLimnerFillRoundRect;
    command.rect.Assign(rect);
    command.first = cornerWidth;
    command.color1 = color;
    CommandDetail detail;
    detail.second = cornerHeight;
    AppendWithDetail(command, detail);
    OnLimnerChanged(this);
}

void IGPShapeLimnerImpl::FillEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t color)
{
    Command command;
    command.kind = kLimnerFillEllipse;
    command.rect.Set(left, top, right, bottom);
    command.color1 = color;
    AppendAndNotify(command);
}

void IGPShapeLimnerImpl::FillGradientRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                          uint32_t color1, uint32_t color2, uint16_t flag)
{
    Command command;
    command.kind = kLimnerGradientRect;
    command.rect.Set(left, top, right, bottom);
    command.color1 = color1;
    command.flag = flag;
    CommandDetail detail;
    detail.color2 = color2;
    AppendWithDetail(command, detail);
    OnLimnerChanged(this);
}

void IGPShapeLimnerImpl::FillGradientRoundRect(const CGPRect* rect, int32_t cornerWidth, int32_t cornerHeight,
                                               uint32_t color1, uint32_t color2, uint16_t flag)
{
    Command command;
    command.kind = kLimnerGradientRoundRect;
    command.rect.Assign(rect);
    command.first = cornerWidth;
    command.color1 = color1;
    command.flag = flag;
    CommandDetail detail;
    detail.second = cornerHeight;
    detail.color2 = color2;
    AppendWithDetail(command, detail);
    OnLimnerChanged(this);
}

void IGPShapeLimnerImpl::FillGradientEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                             uint32_t color1, uint32_t color2, uint16_t flag)
{
    Command command;
    command.kind = kLimnerGradientEllipse;
    command.rect.Set(left, top, right, bottom);
    command.color1 = color1;
    command.flag = flag;
    CommandDetail detail;
    detail.color2 = color2;
    AppendWithDetail(command, detail);
    OnLimnerChanged(this);
}

void IGPShapeLimnerImpl::AddInert17()
{
    Command command;
    command.kind = kLimnerInert17;
    Append(command);
}

void IGPShapeLimnerImpl::AddInert18()
{
    Command command;
    command.kind = kLimnerInert18;
    Append(command);
}

void IGPShapeLimnerImpl::AddInert19(uint32_t value)
{
    Command command;
    command.kind = kLimnerInert19;
    command.color1 = value;
    Append(command);
}

void IGPShapeLimnerImpl::AddInert20(uint32_t value)
{
    Command command;
    command.kind = kLimnerInert20;
    command.color1 = value;
    Append(command);
}

void IGPShapeLimnerImpl::AddInert21(uint32_t value1, uint32_t value2)
{
    Command command;
    command.kind = kLimnerInert21;
    command.color1 = value1;
    CommandDetail detail;
    detail.color2 = value2;
    AppendWithDetail(command, detail);
}

void IGPShapeLimnerImpl::SetMaxDepth(int32_t depth)
{
    const auto byte = static_cast<uint8_t>(depth & 0xFF);
    m_maxVisits = (byte & 0x80) != 0 ? 0 : static_cast<int8_t>(byte);
}

void IGPShapeLimnerImpl::SetMargins(int8_t horizontal, int8_t vertical)
{
    m_hmargin = horizontal;
    m_vmargin = vertical;
}

void IGPShapeLimnerImpl::Clear()
{
    // Letting go of a limner that includes itself may let go of this one.
    RefPtr<IGPShapeLimnerImpl> protector(this);
    ClearCommands();
    OnLimnerChanged(this);
}

// The list is taken out first, so a limner freed on the way finds this one already empty.
void IGPShapeLimnerImpl::ClearCommands()
{
    std::vector<Command> commands;
    std::vector<CommandDetail> details;
    commands.swap(m_commands);
    details.swap(m_details);
    m_included.clear();
    m_wideCoordinates = false;
    for (const Command& command : commands) {
        CommandDetail* detail = command.detail < details.size() ? &details[command.detail] : nullptr;
        if (detail == nullptr || detail->object == nullptr)
            continue;
        if (command.kind == kLimnerInclude)
            static_cast<IGPShapeLimnerImpl*>(detail->object)->RemoveObserver(this);
        RefPtr<IQXVObject>::Adopt(std::exchange(detail->object, nullptr));
    }
}

void IGPShapeLimnerImpl::AddObserver(IGPShapeLimnerObserver* observer)
{
    if (observer != nullptr &&
        std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.insert(m_observers.begin(), observer);
}

void IGPShapeLimnerImpl::RemoveObserver(IGPShapeLimnerObserver* observer)
{
    auto found = std::find(m_observers.begin(), m_observers.end(), observer);
    if (found != m_observers.end())
        m_observers.erase(found);
}

// A notice passes each limner once, so rings of inclusions end.
void IGPShapeLimnerImpl::OnLimnerChanged(IGPShapeLimner* limner)
{
    if (m_notifying)
        return;
    m_notifying = true;
    const std::vector<IGPShapeLimnerObserver*> observers = m_observers;
    for (IGPShapeLimnerObserver* observer : observers)
        observer->OnLimnerChanged(limner);
    m_notifying = false;
}

// note [limner replay]: a point (x, y) maps to (trunc(x * sx) + origin.left,
// trunc(y * sy) + origin.top), products in single precision and every step saturating; a
// rectangle maps its four sides alike. Images and pictures keep their own size; an included
// limner is replayed with its origin moved by the scaled offset. Each entry into a limner
// counts a visit and draws nothing once the visits pass the limit, so a limner met again
// through inclusions is drawn at most max_visits times in one pass; measuring tests before
// counting, so it measures once more than it draws. The owner resets the counters afterwards
// (ResetVisits). Inclusions are walked with a stack of frames of the limner's own, not by
// recursion: a ring of a thousand limners nests eight thousand deep, more than a thread's
// stack holds. The frames are kept between replays, so a replay allocates nothing; the
// surface's handier is asked once per replay, and only when a command needs it.
// At unit scales the product of a coordinate up to 2^24 in magnitude is the coordinate
// itself, and added to an origin up to 2^30 it cannot pass the int range: a limner that
// records only such coordinates (it is not wide) is mapped by plain sums, with the same
// results as the general path.
struct IGPShapeLimnerImpl::ReplayTarget
{
    IGPSurface* surface;
    LimnerScales scales;
    IGPSurfaceHandier* handier = nullptr;
    bool askedHandier = false;

    IGPSurfaceHandier* Handier()
    {
        if (!askedHandier) {
            handier = surface->GetHandier();
            askedHandier = true;
        }
        return handier;
    }
};

bool IGPShapeLimnerImpl::EnterForReplay()
{
    if (m_visits < INT8_MAX)
        ++m_visits;
    return m_visits <= m_maxVisits && !m_commands.empty();
}

bool IGPShapeLimnerImpl::EnterForMeasure()
{
    if (m_visits > m_maxVisits)
        return false;
    if (m_visits < INT8_MAX)
        ++m_visits;
    return true;
}

// Each kind maps only what it draws with, and reads its detail entry only when it has one:
// this runs once per command per replay.
template <bool kPlain>
[[gnu::always_inline]] inline void
IGPShapeLimnerImpl::DrawCommand(ReplayTarget& target, const Command& command, const CGPRect& origin) const
{
    IGPSurface* surface = target.surface;
    const LimnerScales& scales = target.scales;
    const CGPRect& at = command.rect;
    switch (command.kind) {
    case kLimnerMoveTo: {
        const CGPPoint point = MapLimnerPoint<kPlain>(at.left, at.top, origin, scales);
        surface->MoveTo(point.x, point.y);
        return;
    }
    case kLimnerLineTo: {
        const CGPPoint point = MapLimnerPoint<kPlain>(at.left, at.top, origin, scales);
        surface->LineTo(point.x, point.y);
        return;
    }
    case kLimnerSelectPen:
        if (const CommandDetail* detail = DetailOf(command))
            surface->SelectPen(&detail->pen);
        return;
    case kLimnerRevertPen:
        surface->RevertPen();
        return;
    case kLimnerDot:
        if (command.first < 2) {
            const CGPPoint point = MapLimnerPoint<kPlain>(at.left, at.top, origin, scales);
            surface->SetPixel(point.x, point.y, command.color1);
        } else if (IGPSurfaceHandier* handier = target.Handier()) {
            const int64_t r = command.first;
            const CGPRect square(SaturateToInt32(at.left - r), SaturateToInt32(at.top - r),
                                 SaturateToInt32(at.left + r), SaturateToInt32(at.top + r));
            handier->FillEllipse(MapLimnerRect<kPlain>(square, origin, scales), command.color1);
        }
        return;
    case kLimnerFillRect:
        if (IGPSurfaceHandier* handier = target.Handier())
            handier->FillRect(MapLimnerRect<kPlain>(at, origin, scales), command.color1);
        return;
    case kLimnerFillEllipse:
        if (IGPSurfaceHandier* handier = target.Handier())
            handier->FillEllipse(MapLimnerRect<kPlain>(at, origin, scales), command.color1);
        return;
    case kLimnerImage:
    case kLimnerVector: {
        const CommandDetail* detail = DetailOf(command);
        if (detail == nullptr || detail->object == nullptr)
            return;
        const CGPPoint point = MapLimnerPoint<kPlain>(at.left, at.top, origin, scales);
        if (command.kind == kLimnerImage)
            surface->DrawBitmap1(static_cast<IGPBitmap*>(detail->object), point.x, point.y, false);
        else
            surface->DrawVector1(static_cast<IGPVector*>(detail->object), point.x, point.y);
        return;
    }
    default:
        DrawFigureWithDetail(target, command, origin);
        return;
    }
}

// At unit scales a limner whose coordinates are exact in single precision, drawn at an
// origin with room for them, maps each coordinate by a plain sum.
bool IGPShapeLimnerImpl::IsPlainAt(const CGPRect& origin) const
{
    return !m_wideCoordinates && origin.left >= -kPlainOrigin && origin.left <= kPlainOrigin &&
           origin.top >= -kPlainOrigin && origin.top <= kPlainOrigin;
}

// The commands of one limner are drawn in a tight loop until an inclusion enters another
// limner; the frame of the one left keeps where it goes on. The list is indexed afresh at
// each step: a surface may record into a limner while it draws.
void IGPShapeLimnerImpl::Replay(IGPSurface* surface, const CGPRect* origin, float scaleX, float scaleY)
{
    if (surface == nullptr || origin == nullptr || m_walking || !EnterForReplay())
        return;
    m_walking = true;
    ReplayTarget target{surface, {scaleX, scaleY, scaleX == 1.0f && scaleY == 1.0f, false}};
    std::vector<ReplayFrame>& frames = m_replayFrames;
    ReplayFrame current{this, 0, *origin};
    for (;;) {
        target.scales.plain = target.scales.unit && current.limner->IsPlainAt(current.origin);
        bool entered = false;
        const std::vector<Command>& commands = current.limner->m_commands;
        while (current.next < commands.size()) {
            const Command& command = commands[current.next++];
            if (command.kind != kLimnerInclude) {
                // A wide command that a surface recorded on the way ends the plain sums.
                if (target.scales.plain && !current.limner->m_wideCoordinates)
                    current.limner->DrawCommand<true>(target, command, current.origin);
                else
                    current.limner->DrawCommand<false>(target, command, current.origin);
                continue;
            }
            const CommandDetail* detail = current.limner->DetailOf(command);
            auto* included = detail != nullptr ? static_cast<IGPShapeLimnerImpl*>(detail->object) : nullptr;
            if (included == nullptr || !included->EnterForReplay())
                continue;
            const CGPPoint moved =
                MapLimnerPoint<false>(command.rect.left, command.rect.top, current.origin, target.scales);
            CGPRect inner(current.origin);
            inner.left = moved.x;
            inner.top = moved.y;
            frames.push_back(current);
            current = ReplayFrame{included, 0, inner};
            entered = true;
            break;
        }
        if (entered)
            continue;
        if (frames.empty())
            break;
        current = frames.back();
        frames.pop_back();
    }
    m_walking = false;
}

// The figures that keep a pen, a second corner size or a second colour in their detail.
void IGPShapeLimnerImpl::DrawFigureWithDetail(ReplayTarget& target, const Command& command,
                                              const CGPRect& origin) const
{
    if (command.kind < kLimnerDrawRect || command.kind > kLimnerGradientEllipse)
        return;
    IGPSurfaceHandier* handier = target.Handier();
    const CommandDetail* detail = DetailOf(command);
    if (handier == nullptr || detail == nullptr)
        return;
    const CGPRect rect = target.scales.plain ? MapLimnerRect<true>(command.rect, origin, target.scales)
                                             : MapLimnerRect<false>(command.rect, origin, target.scales);
    const bool horizontal = command.flag == 1;
    switch (command.kind) {
    case kLimnerDrawRect:
        handier->DrawRect(rect, &detail->pen);
        break;
    case kLimnerDrawRoundRect:
        handier->DrawRoundRect(rect, command.first, detail->second, &detail->pen);
        break;
    case kLimnerDrawEllipse:
        handier->DrawEllipse(rect, &detail->pen);
        break;
    case kLimnerFillRoundRect:
        handier->FillRoundRect(rect, command.first, detail->second, command.color1);
        break;
    case kLimnerGradientRect:
        handier->FillRect(rect, command.color1, detail->color2, horizontal);
        break;
    case kLimnerGradientRoundRect:
        handier->FillRoundRect(rect, command.first, detail->second, command.color1, detail->color2,
                               horizontal);
        break;
    case kLimnerGradientEllipse:
        handier->FillEllipse(rect, command.color1, detail->color2, horizontal);
        break;
    default:
        break;
    }
}

// The walk keeps a frame per limner being measured; a finished limner's size goes into the
// box of the limner that includes it, at the inclusion's place.
void IGPShapeLimnerImpl::GetExtent(int32_t* width, int32_t* height)
{
    if (m_walking || !EnterForMeasure())
        return;
    m_walking = true;
    std::vector<MeasureFrame>& frames = m_measureFrames;
    frames.push_back({this, 0, {0, 0, 0, 0}, 0, 0});
    int32_t size[2] = {0, 0};
    while (!frames.empty()) {
        MeasureFrame& top = frames.back();
        if (top.next == top.limner->m_commands.size()) {
            size[0] = SaturateToInt32(std::llabs(top.box[2] - top.box[0]) + top.limner->m_hmargin);
            size[1] = SaturateToInt32(std::llabs(top.box[3] - top.box[1]) + top.limner->m_vmargin);
            const int64_t x = top.x;
            const int64_t y = top.y;
            frames.pop_back();
            if (!frames.empty())
                AddToLimnerBox(frames.back().box, x + size[0], y + size[1]);
            continue;
        }
        const Command& command = top.limner->m_commands[top.next++];
        const CommandDetail* detail =
            command.kind == kLimnerInclude ? top.limner->DetailOf(command) : nullptr;
        auto* included = detail != nullptr ? static_cast<IGPShapeLimnerImpl*>(detail->object) : nullptr;
        if (included == nullptr) {
            top.limner->MeasureCommand(command, top.box);
            continue;
        }
        AddToLimnerBox(top.box, command.rect.left, command.rect.top);
        // Once its visits are spent an included limner adds its place only.
        if (included->EnterForMeasure())
            frames.push_back({included, 0, {0, 0, 0, 0}, command.rect.left, command.rect.top});
    }
    m_walking = false;
    if (width != nullptr)
        *width = size[0];
    if (height != nullptr)
        *height = size[1];
}

void IGPShapeLimnerImpl::MeasureCommand(const Command& command, int64_t box[4]) const
{
    const int64_t x = command.rect.left;
    const int64_t y = command.rect.top;
    switch (command.kind) {
    case kLimnerMoveTo:
    case kLimnerLineTo:
        AddToLimnerBox(box, x, y);
        break;
    case kLimnerDot:
        AddToLimnerBox(box, x, y);
        AddToLimnerBox(box, x + command.first, y + command.first);
        break;
    case kLimnerImage:
    case kLimnerVector:
    case kLimnerInclude: {
        AddToLimnerBox(box, x, y);
        const CommandDetail* detail = DetailOf(command);
        if (detail == nullptr || detail->object == nullptr)
            break;
        int32_t size[2] = {0, 0};
        if (command.kind == kLimnerImage) {
            size[0] = static_cast<IGPBitmap*>(detail->object)->GetWidth();
            size[1] = static_cast<IGPBitmap*>(detail->object)->GetHeight();
        } else if (command.kind == kLimnerVector) {
            const CGPRect* frame = static_cast<IGPVector*>(detail->object)->GetBounds();
            if (frame != nullptr) {
                size[0] = frame->right;
                size[1] = frame->bottom;
            }
        }
        AddToLimnerBox(box, x + size[0], y + size[1]);
        break;
    }
    default:
        if (command.kind >= kLimnerDrawRect && command.kind <= kLimnerGradientEllipse) {
            AddToLimnerBox(box, command.rect.left, command.rect.top);
            AddToLimnerBox(box, command.rect.right, command.rect.bottom);
        }
        break;
    }
}

// The early stop on 0 ends the walk in rings; a list of limners still to reset stands in
// for recursion, as in Replay, and is kept for its room.
void IGPShapeLimnerImpl::ResetVisits()
{
    std::vector<IGPShapeLimnerImpl*>& pending = m_resetPending;
    pending.push_back(this);
    while (!pending.empty()) {
        IGPShapeLimnerImpl* limner = pending.back();
        pending.pop_back();
        if (limner->m_visits == 0)
            continue;
        limner->m_visits = 0;
        pending.insert(pending.end(), limner->m_included.begin(), limner->m_included.end());
    }
}
