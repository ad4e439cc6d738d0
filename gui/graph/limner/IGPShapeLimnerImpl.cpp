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
// rectangle maps its four sides alike. Images and pictures keep their own size. Each replay
// first counts a visit and draws nothing once the visits pass the limit, so a limner met
// again through inclusions is drawn at most max_visits times in one pass; measuring tests
// before counting, so it measures once more than it draws. The owner resets the counters
// afterwards (ResetVisits). The walk allocates nothing.
void IGPShapeLimnerImpl::Replay(IGPSurface* surface, const CGPRect* origin, float scaleX, float scaleY)
{
    if (surface == nullptr || origin == nullptr)
        return;
    if (m_visits < INT8_MAX)
        ++m_visits;
    if (m_visits > m_maxVisits || m_commands.empty())
        return;
    // An included limner may be released while drawn only through this one's list, which
    // is not changed by drawing.
    for (size_t index = 0; index < m_commands.size(); ++index)
        DrawCommand(surface, m_commands[index], *origin, scaleX, scaleY);
}

void IGPShapeLimnerImpl::DrawCommand(IGPSurface* surface, const Command& command, const CGPRect& origin,
                                     float scaleX, float scaleY)
{
    const CGPPoint point = MapLimnerPoint(command.rect.left, command.rect.top, origin, scaleX, scaleY);
    IGPSurfaceHandier* handier = command.kind >= kLimnerDot && command.kind <= kLimnerGradientEllipse
                                     ? surface->GetHandier()
                                     : nullptr;
    const CGPRect rect = MapLimnerRect(command.rect, origin, scaleX, scaleY);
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
    case kLimnerInclude: {
        CGPRect moved(origin);
        moved.left = point.x;
        moved.top = point.y;
        static_cast<IGPShapeLimnerImpl*>(command.object)->Replay(surface, &moved, scaleX, scaleY);
        break;
    }
    default:
        break;
    }
}

void IGPShapeLimnerImpl::GetExtent(int32_t* width, int32_t* height)
{
    if (m_visits > m_maxVisits)
        return;
    if (m_visits < INT8_MAX)
        ++m_visits;
    int64_t box[4] = {0, 0, 0, 0};
    for (size_t index = 0; index < m_commands.size(); ++index)
        MeasureCommand(m_commands[index], box);
    if (width != nullptr)
        *width = SaturateToInt32(box[2] - box[0] + m_hmargin);
    if (height != nullptr)
        *height = SaturateToInt32(box[3] - box[1] + m_vmargin);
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
        } else {
            static_cast<IGPShapeLimnerImpl*>(command.object)->GetExtent(&size[0], &size[1]);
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

// The early stop on 0 ends the walk in rings.
void IGPShapeLimnerImpl::ResetVisits()
{
    if (m_visits == 0)
        return;
    m_visits = 0;
    for (const Command& command : m_commands) {
        if (command.kind == kLimnerInclude && command.object != nullptr)
            static_cast<IGPShapeLimnerImpl*>(command.object)->ResetVisits();
    }
}
