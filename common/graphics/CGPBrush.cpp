/*
 * Keeps the fill of an area as a flags word, two colours and one pointer whose type follows from
 * the kind in the low three flag bits. The setters store a value and raise its set mark, and
 * MergeInto reads those marks to complete a less specific choice. Grids, inset lists and objects
 * come in through Assign or Share, which take the new reference before giving up the old one. Kind
 * and pointer have to change together, since the kind decides how the pointer is released.
 * Destroying a grid or list destroys the brushes inside it, so one release can run down a tree of
 * nested brushes.
 */
#include "common/graphics/CGPBrush.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "QXV/IQXVObject.h"
#include "common/graphics/CGPRect.h"
#include "common/runtime/LQAssert.h"

// note [brush merge]
// Styles build a brush by merging variants into it, most specific first, so MergeInto only
// fills what the target lacks:
// 1. an attached object here is held by a target that has none;
// 2. a target of another kind (not 0) takes nothing more; a target of kind 0 drops its data
//    and takes this kind;
// 3. each part set here and not in the target is copied and marked: kind 1 colour, second
//    colour and parameter; kind 2 first colour, second colour and parameter; kinds 3 and 4
//    the shared block; kind 5 the object.

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
constexpr uint32_t kKindColor = 1;
constexpr uint32_t kKindGradient = 2;
constexpr uint32_t kKindGrid = 3;
constexpr uint32_t kKindInsetList = 4;
constexpr uint32_t kKindObject = 5;

// Both kinds of shared block count in steps of Block::kCountStep and are never counted or
// freed from Block::kPermanent up; counting stops there instead of wrapping.
template <typename Block> void AddRefBlock(Block* block)
{
    // The step lies above the flag bits, so they survive counting: a grid of 2 rows and 3 columns
    // with one reference is 0x40C2 and becomes 0x80C2 with a second.
    if (block != nullptr && block->countWord < Block::kPermanent)
        block->countWord += Block::kCountStep;
}

void DestroyBlock(CGPBrushGrid* grid)
{
    delete[] grid->brushes;
    delete grid;
}

void DestroyBlock(CGPBrushInsetList* list)
{
    // The exchange reads the next link and moves on to it before the old node is deleted.
    for (CGPBrushInsetNode* node = list->head; node != nullptr;)
        delete std::exchange(node, node->next);
    delete list;
}

template <typename Block> void ReleaseBlock(Block* block)
{
    if (block == nullptr || block->countWord >= Block::kPermanent)
        return;
    // A block whose count is already 0 was freed or never counted: the release build leaves it
    // alone rather than free it twice.
    QXV_ASSERT(block->countWord >= Block::kCountStep,
               "a shared brush block was released by an owner that held no count of it");
    if (block->countWord < Block::kCountStep)
        return;
    block->countWord -= Block::kCountStep;
    // The test is for less than one step, not for zero, because flag bits remain: a list word of 3
    // (one reference, bit 0 set) drops to 1 and the list goes.
    if (block->countWord < Block::kCountStep)
        DestroyBlock(block);
}

// The kind alone decides what the untyped pointer is cast to, so the two must belong together.
// Kinds without shared data fall through and nothing is counted.
void AddRefKindData(uint32_t kind, void* data)
{
    if (data == nullptr)
        return;
    if (kind == kKindGrid)
        AddRefBlock(static_cast<CGPBrushGrid*>(data));
    else if (kind == kKindInsetList)
        AddRefBlock(static_cast<CGPBrushInsetList*>(data));
    else if (kind == kKindObject)
        static_cast<IQXVObject*>(data)->AddRef();
}

void ReleaseKindData(uint32_t kind, void* data)
{
    if (data == nullptr)
        return;
    if (kind == kKindGrid)
        ReleaseBlock(static_cast<CGPBrushGrid*>(data));
    else if (kind == kKindInsetList)
        ReleaseBlock(static_cast<CGPBrushInsetList*>(data));
    else if (kind == kKindObject)
        static_cast<IQXVObject*>(data)->Release();
}

bool HoldsSharedData(uint32_t kind)
{
    return kind == kKindGrid || kind == kKindInsetList || kind == kKindObject;
}

// The set mark of each kind's shared data.
uint32_t SharedMark(uint32_t kind)
{
    // Callers ask HoldsSharedData first or pass a kind it accepts, so the default case stands for
    // kind 5.
    switch (kind) {
    case kKindGrid:
        return CGPBrush::kGridSet;
    case kKindInsetList:
        return CGPBrush::kInsetListSet;
    default:
        return CGPBrush::kObjectSet;
    }
}

} // namespace

CGPBrush::CGPBrush()
    : m_color(kOpaqueBlack), m_color2(kOpaqueBlack), m_flags(kShareStep | kGridding | kKindColor)
{
}

CGPBrush::CGPBrush(uint32_t color)
    : m_color(color), m_color2(kOpaqueWhite), m_flags(kShareStep | kGridding | kColorSet | kKindColor)
{
}

// The default constructor runs first because Assign keeps the share count already in m_flags and
// releases whatever m_shared holds; both must be valid by then. The insets are copied apart since
// Assign leaves them out.
CGPBrush::CGPBrush(const CGPBrush& other) : CGPBrush()
{
    Assign(&other);
    std::copy(std::begin(other.m_insets), std::end(other.m_insets), std::begin(m_insets));
}

CGPBrush& CGPBrush::operator=(const CGPBrush& other)
{
    Assign(&other);
    std::copy(std::begin(other.m_insets), std::end(other.m_insets), std::begin(m_insets));
    return *this;
}

void CGPBrush::SetInsets(int8_t left, int8_t top, int8_t right, int8_t bottom)
{
    m_insets[0] = left;
    m_insets[1] = top;
    m_insets[2] = right;
    m_insets[3] = bottom;
}

int8_t CGPBrush::GetInset(int side) const
{
    return side >= 0 && side < 4 ? m_insets[side] : 0;
}

void CGPBrush::ApplyInsets(CGPRect& rect) const
{
    // The sum is made in 64 bits so that an edge near the 32-bit limit cannot overflow before it
    // is clamped. With a left inset of 3 and a right inset of -2, edges 10 and 100 become 13 and
    // 102.
    rect.left = ClampToCoord(int64_t{rect.left} + m_insets[0]);
    rect.top = ClampToCoord(int64_t{rect.top} + m_insets[1]);
    rect.right = ClampToCoord(int64_t{rect.right} - m_insets[2]);
    rect.bottom = ClampToCoord(int64_t{rect.bottom} - m_insets[3]);
}

CGPBrush::~CGPBrush()
{
    DropData();
}

void CGPBrush::Assign(const CGPBrush* other)
{
    if (other == this)
        return;
    // The new references are taken before the old ones go: the other brush may live inside
    // the shared data this brush is about to release.
    uint32_t kind = kKindColor;
    uint32_t color = kOpaqueBlack;
    uint32_t color2 = kOpaqueBlack;
    uint32_t kept = kGridding; // gridding flag, parameter and set marks
    void* shared = nullptr;
    RefPtr<IQXVObject> attached;
    if (other != nullptr) {
        kind = other->GetKind();
        kept = other->m_flags & kGridding;
        attached = other->m_attached;
        color = 0;
        // A brush of kind 0, 3, 4 or 5 has no second colour to give, so this one keeps its own.
        color2 = m_color2;
        if (kind == kKindColor || kind == kKindGradient) {
            color = other->m_color;
            color2 = other->m_color2;
            // All marks of the kind are raised, even those the other brush lacks, so a later merge
            // into this brush replaces neither its colours nor its parameter.
            kept |= (other->m_flags & kParamMask) |
                    (kind == kKindColor ? kColorSet | kParamSet | kColor2Set
                                        : kGradientColorSet | kColor2Set | kGradientParamSet);
        } else if (HoldsSharedData(kind)) {
            shared = other->m_shared;
            kept |= SharedMark(kind);
        }
    }
    if (attached)
        kept |= kAttachedSet;
    AddRefKindData(kind, shared);
    const uint32_t oldKind = GetKind();
    void* oldShared = std::exchange(m_shared, shared);
    RefPtr<IQXVObject> oldAttached = std::exchange(m_attached, std::move(attached));
    m_color = color;
    m_color2 = color2;
    // A brush shared on the heap keeps its own count whatever it is assigned.
    m_flags = (m_flags & kShareMask) | kept | kind;
    // The old data goes last, when every field already has its new value. The other brush may be
    // destroyed by this, so it must not be read from here on.
    ReleaseKindData(oldKind, oldShared);
    oldAttached.Reset();
}

bool CGPBrush::operator==(const CGPBrush& other) const
{
    // Set marks, the gridding flag and the share count play no part in equality.
    if (GetKind() != other.GetKind() || m_attached.Get() != other.m_attached.Get() ||
        GetParam() != other.GetParam() ||
        !std::equal(std::begin(m_insets), std::end(m_insets), other.m_insets))
        return false;
    switch (GetKind()) {
    case kKindColor:
    case kKindGradient:
        return m_color == other.m_color && m_color2 == other.m_color2;
    case kKindGrid:
    case kKindInsetList:
    case kKindObject:
        // Shared data is compared by address: two grids built separately with the same content are
        // unequal.
        return m_shared == other.m_shared;
    default:
        return true;
    }
}

void CGPBrush::MergeInto(CGPBrush& target) const
{
    if (&target == this)
        return;
    if (m_attached && !target.m_attached)
        target.SetAttached(m_attached.Get());
    const uint32_t kind = GetKind();
    // A default-constructed brush already has kind 1, so a gradient merged into it stops here; a
    // target that should take any kind needs kind 0.
    if (target.GetKind() != 0 && target.GetKind() != kind)
        return;
    if (target.GetKind() == 0) {
        // DropData picks the release by the kind in the flags, so it has to run before the new
        // kind is written.
        target.DropData();
        target.m_flags = (target.m_flags & ~kKindMask) | kind;
    }
    // A target with flags 0x60001 lacks the colour mark 0x100 and takes the colour; one with
    // 0x60101 keeps its own.
    auto lacks = [&](uint32_t mark) { return (m_flags & mark) != 0 && (target.m_flags & mark) == 0; };
    if (kind == kKindColor || kind == kKindGradient) {
        const uint32_t colorMark = kind == kKindColor ? kColorSet : kGradientColorSet;
        const uint32_t paramMark = kind == kKindColor ? kParamSet : kGradientParamSet;
        if (lacks(colorMark)) {
            target.m_color = m_color;
            target.m_flags |= colorMark;
        }
        if (lacks(kColor2Set)) {
            target.m_color2 = m_color2;
            target.m_flags |= kColor2Set;
        }
        if (lacks(paramMark))
            target.m_flags = (target.m_flags & ~kParamMask) | (m_flags & kParamMask) | paramMark;
    } else if (HoldsSharedData(kind) && lacks(SharedMark(kind))) {
        // Both brushes then hold the same block, so a later change to it shows through either.
        target.Share(kind, m_shared, SharedMark(kind));
    }
}

CGPBrushGrid* CGPBrush::GetGrid() const
{
    return GetKind() == kKindGrid ? static_cast<CGPBrushGrid*>(m_shared) : nullptr;
}

CGPBrushInsetList* CGPBrush::GetInsetList() const
{
    return GetKind() == kKindInsetList ? static_cast<CGPBrushInsetList*>(m_shared) : nullptr;
}

IQXVObject* CGPBrush::GetObject() const
{
    return GetKind() == kKindObject ? static_cast<IQXVObject*>(m_shared) : nullptr;
}

void CGPBrush::SetKind(uint32_t kind)
{
    // Only the low three bits count, so 9 means kind 1. Setting the present kind again keeps its
    // data.
    if (GetKind() == (kind & kKindMask))
        return;
    DropData();
    m_flags = (m_flags & ~kKindMask) | (kind & kKindMask);
}

// The kind is left as it is. MergeInto looks at this mark for kind 1 only; a gradient's first
// colour shares the field but is marked by SetGradientColor.
void CGPBrush::SetColor(uint32_t color)
{
    m_color = color;
    m_flags |= kColorSet;
}

void CGPBrush::SetParam(uint32_t param)
{
    // Five bits are kept, so 33 is stored as 1.
    m_flags = (m_flags & ~kParamMask) | ((param & 31) << kParamShift) | kParamSet;
}

void CGPBrush::SetGradientColor(uint32_t color)
{
    m_color = color;
    m_flags |= kGradientColorSet;
}

void CGPBrush::SetColor2(uint32_t color)
{
    m_color2 = color;
    m_flags |= kColor2Set;
}

void CGPBrush::SetGradientParam(uint32_t param)
{
    m_flags = (m_flags & ~kParamMask) | ((param & 31) << kParamShift) | kGradientParamSet;
}

void CGPBrush::SetObject(IQXVObject* object)
{
    Share(kKindObject, object, kObjectSet);
}

void CGPBrush::SetGrid(CGPBrushGrid* grid)
{
    Share(kKindGrid, grid, kGridSet);
}

void CGPBrush::SetInsetList(CGPBrushInsetList* list)
{
    Share(kKindInsetList, list, kInsetListSet);
}

void CGPBrush::Share(uint32_t kind, void* data, uint32_t mark)
{
    // Counting first lets the brush be given the data it already holds: the count goes up and down
    // again without reaching zero.
    AddRefKindData(kind, data);
    const uint32_t oldKind = GetKind();
    void* old = std::exchange(m_shared, data);
    if (oldKind != kind)
        m_color = 0; // as DropData of the old kind
    // The mark is raised even for null data, so such a brush counts as having its data set and a
    // merge does not fill it.
    m_flags = (m_flags & ~kKindMask) | kind | mark;
    ReleaseKindData(oldKind, old);
}

void CGPBrush::DropData()
{
    // The pointer is cleared before the release so that the brush no longer refers to data that
    // may be going away. The kind stays, and GetGrid and its siblings then answer null.
    void* old = std::exchange(m_shared, nullptr);
    m_color = 0;
    ReleaseKindData(GetKind(), old);
}

void CGPBrush::SetGridding(uintptr_t value, bool overScroller)
{
    if ((m_flags & kGridding) == 0)
        return;
    if (CGPBrushGrid* grid = GetGrid()) {
        grid->gridding = value;
        // Only bit 13 changes; rows, columns and count stay, and a permanent word remains
        // permanent. Every brush sharing the grid sees the new value.
        grid->countWord = overScroller ? grid->countWord | CGPBrushGrid::kOverScroller
                                       : grid->countWord & ~CGPBrushGrid::kOverScroller;
    } else if (CGPBrushInsetList* list = GetInsetList()) {
        if ((list->countWord & CGPBrushInsetList::kPassGridding) == 0)
            return;
        // Each listed brush checks its own gridding flag, and one that holds a list passes the
        // value further down.
        for (CGPBrushInsetNode* node = list->head; node != nullptr; node = node->next)
            node->brush.SetGridding(value, overScroller);
    }
}

void CGPBrush::AddRefShared()
{
    // The count stops when all 14 bits are set, since one more step would wrap it to zero.
    if ((m_flags & kShareMask) != kShareMask)
        m_flags += kShareStep;
}

void CGPBrush::ReleaseShared()
{
    QXV_ASSERT((m_flags & kShareMask) != 0, "a heap brush was released more often than it was shared");
    if ((m_flags & kShareMask) == 0)
        return;
    // Construction already gives a count of 1, so a release without an earlier AddRefShared
    // deletes the brush. Nothing may touch the members afterwards.
    m_flags -= kShareStep;
    if ((m_flags & kShareMask) == 0)
        delete this;
}

void CGPBrush::SetAttached(IQXVObject* object)
{
    m_attached = object;
    m_flags = object != nullptr ? m_flags | kAttachedSet : m_flags & ~kAttachedSet;
}
