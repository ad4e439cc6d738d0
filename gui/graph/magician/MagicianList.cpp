/*
 * Keeps an ordered list of effect commands and applies it to sizes, layout and drawing. The Add
 * methods append a command with its numbers; Measure runs a size through the commands and stores
 * in the resizing ones the growth they caused. BeginDraw then narrows the rectangle by that
 * growth, opens the effects and pushes their kinds on the caller's stack, from which EndDraw
 * closes them in reverse. A BeginDraw with no new Measure before it works with the growth of the
 * last one, or with zero if there was none.
 */
#include "gui/graph/magician/MagicianList.h"

#include <cmath>

#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceTransformer.h"
#include "common/containers/CCallbackStack.h"
#include "gui/graph/editor/GraphCoordinates.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

namespace {

// The number is both the tag of a stored command and the value pushed on the draw stack, so a new
// kind that opens something needs a case in BeginCommand and one in EndMagicianEffect. Offset and
// margins only change rectangles and are never pushed.
enum MagicianKind : uint16_t
{
    kMagicianOffset = 1,
    kMagicianMargins = 2,
    kMagicianRotate = 3,
    kMagicianZoom = 4,
    kMagicianFlip = 5,
    kMagicianShear = 6,
    kMagicianAffine = 7,
    kMagicianMatrix = 8,
    kMagicianGray = 9,
    kMagicianAlpha = 10,
    kMagicianHistogram = 11,
};

constexpr float kMagicianPi = 3.141593f;

float Radians(float degrees)
{
    return degrees * kMagicianPi / 180.0f;
}

// Moves both sides of one axis in by half the growth each, so the content keeps its
// untransformed size in the middle: a growth of 60 moves the near side 30 in, the far 30.
void ShrinkAxis(int32_t& nearSide, int32_t& farSide, int32_t growth)
{
    // Halves truncate and the far side takes the rest, so nothing is lost on odd growth: 5 moves
    // the near side in by 2 and the far side by 3. Negative growth moves both sides out: -60
    // widens the axis by 30 on each side.
    nearSide = SaturatingAdd(nearSide, growth / 2);
    farSide = SaturatingAdd(farSide, -(static_cast<int64_t>(growth) - growth / 2));
}

void ShrinkRect(CGPRect* rect, int32_t dw, int32_t dh)
{
    if (rect == nullptr)
        return;
    ShrinkAxis(rect->left, rect->right, dw);
    ShrinkAxis(rect->top, rect->bottom, dh);
}

// Undoes one opened effect by its kind. Grey and alpha are closed on the surface itself, the
// others on its transformer, matching where BeginCommand opened them.
void EndMagicianEffect(IGPSurface* surface, uintptr_t kind)
{
    if (kind == kMagicianGray) {
        surface->EndGray();
        return;
    }
    if (kind == kMagicianAlpha) {
        surface->EndAlpha();
        return;
    }
    IGPSurfaceTransformer* transformer = surface->GetTransformer();
    if (transformer == nullptr)
        return;
    switch (kind) {
    case kMagicianRotate:
        transformer->EndRotate();
        break;
    case kMagicianZoom:
        transformer->EndZoom();
        break;
    case kMagicianFlip:
        transformer->EndFlip();
        break;
    case kMagicianShear:
        transformer->EndShear();
        break;
    case kMagicianAffine:
        transformer->EndAffine();
        break;
    case kMagicianMatrix:
        transformer->EndMatrix();
        break;
    case kMagicianHistogram:
        transformer->EndHistogram();
        break;
    default:
        break;
    }
}

} // namespace

MagicianList::Command& MagicianList::Append(uint16_t kind)
{
    m_commands.emplace_back();
    m_commands.back().kind = kind;
    // The reference holds only until the next Append, which may move the vector's storage; the Add
    // methods fill in the command at once.
    return m_commands.back();
}

void MagicianList::AddOffset(int32_t a, int32_t b)
{
    Command& command = Append(kMagicianOffset);
    command.ints[0] = a;
    command.ints[1] = b;
}

void MagicianList::AddMargins(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    Command& command = Append(kMagicianMargins);
    command.ints[0] = left;
    command.ints[1] = top;
    command.ints[2] = right;
    command.ints[3] = bottom;
    // Counted once for the list, until it ends.
    const bool before = m_insetsReachOut;
    // Once set, the flag stays set, so a later margins command that does not reach out cannot
    // clear it. Passing the old and new values lets the count see only the first change.
    m_insetsReachOut = before || IGPWidgetImpl::InsetsReachOut(command.ints);
    IGPWidgetImpl::CountInsetsReachingOut(before, m_insetsReachOut);
}

MagicianList::~MagicianList()
{
    // Reports the flag going back to false, the counterpart of the report in AddMargins.
    IGPWidgetImpl::CountInsetsReachingOut(m_insetsReachOut, false);
}

void MagicianList::AddRotate(float angle)
{
    Append(kMagicianRotate).floats[0] = angle;
}

void MagicianList::AddZoom(float x, float y)
{
    Command& command = Append(kMagicianZoom);
    command.floats[0] = x;
    command.floats[1] = y;
}

void MagicianList::AddFlip(uint8_t mode)
{
    Append(kMagicianFlip).bytes[0] = mode;
}

void MagicianList::AddShear(float x, float y)
{
    Command& command = Append(kMagicianShear);
    command.floats[0] = x;
    command.floats[1] = y;
}

// The four factors decide the measured size; tx and ty do not enter it and only move the
// rectangles when drawing begins.
void MagicianList::AddAffine(float m0, float m1, float m2, float m3, int32_t tx, int32_t ty)
{
    Command& command = Append(kMagicianAffine);
    command.floats[0] = m0;
    command.floats[1] = m1;
    command.floats[2] = m2;
    command.floats[3] = m3;
    command.ints[0] = tx;
    command.ints[1] = ty;
}

void MagicianList::AddMatrix(const CGPMatrix& matrix)
{
    Append(kMagicianMatrix).matrix = matrix;
}

void MagicianList::AddGray(uint8_t level)
{
    Append(kMagicianGray).bytes[0] = level;
}

void MagicianList::AddAlpha(uint8_t alpha)
{
    Append(kMagicianAlpha).bytes[0] = alpha;
}

void MagicianList::AddHistogram(uint8_t first, uint8_t second)
{
    Command& command = Append(kMagicianHistogram);
    command.bytes[0] = first;
    command.bytes[1] = second;
}

// note [magician effects]: measuring runs the commands in order over (w, h):
//   margins   w += left + right, h += top + bottom
//   rotate    the box of the rotated rectangle: |cos a| w + |sin a| h by |sin a| w + |cos a| h
//   zoom      w * x by h * y
//   shear     |tan x| h + w + 0.5 by |tan y| w + h + 0.5
//   affine    |m0| w + |m2| h + 0.5 by |m3| w + |m1| h + 0.5
//   matrix    the transformed box
// each truncated, every conversion saturating (tan 90 degrees times a width is no int). The
// resizing kinds keep their growth (dw, dh); drawing shrinks the rectangle by it on each
// side, so the child draws at its own size in the middle, then opens the effect over it.
void MagicianList::Measure(int32_t* width, int32_t* height)
{
    if (width == nullptr || height == nullptr)
        return;
    for (Command& command : m_commands) {
        // Read again for each command, since each works on the size the one before left. Starting
        // from 100 by 40, margins of 10, 5, 10, 5 give 120 by 50, and a zoom of 1.5 by 2 then
        // gives 180 by 100 with a growth of 60 and 50.
        const float w = static_cast<float>(*width);
        const float h = static_cast<float>(*height);
        int32_t newWidth = *width;
        int32_t newHeight = *height;
        switch (command.kind) {
        case kMagicianMargins:
            *width = SaturateToInt32(static_cast<int64_t>(*width) + command.ints[0] + command.ints[2]);
            *height = SaturateToInt32(static_cast<int64_t>(*height) + command.ints[1] + command.ints[3]);
            // Margins keep no growth: BeginCommand takes the four sides off directly, and they
            // need not be equal on both sides.
            continue;
        case kMagicianRotate: {
            // Absolute values, because a cosine or sine turns negative in other quadrants while
            // the box needs lengths. At 90 degrees, 100 by 40 becomes 40 by 100, a growth of -60
            // and 60. Drawing then turns a seat of (0, 0, 40, 100) into (-30, 30, 70, 70), which
            // is 100 by 40 again about the same centre.
            const float c = std::fabs(std::cos(Radians(command.floats[0])));
            const float s = std::fabs(std::sin(Radians(command.floats[0])));
            newWidth = TruncateToInt32(c * w + s * h);
            newHeight = TruncateToInt32(s * w + c * h);
            break;
        }
        case kMagicianZoom:
            newWidth = TruncateToInt32(w * command.floats[0]);
            newHeight = TruncateToInt32(h * command.floats[1]);
            break;
        case kMagicianShear:
            newWidth = TruncateToInt32(std::fabs(std::tan(Radians(command.floats[0]))) * h + w + 0.5f);
            newHeight = TruncateToInt32(std::fabs(std::tan(Radians(command.floats[1]))) * w + h + 0.5f);
            break;
        case kMagicianAffine:
            newWidth =
                TruncateToInt32(std::fabs(command.floats[0]) * w + std::fabs(command.floats[2]) * h + 0.5f);
            newHeight =
                TruncateToInt32(std::fabs(command.floats[3]) * w + std::fabs(command.floats[1]) * h + 0.5f);
            break;
        case kMagicianMatrix:
            // If the matrix gives no size, the old one is kept and the growth becomes zero, so
            // drawing does not shrink for it.
            if (!command.matrix.GetTransformedSize(*width, *height, &newWidth, &newHeight)) {
                newWidth = *width;
                newHeight = *height;
            }
            break;
        // Kinds that do not resize pass the size on, and their growth stays at its initial zero.
        default:
            continue;
        }
        // Must be taken before the new size overwrites the old one. The subtraction is done in 64
        // bits so that it cannot overflow before it is saturated.
        command.dw = SaturateToInt32(static_cast<int64_t>(newWidth) - *width);
        command.dh = SaturateToInt32(static_cast<int64_t>(newHeight) - *height);
        *width = newWidth;
        *height = newHeight;
    }
}

void MagicianList::InsetForArrange(bool horizontal, CGPRect* rect) const
{
    if (rect == nullptr)
        return;
    // Margins commands add up, whatever stands between them. On the horizontal axis, a left of 8
    // and a right of 12 turn 0 to 100 into 8 to 88, and top and bottom stay untouched for the
    // other pass.
    for (const Command& command : m_commands) {
        if (command.kind != kMagicianMargins)
            continue;
        if (horizontal) {
            rect->left = SaturatingAdd(rect->left, command.ints[0]);
            rect->right = SaturatingAdd(rect->right, -static_cast<int64_t>(command.ints[2]));
        } else {
            rect->top = SaturatingAdd(rect->top, command.ints[1]);
            rect->bottom = SaturatingAdd(rect->bottom, -static_cast<int64_t>(command.ints[3]));
        }
    }
}

void MagicianList::InsetAll(CGPRect* rect) const
{
    InsetForArrange(true, rect);
    InsetForArrange(false, rect);
}

void MagicianList::OffsetPoint(CGPPoint* point) const
{
    if (point == nullptr)
        return;
    for (const Command& command : m_commands) {
        if (command.kind == kMagicianMargins)
            point->Set(SaturatingAdd(point->x, command.ints[0]), SaturatingAdd(point->y, command.ints[1]));
    }
}

void MagicianList::BeginDraw(IGPSurface* surface, CGPRect* rect, CGPRect* second, CCallbackStack* stack)
{
    if (surface == nullptr || rect == nullptr || stack == nullptr)
        return;
    // Takes the place of a missing second rectangle, so BeginCommand can work on references
    // without testing for null.
    CGPRect unused;
    for (const Command& command : m_commands)
        BeginCommand(surface, command, *rect, second != nullptr ? *second : unused, stack);
}

// An effect whose Begin did not run is not pushed, so nothing ends it.
void MagicianList::BeginCommand(IGPSurface* surface, const Command& command, CGPRect& rect, CGPRect& second,
                                CCallbackStack* stack)
{
    // Without a transformer the effects that need one are not opened, though the rectangle changes
    // below still take place.
    IGPSurfaceTransformer* transformer = surface->GetTransformer();
    bool opened = false;
    switch (command.kind) {
    case kMagicianOffset:
        rect.left = SaturatingAdd(rect.left, command.ints[0]);
        rect.top = SaturatingAdd(rect.top, command.ints[1]);
        return;
    case kMagicianMargins:
        rect.DeflateSides(command.ints[0], command.ints[1], command.ints[2], command.ints[3]);
        return;
    case kMagicianFlip:
    case kMagicianGray:
    case kMagicianAlpha:
    case kMagicianHistogram:
        break;
    // The resizing kinds shrink both rectangles before the effect opens, as the Begin calls are
    // given the rectangle at the content's own size.
    default:
        ShrinkRect(&rect, command.dw, command.dh);
        ShrinkRect(&second, command.dw, command.dh);
        break;
    }
    switch (command.kind) {
    case kMagicianRotate:
        // A turn of zero degrees changes nothing, so it is not opened and has nothing to close.
        opened = transformer != nullptr && command.floats[0] != 0.0f;
        if (opened)
            transformer->BeginRotate(&rect, command.floats[0]);
        break;
    case kMagicianZoom:
        // Both factors must be nonzero here, while a shear opens when either of its angles is.
        opened = transformer != nullptr && command.floats[0] != 0.0f && command.floats[1] != 0.0f;
        if (opened)
            transformer->BeginZoom(&rect, command.floats[0], command.floats[1]);
        break;
    case kMagicianFlip:
        opened = transformer != nullptr;
        if (opened)
            transformer->BeginFlip(&rect, command.bytes[0]);
        break;
    case kMagicianShear:
        opened = transformer != nullptr && (command.floats[0] != 0.0f || command.floats[1] != 0.0f);
        if (opened)
            transformer->BeginShear(&rect, command.floats[0], command.floats[1]);
        break;
    case kMagicianAffine:
        rect.Offset(command.ints[0], command.ints[1]);
        second.Offset(command.ints[0], command.ints[1]);
        opened = transformer != nullptr;
        if (opened)
            transformer->BeginAffine(&rect, command.floats[0], command.floats[1], command.floats[2],
                                     command.floats[3], command.ints[0], command.ints[1]);
        break;
    case kMagicianMatrix:
        opened = transformer != nullptr;
        if (opened)
            transformer->BeginMatrix(&rect, &command.matrix);
        break;
    case kMagicianGray:
        surface->BeginGray(command.bytes[0], 0);
        opened = true;
        break;
    case kMagicianAlpha:
        // The surface can decline transparency; its answer decides whether there is anything to
        // close.
        opened = surface->BeginAlpha1(&rect, command.bytes[0]);
        break;
    case kMagicianHistogram:
        opened = transformer != nullptr;
        if (opened)
            transformer->BeginHistogram(&rect, command.bytes[0], command.bytes[1]);
        break;
    default:
        break;
    }
    // Without a node to remember it the effect is closed at once, so the surface stays
    // balanced.
    if (opened && !stack->Push(surface, command.kind))
        EndMagicianEffect(surface, command.kind);
}

void MagicianList::EndDraw(IGPSurface* surface, CCallbackStack* stack)
{
    if (surface == nullptr || stack == nullptr)
        return;
    // The popped value is the kind pushed by BeginCommand and picks the matching End call. Reverse
    // order matters because effects nest: with a rotation opened before a zoom, the zoom has to
    // end first.
    uintptr_t kind = 0;
    while (stack->Pop(&kind) != nullptr)
        EndMagicianEffect(surface, kind);
}
