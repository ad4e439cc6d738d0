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

// trunc(value * scale) in single precision, sticking at the ends of the int range.
int64_t ScaledCoordinate(int32_t value, float scale)
{
    return TruncateToInt32(static_cast<float>(value) * scale);
}

CGPPoint MapLimnerPoint(int32_t x, int32_t y, const CGPRect& origin, float scaleX, float scaleY)
{
    return CGPPoint(SaturateToInt32(ScaledCoordinate(x, scaleX) + origin.left),
                    SaturateToInt32(ScaledCoordinate(y, scaleY) + origin.top));
}

CGPRect MapLimnerRect(const CGPRect& rect, const CGPRect& origin, float scaleX, float scaleY)
{
    return CGPRect(SaturateToInt32(ScaledCoordinate(rect.left, scaleX) + origin.left),
                   SaturateToInt32(ScaledCoordinate(rect.top, scaleY) + origin.top),
                   SaturateToInt32(ScaledCoordinate(rect.right, scaleX) + origin.left),
                   SaturateToInt32(ScaledCoordinate(rect.bottom, scaleY) + origin.top));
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
    m_commands.push_back(command);
}

// Every recording operation but the pens and the inert ones ends by telling its own
// observer part, which stops there: a limner's own changes reach no other limner.
void IGPShapeLimnerImpl::AppendAndNotify(const Command& command)
{
    Append(command);
    OnLimnerChanged(this);
}

void IGPShapeLimnerImpl::SelectPen(const CGPPen* pen)
{
    Command command;
    command.kind = kLimnerSelectPen;
    command.pen.Assign(pen);
    Append(command);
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
    command.pen.Assign(pen);
    AppendAndNotify(command);
}

void IGPShapeLimnerImpl::DrawRoundRect(const CGPRect* rect, int32_t cornerWidth, int32_t cornerHeight,
                                       const CGPPen* pen)
{
    Command command;
    command.kind = kLimnerDrawRoundRect;
    command.rect.Assign(rect);
    command.first = cornerWidth;
    command.second = cornerHeight;
    command.pen.Assign(pen);
    AppendAndNotify(command);
}

void IGPShapeLimnerImpl::DrawEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                     const CGPPen* pen)
{
    Command command;
    command.kind = kLimnerDrawEllipse;
    command.rect.Set(left, top, right, bottom);
    command.pen.Assign(pen);
    AppendAndNotify(command);
}

void IGPShapeLimnerImpl::DrawImage(int32_t x, int32_t y, IGPBitmap* image)
{
    Command command;
    command.kind = kLimnerImage;
    command.rect.Set(x, y, 0, 0);
    command.object = RefPtr<IQXVObject>(image).Leak();
    AppendAndNotify(command);
}

void IGPShapeLimnerImpl::DrawVector(int32_t x, int32_t y, IGPVector* vector)
{
    Command command;
    command.kind = kLimnerVector;
    command.rect.Set(x, y, 0, 0);
    command.object = RefPtr<IQXVObject>(vector).Leak();
    AppendAndNotify(command);
}

void IGPShapeLimnerImpl::IncludeLimner(int32_t x, int32_t y, IGPShapeLimner* limner)
{
    IGPShapeLimnerImpl* other = ShapeLimnerImplOf(limner);
    if (other == nullptr)
        return;
    if (other != this) {
        auto& list = other->m_observers;
        if (std::find(list.begin(), list.end(), this) == list.end())
            list.insert(list.begin(), this);
    }
    Command command;
    command.kind = kLimnerInclude;
    command.rect.Set(x, y, 0, 0);
    command.object = RefPtr<IQXVObject>(other).Leak();
    AppendAndNotify(command);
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
    command.second = cornerHeight;
    command.color1 = color;
    AppendAndNotify(command);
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
    command.color2 = color2;
    command.flag = flag;
    AppendAndNotify(command);
}

void IGPShapeLimnerImpl::FillGradientRoundRect(const CGPRect* rect, int32_t cornerWidth, int32_t cornerHeight,
                                               uint32_t color1, uint32_t color2, uint16_t flag)
{
    Command command;
    command.kind = kLimnerGradientRoundRect;
    command.rect.Assign(rect);
    command.first = cornerWidth;
    command.second = cornerHeight;
    command.color1 = color1;
    command.color2 = color2;
    command.flag = flag;
    AppendAndNotify(command);
}

void IGPShapeLimnerImpl::FillGradientEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                             uint32_t color1, uint32_t color2, uint16_t flag)
{
    Command command;
    command.kind = kLimnerGradientEllipse;
    command.rect.Set(left, top, right, bottom);
    command.color1 = color1;
    command.color2 = color2;
    command.flag = flag;
    AppendAndNotify(command);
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
    command.color2 = value2;
    Append(command);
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
    commands.swap(m_commands);
    for (Command& command : commands) {
        if (command.object == nullptr)
            continue;
        if (command.kind == kLimnerInclude)
            static_cast<IGPShapeLimnerImpl*>(command.object)->RemoveObserver(this);
        RefPtr<IQXVObject>::Adopt(std::exchange(command.object, nullptr));
    }
}

void IGPShapeLimnerImpl::RemoveObserver(IGPShapeLimnerObserver* observer)
{
    auto found = std::find(m_observers.begin(), m_observers.end(), observer);
    if (found != m_observers.end())
        m_observers.erase(found);
}

void IGPShapeLimnerImpl::OnLimnerChanged(IGPShapeLimner* limner)
{
    if (limner == this || m_notifying)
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
// stack holds. The frames are kept between replays, so a replay allocates nothing.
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

void IGPShapeLimnerImpl::Replay(IGPSurface* surface, const CGPRect* origin, float scaleX, float scaleY)
{
    if (surface == nullptr || origin == nullptr || m_walking || !EnterForReplay())
        return;
    m_walking = true;
    std::vector<ReplayFrame>& frames = m_replayFrames;
    frames.push_back({this, 0, *origin});
    while (!frames.empty()) {
        ReplayFrame& top = frames.back();
        if (top.next == top.limner->m_commands.size()) {
            frames.pop_back();
            continue;
        }
        const Command& command = top.limner->m_commands[top.next++];
        if (command.kind != kLimnerInclude) {
            DrawCommand(surface, command, top.origin, scaleX, scaleY);
            continue;
        }
        auto* included = static_cast<IGPShapeLimnerImpl*>(command.object);
        if (included == nullptr || !included->EnterForReplay())
            continue;
        const CGPPoint moved =
            MapLimnerPoint(command.rect.left, command.rect.top, top.origin, scaleX, scaleY);
        CGPRect inner(top.origin);
        inner.left = moved.x;
        inner.top = moved.y;
        frames.push_back({included, 0, inner});
    }
    m_walking = false;
}

void IGPShapeLimnerImpl::DrawCommand(IGPSurface* surface, const Command& command, const CGPRect& origin,
                                     float scaleX, float scaleY)
{
    // Each command maps only what it draws with: the walk runs once per command per draw.
    const bool figure = command.kind >= kLimnerDrawRect && command.kind <= kLimnerGradientEllipse;
    const CGPPoint point =
        figure ? CGPPoint() : MapLimnerPoint(command.rect.left, command.rect.top, origin, scaleX, scaleY);
    IGPSurfaceHandier* handier =
        figure || (command.kind == kLimnerDot && command.first >= 2) ? surface->GetHandier() : nullptr;
    const CGPRect rect = figure ? MapLimnerRect(command.rect, origin, scaleX, scaleY) : CGPRect();
    const bool horizontal = command.flag == 1;
    switch (command.kind) {
    case kLimnerMoveTo:
        surface->MoveTo(point.x, point.y);
        break;
    case kLimnerLineTo:
        surface->LineTo(point.x, point.y);
        break;
    case kLimnerSelectPen:
        surface->SelectPen(&command.pen);
        break;
    case kLimnerRevertPen:
        surface->RevertPen();
        break;
    case kLimnerDot:
        if (command.first < 2) {
            surface->SetPixel(point.x, point.y, command.color1);
        } else if (handier != nullptr) {
            const int64_t r = command.first;
            const CGPRect square(
                SaturateToInt32(command.rect.left - r), SaturateToInt32(command.rect.top - r),
                SaturateToInt32(command.rect.left + r), SaturateToInt32(command.rect.top + r));
            handier->FillEllipse(MapLimnerRect(square, origin, scaleX, scaleY), command.color1);
        }
        break;
    case kLimnerDrawRect:
        if (handier != nullptr)
            handier->DrawRect(rect, &command.pen);
        break;
    case kLimnerDrawRoundRect:
        if (handier != nullptr)
            handier->DrawRoundRect(rect, command.first, command.second, &command.pen);
        break;
    case kLimnerDrawEllipse:
        if (handier != nullptr)
            handier->DrawEllipse(rect, &command.pen);
        break;
    case kLimnerFillRect:
        if (handier != nullptr)
            handier->FillRect(rect, command.color1);
        break;
    case kLimnerFillRoundRect:
        if (handier != nullptr)
            handier->FillRoundRect(rect, command.first, command.second, command.color1);
        break;
    case kLimnerFillEllipse:
        if (handier != nullptr)
            handier->FillEllipse(rect, command.color1);
        break;
    case kLimnerGradientRect:
        if (handier != nullptr)
            handier->FillRect(rect, command.color1, command.color2, horizontal);
        break;
    case kLimnerGradientRoundRect:
        if (handier != nullptr)
            handier->FillRoundRect(rect, command.first, command.second, command.color1, command.color2,
                                   horizontal);
        break;
    case kLimnerGradientEllipse:
        if (handier != nullptr)
            handier->FillEllipse(rect, command.color1, command.color2, horizontal);
        break;
    case kLimnerImage:
        if (command.object != nullptr)
            surface->DrawBitmap1(static_cast<IGPBitmap*>(command.object), point.x, point.y, false);
        break;
    case kLimnerVector:
        if (command.object != nullptr)
            surface->DrawVector1(static_cast<IGPVector*>(command.object), point.x, point.y);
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
        auto* included =
            command.kind == kLimnerInclude ? static_cast<IGPShapeLimnerImpl*>(command.object) : nullptr;
        if (included == nullptr) {
            MeasureCommand(command, top.box);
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

void IGPShapeLimnerImpl::MeasureCommand(const Command& command, int64_t box[4])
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
        if (command.object == nullptr)
            break;
        int32_t size[2] = {0, 0};
        if (command.kind == kLimnerImage) {
            size[0] = static_cast<IGPBitmap*>(command.object)->GetWidth();
            size[1] = static_cast<IGPBitmap*>(command.object)->GetHeight();
        } else if (command.kind == kLimnerVector) {
            const CGPRect* frame = static_cast<IGPVector*>(command.object)->GetBounds();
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
// for recursion, as in Replay.
void IGPShapeLimnerImpl::ResetVisits()
{
    std::vector<IGPShapeLimnerImpl*> pending{this};
    while (!pending.empty()) {
        IGPShapeLimnerImpl* limner = pending.back();
        pending.pop_back();
        if (limner->m_visits == 0)
            continue;
        limner->m_visits = 0;
        for (const Command& command : limner->m_commands) {
            if (command.kind == kLimnerInclude && command.object != nullptr)
                pending.push_back(static_cast<IGPShapeLimnerImpl*>(command.object));
        }
    }
}
