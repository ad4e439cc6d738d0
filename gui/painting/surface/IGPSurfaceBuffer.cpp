/*
 * Keeps drawing calls as a list of function objects and plays them back later on another surface,
 * in the order they came. A drawing method wraps its arguments in a lambda; Record builds that
 * lambda in memory from Allocate and links it at the end of the chain that Replay walks. Lambdas
 * with something to destroy go on a second chain as well, which Clear runs through before it
 * rewinds the blocks for reuse. Answers that exist only once a target draws, clip tokens and
 * pieces, are represented by placeholders which the replay fills in.
 */
#include "gui/painting/surface/IGPSurfaceBuffer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "GP/IGPBitmap.h"
#include "GP/IGPVector.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "common/runtime/CLQDebugChannel.h"
#include "gui/painting/pieces/IGPPieceDataInset.h"
#include "gui/painting/surface/CGPSurfacePart.h"
#include "gui/painting/surface/GPRecordedArguments.h"
#include "gui/painting/surface/GPShadeRuns.h"

QXV_DEBUG_CHANNEL("painting")

// One recorded call. Instructions are linked in recording order and live in the buffer's
// blocks, which Clear keeps for the next recording (a sitter-in records every frame anew).
// Most calls copy plain numbers only: their instructions are dropped with their blocks'
// contents and never destroyed one by one.
class IGPSurfaceBuffer::CSFBInstruction
{
public:
    // The parts argument may be null: Replay passes on whatever it was given, and the two surface
    // part calls test it before use.
    virtual void Replay(IGPSurface* target, CGPSurfaceTransformer* parts) = 0;

    // Set by Record when the following call is linked, and null on the last one. The instruction's
    // storage belongs to a block, so it must not be deleted through this link.
    CSFBInstruction* next = nullptr; // owned

protected:
    // Protected and not virtual, so that nothing can be destroyed through this base and a Recorded
    // built on it keeps a trivial destructor. Clear relies on that when it forgets these
    // instructions without visiting them.
    ~CSFBInstruction() = default;
};

// An instruction holding copies that must be destroyed (pens, texts, references): these
// are also linked among themselves, so that Clear and the buffer's end destroy them alone.
class IGPSurfaceBuffer::CSFBOwningInstruction : public CSFBInstruction
{
public:
    // Virtual because Clear holds only this base type, while the copies to destroy sit in the
    // m_call of the derived Recorded. It is called explicitly and frees no storage, which stays
    // with the block.
    virtual ~CSFBOwningInstruction() = default;

    // Skips the instructions that own nothing. After BeginClipShape, MoveTo, LineTo and EndClip,
    // next links all four, while this link leads from the first straight to the fourth.
    CSFBOwningInstruction* nextOwning = nullptr; // owned
};

// An instruction whose replay is a function object holding the copied arguments.
template <typename Call, typename Base> class IGPSurfaceBuffer::Recorded final : public Base
{
public:
    explicit Recorded(Call&& call) : m_call(std::move(call)) {}
    // Not const, because a call may change its own captures: PushSurfacePart records a mutable
    // lambda that gives its part away.
    void Replay(IGPSurface* target, CGPSurfaceTransformer* parts) override { m_call(target, parts); }

private:
    Call m_call;
};

// A recorded begin-clip: the token the target answered when it was last replayed, and
// whether an EndClip already named it (a begin has one end). It lives while an
// instruction holds it and sits meanwhile in the buffer's list.
struct IGPSurfaceBuffer::ClipRecord
{
    // Null until the begin is replayed, then overwritten by each further replay, so a recorded end
    // must read it while replaying and not when it is recorded.
    GPClipToken* targetToken;
    // Counted by ClipHold. A record starts at 0 and goes to 1 with its begin and 2 with its end; a
    // second end is refused before it takes a hold.
    int holders;
    // Set only after the end was really recorded, so an EndClip that failed for lack of memory can
    // be tried again with the same token.
    bool ended;
    ClipRecord* next; // the buffer's list of live records
};

// One instruction's hold on a clip record.
class IGPSurfaceBuffer::ClipHold
{
public:
    ClipHold(IGPSurfaceBuffer& buffer, ClipRecord* record) : m_buffer(&buffer), m_record(record)
    {
        // Each construction from a record adds one hold, matched by the ReleaseClip in the
        // destructor of whichever object carries the hold last.
        ++m_record->holders;
    }
    // Passes the hold on without touching the count. A lambda is moved on its way into the
    // instruction, and the emptied source must not release the record when it is destroyed.
    ClipHold(ClipHold&& other) noexcept
        : m_buffer(other.m_buffer), m_record(std::exchange(other.m_record, nullptr))
    {
    }
    // Without copies a lambda that captures a hold can only be moved, so one instruction accounts
    // for exactly one hold.
    ClipHold(const ClipHold&) = delete;
    ClipHold& operator=(const ClipHold&) = delete;
    ~ClipHold()
    {
        if (m_record != nullptr)
            m_buffer->ReleaseClip(m_record);
    }
    ClipRecord* Get() const { return m_record; }

private:
    // Needed for the release, which unlinks the record from this buffer's list; the buffer
    // therefore has to outlive its holds.
    IGPSurfaceBuffer* m_buffer;
    ClipRecord* m_record;
};

using GPRecordedArguments::CopyFont;
using GPRecordedArguments::CopyPath;
using GPRecordedArguments::CopyPoints;
using GPRecordedArguments::CopyRegion;
using GPRecordedArguments::CopyShape;
using GPRecordedArguments::CopyText;
using GPRecordedArguments::Format;
using GPRecordedArguments::Optional;
using GPRecordedArguments::WithPoints;
using Pen = Optional<CGPPen>;
using Brush = Optional<CGPBrush>;
using Rect = Optional<CGPRect>;

IGPSurfaceBuffer::IGPSurfaceBuffer() = default;

IGPSurfaceBuffer::~IGPSurfaceBuffer()
{
    // Must come before the blocks are freed: the owning instructions lie inside them, and their
    // destructors still have to run and release their clip records.
    Clear();
    // The blocks came from the aligned operator new, so they must go back through the aligned form
    // with the same alignment.
    for (Block& block : m_blocks)
        ::operator delete (block.memory, std::align_val_t{kBlockAlign});
    // Records still held are held only by the caller's tokens, which end with the buffer.
    while (m_clips != nullptr)
        delete std::exchange(m_clips, m_clips->next);
}

// Stops at the instruction that was last when the replay began: a target that records
// into this very buffer appends behind it, and the walk would never end. The next
// instruction is fetched while the target works on this one: the chain of a large
// recording lies in memory no cache holds.
void IGPSurfaceBuffer::Replay(IGPSurface* target, CGPSurfaceTransformer* parts)
{
    if (target == nullptr)
        return;
    // Read once before the walk. On an empty buffer it is null and the loop does not start.
    const CSFBInstruction* last = m_last;
    for (CSFBInstruction* instruction = m_first; instruction != nullptr;) {
        CSFBInstruction* next = instruction->next;
        // On the last instruction next may be null; a prefetch is only a hint and does not fault
        // on such an address.
        __builtin_prefetch(next);
        instruction->Replay(target, parts);
        if (instruction == last)
            break;
        instruction = next;
    }
}

void IGPSurfaceBuffer::Clear()
{
    // The exchange reads nextOwning and moves the head on before the destructor runs, so the link
    // is not read from a destroyed object. Clip records go here too, when the last instruction
    // holding them is destroyed.
    while (m_firstOwning != nullptr)
        std::exchange(m_firstOwning, m_firstOwning->nextOwning)->~CSFBOwningInstruction();
    m_lastOwning = nullptr;
    m_first = nullptr;
    m_last = nullptr;
    // The blocks stay in m_blocks and are handed out again from the first one. With cursor and end
    // both null the room left is 0, so the next Allocate goes to AllocateInNextBlock, which picks
    // up that first block.
    m_nextBlock = 0;
    m_cursor = nullptr;
    m_end = nullptr;
}

// Room in the current block; else see AllocateInNextBlock. Every instruction comes through
// here, so the common case is a bump of the cursor.
void* IGPSurfaceBuffer::Allocate(size_t size)
{
    // Rounds up to a multiple of kBlockAlign, which keeps the cursor aligned for the next
    // instruction. With an alignment of 16, for example, a request of 40 would become (40 + 15) /
    // 16 * 16 = 48, and one of 48 would stay 48.
    size = (size + kBlockAlign - 1) / kBlockAlign * kBlockAlign;
    // The comparison is on the room left and not on an advanced pointer, so the cursor is never
    // moved past the end of the block.
    if (size <= static_cast<size_t>(m_end - m_cursor))
        return std::exchange(m_cursor, m_cursor + size);
    return AllocateInNextBlock(size);
}

// Room in the next block kept from an earlier recording that is large enough, else in a new
// block (as large as the request when that is larger); null when memory runs out.
void* IGPSurfaceBuffer::AllocateInNextBlock(size_t size)
{
    // What is left of the current block is given up, and so is each kept block that is too small:
    // m_nextBlock has already passed it, and it is not offered again before the next Clear.
    while (m_nextBlock < m_blocks.size()) {
        const Block& block = m_blocks[m_nextBlock++];
        if (block.size >= size)
            return StartBlock(block, size);
    }
    const size_t blockSize = std::max(size, kBlockSize);
    // The nothrow form reports a failure as null, which Record turns into false.
    void* memory = ::operator new (blockSize, std::align_val_t{kBlockAlign}, std::nothrow);
    if (memory == nullptr)
        return nullptr;
    // Growing the vector can run out of memory after the block itself was obtained. The block is
    // then in no list, so it has to be freed here or it would leak.
    try {
        m_blocks.push_back(Block{memory, blockSize});
    } catch (const std::bad_alloc&) {
        ::operator delete (memory, std::align_val_t{kBlockAlign});
        return nullptr;
    }
    // Marks the new block as taken. It is the last in the list, so the next request that does not
    // fit finds no kept block left and makes another.
    m_nextBlock = m_blocks.size();
    return StartBlock(m_blocks.back(), size);
}

void* IGPSurfaceBuffer::StartBlock(const Block& block, size_t size)
{
    // The first size bytes go to the caller and the cursor starts behind them. The caller must
    // have checked that the block is at least that large, as nothing is checked here.
    auto* memory = static_cast<std::byte*>(block.memory);
    m_cursor = memory + size;
    m_end = memory + block.size;
    return memory;
}

template <typename Call> bool IGPSurfaceBuffer::Record(Call&& call)
{
    using Stored = std::decay_t<Call>;
    // Decides the base class at compile time from the captures: a lambda of plain ints is simply
    // forgotten by Clear, while one that captures a ClipHold, whose destructor must run, goes on
    // the owning chain.
    constexpr bool kOwning = !std::is_trivially_destructible_v<Stored>;
    using Instruction = Recorded<Stored, std::conditional_t<kOwning, CSFBOwningInstruction, CSFBInstruction>>;
    // Allocate aligns to kBlockAlign and no further, so a capture that needs a stricter alignment
    // has to be stopped at compile time.
    static_assert(alignof(Instruction) <= kBlockAlign);
    void* memory = Allocate(sizeof(Instruction));
    // The call is then missing from the recording. Most drawing methods have no result to report
    // that with; those that hand out a token or a piece answer null instead.
    if (memory == nullptr)
        return false;
    // Built completely before it is linked, so neither chain can reach an instruction that does
    // not exist yet. The conditional below picks the link to fill: the last instruction's next, or
    // m_first when the chain is empty.
    auto* instruction = new (memory) Instruction(std::forward<Call>(call));
    (m_last != nullptr ? m_last->next : m_first) = instruction;
    m_last = instruction;
    if constexpr (kOwning) {
        (m_lastOwning != nullptr ? m_lastOwning->nextOwning : m_firstOwning) = instruction;
        m_lastOwning = instruction;
    }
    return true;
}

// A null pen or brush is recorded as none, without room for a copy.
template <typename Value, typename Draw> void IGPSurfaceBuffer::RecordWith(const Value* value, Draw&& draw)
{
    // Tested while recording and not while replaying, so each of the two lambdas holds only what
    // it needs. Both pass the target the same kind of argument: null if the caller gave null, else
    // the address of the copy inside the instruction.
    if (value == nullptr)
        Record(
            [draw](IGPSurface* t, CGPSurfaceTransformer*) { draw(t, static_cast<const Value*>(nullptr)); });
    else
        Record([draw, copy = *value](IGPSurface* t, CGPSurfaceTransformer*) { draw(t, &copy); });
}

template <typename Clip> GPClipToken* IGPSurfaceBuffer::RecordBeginClip(Clip&& clip)
{
    // Starts with no holder and is put at the head of the list; the hold made below brings the
    // count to 1.
    auto* record = new (std::nothrow) ClipRecord{nullptr, 0, false, m_clips};
    if (record == nullptr)
        return nullptr;
    m_clips = record;
    // Taken before recording so that a failure cleans up by itself: the lambda is destroyed with
    // the hold inside it, the count falls from 1 to 0, and ReleaseClip unlinks and deletes the
    // record. After the move this local hold is empty and releases nothing.
    ClipHold hold(*this, record);
    bool recorded =
        Record([hold = std::move(hold), clip = std::forward<Clip>(clip)](
                   IGPSurface* target, CGPSurfaceTransformer*) { hold.Get()->targetToken = clip(target); });
    // The token is the record's own address, serving as a name. The target's real token is not
    // known until the begin is replayed, when the lambda stores it in the record.
    return recorded ? reinterpret_cast<GPClipToken*>(record) : nullptr;
}

IGPSurfaceBuffer::ClipRecord* IGPSurfaceBuffer::FindClip(GPClipToken* token) const
{
    // Compares addresses and does not look behind the token, because it may come from another
    // surface and point to something that is no ClipRecord.
    for (ClipRecord* record = m_clips; record != nullptr; record = record->next)
        if (reinterpret_cast<GPClipToken*>(record) == token)
            return record;
    return nullptr;
}

void IGPSurfaceBuffer::ReleaseClip(ClipRecord* record)
{
    if (--record->holders > 0)
        return;
    // Walks the links themselves, so that the head of the list and a record in the middle are
    // unlinked in the same way. With C, B, A in the list, releasing B makes C's next point to A.
    for (ClipRecord** link = &m_clips; *link != nullptr; link = &(*link)->next) {
        if (*link == record) {
            *link = record->next;
            delete record;
            return;
        }
    }
}

void IGPSurfaceBuffer::SelectPen(const CGPPen* pen)
{
    // A null pen records the default pen: the replay always selects one.
    CGPPen copy;
    if (pen != nullptr)
        copy = *pen;
    Record([copy](IGPSurface* t, CGPSurfaceTransformer*) { t->SelectPen(&copy); });
}

void IGPSurfaceBuffer::RevertPen()
{
    Record([](IGPSurface* t, CGPSurfaceTransformer*) { t->RevertPen(); });
}

void IGPSurfaceBuffer::SelectBrush(const CGPBrush* brush)
{
    // A null brush becomes a default-constructed one, as with SelectPen. The fill methods differ:
    // there a null brush reaches the target as null.
    CGPBrush copy;
    if (brush != nullptr)
        copy = *brush;
    Record([copy](IGPSurface* t, CGPSurfaceTransformer*) { t->SelectBrush(&copy); });
}

void IGPSurfaceBuffer::RevertBrush()
{
    Record([](IGPSurface* t, CGPSurfaceTransformer*) { t->RevertBrush(); });
}

void IGPSurfaceBuffer::SetPixel(int x, int y, uint32_t color)
{
    Record([=](IGPSurface* t, CGPSurfaceTransformer*) { t->SetPixel(x, y, color); });
}

// The copy lies in the buffer's blocks beside the instruction, which stays trivially
// destroyed.
bool IGPSurfaceBuffer::ShadePixels(const GPShadeRun* runs, int32_t count)
{
    // Nothing to shade counts as done, so true is answered and no instruction is recorded.
    if (runs == nullptr || count <= 0)
        return true;
    // Keeps the multiplication below from wrapping where size_t is narrow; a wrapped size would
    // give a block too small for the copy.
    if (static_cast<size_t>(count) > SIZE_MAX / sizeof(GPShadeRun))
        return false;
    auto* copy = static_cast<GPShadeRun*>(Allocate(sizeof(GPShadeRun) * static_cast<size_t>(count)));
    // ShadeSurfacePixels takes false from ShadePixels as a sign to shade through GetPixel and
    // SetPixel instead.
    if (copy == nullptr)
        return false;
    // The memory is raw, so the runs are constructed in it and not assigned. Nothing destroys them
    // later: Clear just reuses the bytes, so a run must not come to own anything.
    std::uninitialized_copy(runs, runs + count, copy);
    // Goes back through ShadeSurfacePixels, so the way to shade is chosen for the surface that is
    // the target at replay. The pointer stays valid because the copy and the instruction are both
    // dropped by the same Clear.
    return Record(
        [copy, count](IGPSurface* t, CGPSurfaceTransformer*) { ShadeSurfacePixels(*t, copy, count); });
}

void IGPSurfaceBuffer::MoveTo(int x, int y)
{
    Record([=](IGPSurface* t, CGPSurfaceTransformer*) { t->MoveTo(x, y); });
}

void IGPSurfaceBuffer::LineTo(int x, int y)
{
    Record([=](IGPSurface* t, CGPSurfaceTransformer*) { t->LineTo(x, y); });
}

void IGPSurfaceBuffer::BezierTo(const CGPPoint* points, int count)
{
    // The lambda keeps the result of CopyPoints and not the caller's pointer, since the caller's
    // array may be gone by the time of the replay. The other methods that take points do the same.
    Record([p = CopyPoints(points, count)](IGPSurface* t, CGPSurfaceTransformer*) {
        WithPoints(p, [t](const CGPPoint* d, int n) { t->BezierTo(d, n); });
    });
}

void IGPSurfaceBuffer::ArcTo(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
{
    Record(
        [=](IGPSurface* t, CGPSurfaceTransformer*) { t->ArcTo(left, top, right, bottom, x1, y1, x2, y2); });
}

void IGPSurfaceBuffer::PolylineTo(const CGPPoint* points, int count)
{
    Record([p = CopyPoints(points, count)](IGPSurface* t, CGPSurfaceTransformer*) {
        WithPoints(p, [t](const CGPPoint* d, int n) { t->PolylineTo(d, n); });
    });
}

void IGPSurfaceBuffer::DrawLine(int x1, int y1, int x2, int y2, const CGPPen* pen)
{
    // The lambda draws with its parameter p, which RecordWith supplies. Naming pen inside it would
    // make [=] capture the caller's raw pointer, which may no longer be valid at replay. The same
    // holds for the other calls that go through RecordWith.
    RecordWith(pen, [=](IGPSurface* t, const CGPPen* p) { t->DrawLine(x1, y1, x2, y2, p); });
}

void IGPSurfaceBuffer::DrawBezier(const CGPPoint* points, int count, const CGPPen* pen)
{
    // The capture named pen hides the parameter of that name, so pen.Get() asks the stored
    // Optional. The inner lambda takes it by reference and is good only while this replayed call
    // is running.
    Record([p = CopyPoints(points, count), pen = Pen(pen)](IGPSurface* t, CGPSurfaceTransformer*) {
        WithPoints(p, [&](const CGPPoint* d, int n) { t->DrawBezier(d, n, pen.Get()); });
    });
}

void IGPSurfaceBuffer::DrawArc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                               const CGPPen* pen)
{
    RecordWith(pen, [=](IGPSurface* t, const CGPPen* p) {
        t->DrawArc(left, top, right, bottom, x1, y1, x2, y2, p);
    });
}

void IGPSurfaceBuffer::DrawPolyline(const CGPPoint* points, int count, const CGPPen* pen)
{
    Record([p = CopyPoints(points, count), pen = Pen(pen)](IGPSurface* t, CGPSurfaceTransformer*) {
        WithPoints(p, [&](const CGPPoint* d, int n) { t->DrawPolyline(d, n, pen.Get()); });
    });
}

void IGPSurfaceBuffer::DrawPie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                               const CGPPen* pen)
{
    RecordWith(pen, [=](IGPSurface* t, const CGPPen* p) {
        t->DrawPie(left, top, right, bottom, x1, y1, x2, y2, p);
    });
}

void IGPSurfaceBuffer::DrawChord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                                 const CGPPen* pen)
{
    RecordWith(pen, [=](IGPSurface* t, const CGPPen* p) {
        t->DrawChord(left, top, right, bottom, x1, y1, x2, y2, p);
    });
}

void IGPSurfaceBuffer::DrawRect(int left, int top, int right, int bottom, const CGPPen* pen)
{
    RecordWith(pen, [=](IGPSurface* t, const CGPPen* p) { t->DrawRect(left, top, right, bottom, p); });
}

void IGPSurfaceBuffer::DrawRoundRect(int left, int top, int right, int bottom, int cornerWidth,
                                     int cornerHeight, const CGPPen* pen)
{
    RecordWith(pen, [=](IGPSurface* t, const CGPPen* p) {
        t->DrawRoundRect(left, top, right, bottom, cornerWidth, cornerHeight, p);
    });
}

void IGPSurfaceBuffer::DrawEllipse(int left, int top, int right, int bottom, const CGPPen* pen)
{
    RecordWith(pen, [=](IGPSurface* t, const CGPPen* p) { t->DrawEllipse(left, top, right, bottom, p); });
}

void IGPSurfaceBuffer::DrawPolygon(const CGPPoint* points, int count, const CGPPen* pen)
{
    Record([p = CopyPoints(points, count), pen = Pen(pen)](IGPSurface* t, CGPSurfaceTransformer*) {
        WithPoints(p, [&](const CGPPoint* d, int n) { t->DrawPolygon(d, n, pen.Get()); });
    });
}

void IGPSurfaceBuffer::DrawShape(const CGPShape* shape, const CGPPen* pen)
{
    Record([s = CopyShape(shape), pen = Pen(pen)](IGPSurface* t, CGPSurfaceTransformer*) {
        t->DrawShape(s.get(), pen.Get());
    });
}

void IGPSurfaceBuffer::DrawPath(const CGPPath* path, const CGPPen* pen)
{
    Record([p = CopyPath(path), pen = Pen(pen)](IGPSurface* t, CGPSurfaceTransformer*) {
        t->DrawPath(p.get(), pen.Get());
    });
}

void IGPSurfaceBuffer::FillPie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                               const CGPBrush* brush)
{
    RecordWith(brush, [=](IGPSurface* t, const CGPBrush* b) {
        t->FillPie(left, top, right, bottom, x1, y1, x2, y2, b);
    });
}

void IGPSurfaceBuffer::FillChord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                                 const CGPBrush* brush)
{
    RecordWith(brush, [=](IGPSurface* t, const CGPBrush* b) {
        t->FillChord(left, top, right, bottom, x1, y1, x2, y2, b);
    });
}

void IGPSurfaceBuffer::FillRect(int left, int top, int right, int bottom, const CGPBrush* brush)
{
    RecordWith(brush, [=](IGPSurface* t, const CGPBrush* b) { t->FillRect(left, top, right, bottom, b); });
}

void IGPSurfaceBuffer::FillRoundRect(int left, int top, int right, int bottom, int cornerWidth,
                                     int cornerHeight, const CGPBrush* brush)
{
    RecordWith(brush, [=](IGPSurface* t, const CGPBrush* b) {
        t->FillRoundRect(left, top, right, bottom, cornerWidth, cornerHeight, b);
    });
}

void IGPSurfaceBuffer::FillEllipse(int left, int top, int right, int bottom, const CGPBrush* brush)
{
    RecordWith(brush, [=](IGPSurface* t, const CGPBrush* b) { t->FillEllipse(left, top, right, bottom, b); });
}

void IGPSurfaceBuffer::FillPolygon(const CGPPoint* points, int count, const CGPBrush* brush)
{
    Record([p = CopyPoints(points, count), brush = Brush(brush)](IGPSurface* t, CGPSurfaceTransformer*) {
        WithPoints(p, [&](const CGPPoint* d, int n) { t->FillPolygon(d, n, brush.Get()); });
    });
}

void IGPSurfaceBuffer::FillRegion(const CGPRectList* region, const CGPBrush* brush)
{
    Record([r = CopyRegion(region), brush = Brush(brush)](IGPSurface* t, CGPSurfaceTransformer*) {
        t->FillRegion(r.get(), brush.Get());
    });
}

void IGPSurfaceBuffer::FillShape(const CGPShape* shape, const CGPBrush* brush)
{
    Record([s = CopyShape(shape), brush = Brush(brush)](IGPSurface* t, CGPSurfaceTransformer*) {
        t->FillShape(s.get(), brush.Get());
    });
}

void IGPSurfaceBuffer::FillPath(const CGPPath* path, const CGPBrush* brush)
{
    Record([p = CopyPath(path), brush = Brush(brush)](IGPSurface* t, CGPSurfaceTransformer*) {
        t->FillPath(p.get(), brush.Get());
    });
}

void IGPSurfaceBuffer::DrawAndFillPie(int left, int top, int right, int bottom, int x1, int y1, int x2,
                                      int y2, const CGPPen* pen, const CGPBrush* brush)
{
    // RecordWith carries a single optional value, so calls with both a pen and a brush keep an
    // Optional of each. The explicit captures take precedence over [=], which is left to copy the
    // coordinates.
    Record([=, pen = Pen(pen), brush = Brush(brush)](IGPSurface* t, CGPSurfaceTransformer*) {
        t->DrawAndFillPie(left, top, right, bottom, x1, y1, x2, y2, pen.Get(), brush.Get());
    });
}

void IGPSurfaceBuffer::DrawAndFillChord(int left, int top, int right, int bottom, int x1, int y1, int x2,
                                        int y2, const CGPPen* pen, const CGPBrush* brush)
{
    Record([=, pen = Pen(pen), brush = Brush(brush)](IGPSurface* t, CGPSurfaceTransformer*) {
        t->DrawAndFillChord(left, top, right, bottom, x1, y1, x2, y2, pen.Get(), brush.Get());
    });
}

void IGPSurfaceBuffer::DrawAndFillRect(int left, int top, int right, int bottom, const CGPPen* pen,
                                       const CGPBrush* brush)
{
    Record([=, pen = Pen(pen), brush = Brush(brush)](IGPSurface* t, CGPSurfaceTransformer*) {
        t->DrawAndFillRect(left, top, right, bottom, pen.Get(), brush.Get());
    });
}

void IGPSurfaceBuffer::DrawAndFillRoundRect(int left, int top, int right, int bottom, int cornerWidth,
                                            int cornerHeight, const CGPPen* pen, const CGPBrush* brush)
{
    Record([=, pen = Pen(pen), brush = Brush(brush)](IGPSurface* t, CGPSurfaceTransformer*) {
        t->DrawAndFillRoundRect(left, top, right, bottom, cornerWidth, cornerHeight, pen.Get(), brush.Get());
    });
}

void IGPSurfaceBuffer::DrawAndFillEllipse(int left, int top, int right, int bottom, const CGPPen* pen,
                                          const CGPBrush* brush)
{
    Record([=, pen = Pen(pen), brush = Brush(brush)](IGPSurface* t, CGPSurfaceTransformer*) {
        t->DrawAndFillEllipse(left, top, right, bottom, pen.Get(), brush.Get());
    });
}

void IGPSurfaceBuffer::DrawAndFillPolygon(const CGPPoint* points, int count, const CGPPen* pen,
                                          const CGPBrush* brush)
{
    Record([p = CopyPoints(points, count), pen = Pen(pen), brush = Brush(brush)](IGPSurface* t,
                                                                                 CGPSurfaceTransformer*) {
        WithPoints(p, [&](const CGPPoint* d, int n) { t->DrawAndFillPolygon(d, n, pen.Get(), brush.Get()); });
    });
}

void IGPSurfaceBuffer::DrawAndFillShape(const CGPShape* shape, const CGPPen* pen, const CGPBrush* brush)
{
    Record(
        [s = CopyShape(shape), pen = Pen(pen), brush = Brush(brush)](IGPSurface* t, CGPSurfaceTransformer*) {
            t->DrawAndFillShape(s.get(), pen.Get(), brush.Get());
        });
}

void IGPSurfaceBuffer::DrawAndFillPath(const CGPPath* path, const CGPPen* pen, const CGPBrush* brush)
{
    Record([p = CopyPath(path), pen = Pen(pen), brush = Brush(brush)](IGPSurface* t, CGPSurfaceTransformer*) {
        t->DrawAndFillPath(p.get(), pen.Get(), brush.Get());
    });
}

void IGPSurfaceBuffer::BeginTextOut()
{
    Record([](IGPSurface* t, CGPSurfaceTransformer*) { t->BeginTextOut(); });
}

void IGPSurfaceBuffer::OutputText(int x, int y, const char* text, const CGPFont* font)
{
    Record([x, y, s = CopyText(text), f = CopyFont(font)](IGPSurface* t, CGPSurfaceTransformer*) {
        t->OutputText(x, y, s.get(), f.get());
    });
}

void IGPSurfaceBuffer::OutputTextRun(int x, int y, const char* text, const int* advances, int count,
                                     const CGPFont* font)
{
    // Null advances or a count of 0 or less give an empty vector, built from two null pointers.
    // The replay passes the vector's size in place of count, so null advances with a count of 5
    // arrive as a count of 0.
    std::vector<int> kept(advances != nullptr && count > 0 ? advances : nullptr,
                          advances != nullptr && count > 0 ? advances + count : nullptr);
    Record([x, y, s = CopyText(text), a = std::move(kept), f = CopyFont(font)](IGPSurface* t,
                                                                               CGPSurfaceTransformer*) {
        t->OutputTextRun(x, y, s.get(), a.data(), static_cast<int>(a.size()), f.get());
    });
}

void IGPSurfaceBuffer::OutputHiChar(int x, int y, char character, const CGPFont* font)
{
    Record([x, y, character, f = CopyFont(font)](IGPSurface* t, CGPSurfaceTransformer*) {
        t->OutputHiChar(x, y, character, f.get());
    });
}

void IGPSurfaceBuffer::EndTextOut()
{
    Record([](IGPSurface* t, CGPSurfaceTransformer*) { t->EndTextOut(); });
}

void IGPSurfaceBuffer::DrawText(const CGPRect* rect, const char* text, const CGPTextFormat* format)
{
    Record([r = Rect(rect), s = CopyText(text), f = Format(format)](IGPSurface* t, CGPSurfaceTransformer*) {
        t->DrawText(r.Get(), s.get(), f.Get());
    });
}

GPClipToken* IGPSurfaceBuffer::BeginClipShape(const CGPShape* shape, bool intersect)
{
    // The token returned belongs to this buffer and is meant for its EndClip. It is null if the
    // begin could not be recorded, and EndClip ignores a null token, so such a pair leaves no end
    // without its begin.
    return RecordBeginClip(
        [s = CopyShape(shape), intersect](IGPSurface* t) { return t->BeginClipShape(s.get(), intersect); });
}

GPClipToken* IGPSurfaceBuffer::BeginClipPath(const CGPPath* path, bool intersect)
{
    return RecordBeginClip(
        [p = CopyPath(path), intersect](IGPSurface* t) { return t->BeginClipPath(p.get(), intersect); });
}

GPClipToken* IGPSurfaceBuffer::BeginClipRegion(const CGPRectList* region, bool intersect)
{
    return RecordBeginClip([r = CopyRegion(region), intersect](IGPSurface* t) {
        return t->BeginClipRegion(r.get(), intersect);
    });
}

// A token of this buffer ends the clip its begin gave the target at replay, once: a
// second end of the same begin records nothing, or the target would be handed a token it
// already ended. Any other token, which some other surface answered (the front ends
// clips begun before its recording this way), passes unchanged.
void IGPSurfaceBuffer::EndClip(GPClipToken* token)
{
    if (token == nullptr)
        return;
    if (ClipRecord* record = FindClip(token)) {
        if (record->ended) {
            QXV_WARN("clip %p is already ended", static_cast<void*>(token));
            return;
        }
        // The new hold keeps the record alive as long as this instruction. If recording fails, the
        // hold goes with the lambda and the begin's own hold remains.
        if (Record([hold = ClipHold(*this, record)](IGPSurface* t, CGPSurfaceTransformer*) {
                // Read at replay, after the begin earlier in the chain has stored the token of
                // this same replay. If the first replay got T1 and the second T2, the end hands
                // back T1 and then T2.
                t->EndClip(hold.Get()->targetToken);
            }))
            record->ended = true;
        return;
    }
    Record([token](IGPSurface* t, CGPSurfaceTransformer*) { t->EndClip(token); });
}

void IGPSurfaceBuffer::DrawBitmap3(IGPBitmap* bitmap, const CGPRect* destination, uint8_t placement,
                                   const CGPRect* source, bool noLayer)
{
    // The bitmap is kept through a RefPtr inside the instruction and not duplicated here, whereas
    // the two rectangles become Optionals in the lambda, so a null rectangle can be passed on as
    // null.
    Record([b = RefPtr<IGPBitmap>(bitmap), d = Rect(destination), placement, s = Rect(source),
            noLayer](IGPSurface* t, CGPSurfaceTransformer*) {
        t->DrawBitmap3(b.Get(), d.Get(), placement, s.Get(), noLayer);
    });
}

void IGPSurfaceBuffer::DrawBitmap2(IGPBitmap* bitmap, int x, int y, int width, int height, bool noLayer)
{
    Record([=, b = RefPtr<IGPBitmap>(bitmap)](IGPSurface* t, CGPSurfaceTransformer*) {
        t->DrawBitmap2(b.Get(), x, y, width, height, noLayer);
    });
}

void IGPSurfaceBuffer::DrawBitmap1(IGPBitmap* bitmap, int x, int y, bool noLayer)
{
    Record([=, b = RefPtr<IGPBitmap>(bitmap)](IGPSurface* t, CGPSurfaceTransformer*) {
        t->DrawBitmap1(b.Get(), x, y, noLayer);
    });
}

void IGPSurfaceBuffer::DrawVector3(IGPVector* vector, const CGPRect* rect, int mode)
{
    Record([v = RefPtr<IGPVector>(vector), r = Rect(rect), mode](IGPSurface* t, CGPSurfaceTransformer*) {
        t->DrawVector3(v.Get(), r.Get(), mode);
    });
}

void IGPSurfaceBuffer::DrawVector2(IGPVector* vector, int x, int y, int width, int height)
{
    Record([=, v = RefPtr<IGPVector>(vector)](IGPSurface* t, CGPSurfaceTransformer*) {
        t->DrawVector2(v.Get(), x, y, width, height);
    });
}

void IGPSurfaceBuffer::DrawVector1(IGPVector* vector, int x, int y)
{
    Record([=, v = RefPtr<IGPVector>(vector)](IGPSurface* t, CGPSurfaceTransformer*) {
        t->DrawVector1(v.Get(), x, y);
    });
}

bool IGPSurfaceBuffer::BeginAlpha4(const CGPRect* rect, const uint8_t* alpha)
{
    Record([r = Rect(rect), a = Optional<uint8_t>(alpha)](IGPSurface* t, CGPSurfaceTransformer*) {
        t->BeginAlpha4(r.Get(), a.Get());
    });
    // The target is first asked at replay, long after the caller needs an answer, so what its
    // BeginAlpha4 returns then is dropped. The other three BeginAlpha methods answer in the same
    // way.
    return true;
}

bool IGPSurfaceBuffer::BeginAlpha3(const CGPRect* rect, IGPBitmap* mask, uint8_t placement, bool maskOnly)
{
    Record([r = Rect(rect), m = RefPtr<IGPBitmap>(mask), placement, maskOnly](IGPSurface* t,
                                                                              CGPSurfaceTransformer*) {
        t->BeginAlpha3(r.Get(), m.Get(), placement, maskOnly);
    });
    return true;
}

bool IGPSurfaceBuffer::BeginAlpha2(const CGPRect* rect, uint32_t keyPixel)
{
    Record([r = Rect(rect), keyPixel](IGPSurface* t, CGPSurfaceTransformer*) {
        t->BeginAlpha2(r.Get(), keyPixel);
    });
    return true;
}

bool IGPSurfaceBuffer::BeginAlpha1(const CGPRect* rect, uint8_t alpha)
{
    Record(
        [r = Rect(rect), alpha](IGPSurface* t, CGPSurfaceTransformer*) { t->BeginAlpha1(r.Get(), alpha); });
    return true;
}

// No token ties this to a begin as it does for clips. Which begin it ends follows only from its
// place in the recording, and the buffer does not check that the two are paired; the forbid,
// invert, gray and hole calls work alike.
void IGPSurfaceBuffer::EndAlpha()
{
    Record([](IGPSurface* t, CGPSurfaceTransformer*) { t->EndAlpha(); });
}

void IGPSurfaceBuffer::SetAlphaFull()
{
    Record([](IGPSurface* t, CGPSurfaceTransformer*) { t->SetAlphaFull(); });
}

void IGPSurfaceBuffer::SetAlphaRegion(const CGPRectList* region)
{
    Record([r = CopyRegion(region)](IGPSurface* t, CGPSurfaceTransformer*) { t->SetAlphaRegion(r.get()); });
}

void IGPSurfaceBuffer::SetForbidAlpha(const CGPRectList* region)
{
    Record([r = CopyRegion(region)](IGPSurface* t, CGPSurfaceTransformer*) { t->SetForbidAlpha(r.get()); });
}

void IGPSurfaceBuffer::BeginForbidColorAlpha(int forbid)
{
    Record([forbid](IGPSurface* t, CGPSurfaceTransformer*) { t->BeginForbidColorAlpha(forbid); });
}

void IGPSurfaceBuffer::EndForbidColorAlpha()
{
    Record([](IGPSurface* t, CGPSurfaceTransformer*) { t->EndForbidColorAlpha(); });
}

void IGPSurfaceBuffer::BeginInvertColor(int mask)
{
    Record([mask](IGPSurface* t, CGPSurfaceTransformer*) { t->BeginInvertColor(mask); });
}

void IGPSurfaceBuffer::EndInvertColor()
{
    Record([](IGPSurface* t, CGPSurfaceTransformer*) { t->EndInvertColor(); });
}

void IGPSurfaceBuffer::BeginGray(uint8_t percent, uint8_t effect)
{
    Record([percent, effect](IGPSurface* t, CGPSurfaceTransformer*) { t->BeginGray(percent, effect); });
}

void IGPSurfaceBuffer::EndGray()
{
    Record([](IGPSurface* t, CGPSurfaceTransformer*) { t->EndGray(); });
}

void IGPSurfaceBuffer::BeginHole(int hole)
{
    Record([hole](IGPSurface* t, CGPSurfaceTransformer*) { t->BeginHole(hole); });
}

void IGPSurfaceBuffer::EndHole()
{
    Record([](IGPSurface* t, CGPSurfaceTransformer*) { t->EndHole(); });
}

void IGPSurfaceBuffer::BeginEnvelopHole(int hole)
{
    Record([hole](IGPSurface* t, CGPSurfaceTransformer*) { t->BeginEnvelopHole(hole); });
}

void IGPSurfaceBuffer::EndEnvelopHole()
{
    Record([](IGPSurface* t, CGPSurfaceTransformer*) { t->EndEnvelopHole(); });
}

void IGPSurfaceBuffer::Flush(const CGPRect* rect, bool force)
{
    // Recorded like a drawing call: nothing is flushed now, and the target gets the request at
    // this place in the order.
    Record([r = Rect(rect), force](IGPSurface* t, CGPSurfaceTransformer*) { t->Flush(r.Get(), force); });
}

IGPPieceData* IGPSurfaceBuffer::GetFullPiece()
{
    // The caller needs a piece now, but the target can supply one only at replay. The proxy is
    // returned at once, and the replay gives it the target's piece through SetReal.
    RefPtr<IGPPieceDataInset> proxy = RefPtr<IGPPieceDataInset>::Adopt(IGPPieceDataInset::Create());
    // The lambda holds its own reference to the proxy, so the replay can still fill it if the
    // caller has let go. On failure the RefPtr drops the proxy and the caller gets null.
    if (!proxy || !Record([proxy](IGPSurface* t, CGPSurfaceTransformer*) {
            IGPSurfacePieces* pieces = t->GetPieces();
            proxy->SetReal(pieces != nullptr ? pieces->GetFullPiece() : nullptr);
        }))
        return nullptr;
    // Leak hands this function's reference over to the caller without releasing it.
    return proxy.Leak();
}

void IGPSurfaceBuffer::GetPiece(const CGPRect* rect, IGPPieceData** out)
{
    // Without a place for the answer nothing is recorded. Otherwise the answer is set to null
    // first, so that a failure below leaves the caller with null and not with an old pointer.
    if (out == nullptr)
        return;
    *out = nullptr;
    RefPtr<IGPPieceDataInset> proxy = RefPtr<IGPPieceDataInset>::Adopt(IGPPieceDataInset::Create());
    if (!proxy || !Record([proxy, r = Rect(rect)](IGPSurface* t, CGPSurfaceTransformer*) {
            IGPSurfacePieces* pieces = t->GetPieces();
            // Stays null if the target has no pieces, and SetReal is called even then, so each
            // replay sets the proxy anew.
            IGPPieceData* real = nullptr;
            if (pieces != nullptr)
                pieces->GetPiece(r.Get(), &real);
            proxy->SetReal(real);
        }))
        return;
    *out = proxy.Leak();
}

void IGPSurfaceBuffer::SetPiece(const CGPRect* rect, IGPPieceData* piece)
{
    // The piece may be a proxy from GetPiece or GetFullPiece of this buffer. That call was
    // recorded earlier, so its replay has already given the proxy its real piece when this one
    // runs.
    Record([r = Rect(rect), p = RefPtr<IGPPieceData>(piece)](IGPSurface* t, CGPSurfaceTransformer*) {
        if (IGPSurfacePieces* pieces = t->GetPieces())
            pieces->SetPiece(r.Get(), p.Get());
    });
}

void IGPSurfaceBuffer::SetPiecePixel(int x, int y, uint32_t pixel)
{
    Record([=](IGPSurface* t, CGPSurfaceTransformer*) {
        if (IGPSurfacePieces* pieces = t->GetPieces())
            pieces->SetPiecePixel(x, y, pixel);
    });
}

void IGPSurfaceBuffer::UpdatePiece(const CGPRect* target, const CGPRect* source, IGPPieceData* piece)
{
    Record([to = Rect(target), from = Rect(source), p = RefPtr<IGPPieceData>(piece)](IGPSurface* t,
                                                                                     CGPSurfaceTransformer*) {
        // A target that answers no pieces skips the call, and the replay goes on with the next
        // instruction. The other calls that write pieces do the same.
        if (IGPSurfacePieces* pieces = t->GetPieces())
            pieces->UpdatePiece(to.Get(), from.Get(), p.Get());
    });
}

void IGPSurfaceBuffer::OverwritePiece(const CGPRect* rect, uint32_t pixel)
{
    Record([r = Rect(rect), pixel](IGPSurface* t, CGPSurfaceTransformer*) {
        if (IGPSurfacePieces* pieces = t->GetPieces())
            pieces->OverwritePiece(r.Get(), pixel);
    });
}

void IGPSurfaceBuffer::ZeroPiece(const CGPRect* rect)
{
    Record([r = Rect(rect)](IGPSurface* t, CGPSurfaceTransformer*) {
        if (IGPSurfacePieces* pieces = t->GetPieces())
            pieces->ZeroPiece(r.Get());
    });
}

// The part is handed to the replay's parts target once; a later replay pushes nothing.
void IGPSurfaceBuffer::PushSurfacePart(IGPSurface*, int list, std::unique_ptr<CGPSurfacePart> part)
{
    // The lambda is mutable because handing over the part empties the captured pointer. If a
    // replay has no parts target, the part stays in the instruction for a later replay that has
    // one. The surface given while recording is ignored; the replay's target takes its place.
    Record([list, part = std::move(part)](IGPSurface* t, CGPSurfaceTransformer* parts) mutable {
        if (parts != nullptr && part != nullptr)
            parts->PushSurfacePart(t, list, std::move(part));
    });
}

void IGPSurfaceBuffer::PopSurfacePart(IGPSurface*, int list)
{
    Record([list](IGPSurface* t, CGPSurfaceTransformer* parts) {
        // A replay without a parts target skips the pop, just as it skips the push, so the two
        // stay matched there.
        if (parts != nullptr)
            parts->PopSurfacePart(t, list);
    });
}
