#include "parsing/scan/CLexScandBase.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "CO/ICOByteStream.h"
#include "LEX/ILexRunProvider.h"
#include "LEX/ILexScanNotifier.h"
#include "LEX/ILexTokenProvider.h"
#include "common/runtime/LQAssert.h"
#include "common/text/LQText.h"
#include "parsing/lexer/LexValue.h"
#include "parsing/states/CLQStateDriver.h"
#include "parsing/states/CLQStateMachine.h"
#include "parsing/states/CLQStateTable.h"
#include "parsing/states/CLQStateTableDriver.h"
#include "parsing/states/EVStepKind.h"

// note [scan positions]
//
// Text may arrive in pieces (ScanText calls, stream blocks), and a token may span them.
// The engine numbers every byte of the scan by its position since the scan began and
// keeps, besides the piece being scanned, the last 255 bytes before it: a push-back
// (at most 255) can then step back over a piece boundary and read those bytes again.
// Nothing moves before the oldest byte held.
//
// The lexeme is the text of the current token. Consumed bytes join it lazily: the run
// from m_runStart to the byte being stepped is appended when a token ends (less its
// trimmed tail), when a byte is dropped (the run before it), and at the end of each piece
// (the whole run, so that the next piece continues the token). After a token with
// push-back p the next run starts p bytes before the end of the consumed text, so those
// bytes are read again.
//
// A scan that keeps stepping without reaching a byte it has not read before fails, so a
// rule that matches the empty text cannot loop forever: after the furthest byte read, up
// to the machine's state count plus 255 (the largest push-back) further steps are allowed.
//
// End (Finish) fires the closing transition with every pending byte in the lexeme: at
// the end of the input nothing was read past the token, so trim and push-back take
// nothing from it. A state without a closing transition while bytes are pending means the
// input ended inside a token: OnError hears of it (counts 0).

// note [idle steps]
//
// Most bytes of a text only move the machine on: their transition ends no token, drops
// nothing and pushes nothing back, so OnTransition does nothing for them but answer true.
// The engine steps a run of such bytes of the current piece itself, without calling its
// action for each (StepRuns of the table driver, and of the linked driver, which also
// leaves out vetoable transitions, whose Veto calls the notifier), then brings its counts
// (steps, the furthest byte, bytes read again) up to where the same steps one by one would
// have left them. A byte whose transition only ends a token (a plain step) does not end
// the run: the driver kept the token's value and where it leads when it mapped the state,
// so the engine ends the token itself (RunPlainStep) and the run goes on from the byte the
// push-back names, in the driver's next state, without the driver's selection and the
// calls through the action. Any other byte ends the run and takes the ordinary step; so
// does a plain step that the stall limit may fail, and the bytes after one whose push-back
// reaches back over the start of the piece or into bytes the stall limit may cut short.
//
// A source's run (ILexRunProvider) is stepped the same way, its codes read as the bytes
// the driver steps: the characters stepped join the lexeme, with a mark each, when a plain
// step ends a token or the run stops, into room made for the whole run beforehand, so that
// no join can fail halfway; a run without that room takes the ordinary steps. A push-back
// that reaches back over the start of the run ends it, as one character at a time would.

namespace {

constexpr uint32_t kBlockSize = 8192;
constexpr int32_t kMaxPushBack = 255;

// What OnTransition does, scanning text, on a transition that the driver fires without
// asking Veto first: only answer true with no push-back (idle), or end a token, whatever
// the kind (plain).
EVStepKind ClassifyTextTransition(uint8_t kind, uint32_t valueLow)
{
    if (LexTokenId(valueLow) > 0)
        return EVStepKind::Plain;
    return LexPushBack(valueLow) == 0 && kind != static_cast<uint8_t>(LexActionKind::Drop)
               ? EVStepKind::Idle
               : EVStepKind::Other;
}

// The linked driver asks Veto of its candidates: it answers false without a call to OnVeto
// for all but the vetoable ones, which take the ordinary step.
// Lambdas, so that the drivers' templates call them directly.
constexpr auto kClassifyLinkedStep = [](const EVActionData& actionData, uint32_t valueLow, uint32_t) {
    return actionData.m_kind != static_cast<uint8_t>(LexActionKind::Vetoable)
               ? ClassifyTextTransition(actionData.m_kind, valueLow)
               : EVStepKind::Other;
};

constexpr auto kClassifyTableStep = [](const EVActionData& actionData, uint32_t valueLow, uint32_t) {
    return ClassifyTextTransition(actionData.m_kind, valueLow);
};

// The byte a source's character code is stepped as: codes outside a byte step as 255.
uint8_t StepByteOf(int32_t code)
{
    return code < 0 || code > 255 ? 255 : static_cast<uint8_t>(code);
}

int64_t TextLength(const char* text, int32_t budget)
{
    if (budget <= 0)
        return static_cast<int64_t>(std::strlen(text));
    const void* terminator = std::memchr(text, '\0', static_cast<size_t>(budget));
    return terminator != nullptr ? static_cast<const char*>(terminator) - text : budget;
}

} // namespace

CLexScandBase::CLexScandBase() = default;

CLexScandBase::~CLexScandBase()
{
    if (m_driver != nullptr)
        m_driver->Release();
}

bool CLexScandBase::AttachMachine(CLQStateMachine* machine)
{
    if (machine == nullptr || m_driver != nullptr)
        return false;
    m_machine = machine;
    m_machineDriver = machine->CreateMachineDriver(this);
    return TakeDriver(m_machineDriver);
}

bool CLexScandBase::AttachTable(CLQStateTable* table)
{
    if (table == nullptr || m_driver != nullptr)
        return false;
    m_table = table;
    m_tableDriver = table->CreateTableDriver(this);
    return TakeDriver(m_tableDriver);
}

bool CLexScandBase::TakeDriver(IEVStateDriver* driver)
{
    m_driver = driver;
    if (driver == nullptr) {
        m_machine = nullptr;
        m_table = nullptr;
        m_tableDriver = nullptr;
        m_machineDriver = nullptr;
    }
    return driver != nullptr;
}

void CLexScandBase::DestroyEngine()
{
    if (IEVStateDriver* driver = m_driver) {
        m_driver = nullptr;
        m_tableDriver = nullptr;
        m_machineDriver = nullptr;
        driver->Release(); // drops the driver's reference to this engine
    }
    Release();
}

int32_t CLexScandBase::FilterToken(int32_t token, const char*, int32_t)
{
    return token;
}

void CLexScandBase::OnError(const char*, int32_t, int32_t, int32_t, int32_t) {}

void CLexScandBase::OnRejected(const char*, int32_t) {}

const char* CLexScandBase::GetTokenName(int32_t)
{
    return "";
}

bool CLexScandBase::Veto(int32_t input, const EVActionData* actionData)
{
    return actionData != nullptr && actionData->m_kind == static_cast<uint8_t>(LexActionKind::Vetoable) &&
           OnVeto(input);
}

bool CLexScandBase::ScanText(const char* text, uintptr_t a, uintptr_t b, int32_t budget)
{
    if (text == nullptr)
        return false;
    return ScanPiece(reinterpret_cast<const uint8_t*>(text), TextLength(text, budget), a, b, budget > 0);
}

bool CLexScandBase::ScanBytes(const uint8_t* bytes, int32_t length, uintptr_t a, uintptr_t b)
{
    if (bytes == nullptr || length < 0)
        return false;
    return ScanPiece(bytes, length, a, b, false);
}

bool CLexScandBase::ScanStream(ICOByteStream* stream, const char* closingText, uintptr_t a, uintptr_t b)
{
    if (stream == nullptr || m_driver == nullptr)
        return false;
    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[kBlockSize]);
    if (!block)
        return false;
    // A short block is no end of the stream: only a read of nothing is.
    uint32_t skip = 0;
    for (bool first = true;; first = false) {
        const uint32_t length = stream->Read(block.get(), 1, kBlockSize);
        if (length == 0)
            break;
        if (first && DetectTextEncoding(block.get(), static_cast<int>(length)) == TextEncoding::Utf8)
            skip = 3;
        if (length > skip && !ScanBytes(block.get() + skip, static_cast<int32_t>(length - skip), a, b))
            return false;
        skip = 0;
    }
    if (closingText != nullptr && !ScanText(closingText, a, b, 0))
        return false;
    return Finish(a, b);
}

bool CLexScandBase::Finish(uintptr_t a, uintptr_t b)
{
    if (m_driver == nullptr)
        return false;
    // Bytes read into no token yet: a state that cannot close here ends the input inside
    // a token, which is a failure of the input, not a quiet end.
    const bool pending = m_lexeme.GetLength() > 0;
    m_finishing = true;
    m_refused = false;
    m_failed = false;
    intptr_t out = 0;
    const bool finished = m_driver->Finish(a, b, 0, 0, &out);
    m_finishing = false;
    ResetScan();
    if (!finished && pending && !m_refused && !m_failed)
        OnError(nullptr, 0, 0, 0, 0);
    return finished && !m_failed;
}

int64_t CLexScandBase::RunEnd(int64_t position, int64_t pieceEnd, int32_t stallLimit) const
{
    // Bytes read again count towards the stall limit: the step that would pass it is left
    // to the ordinary step, which fails. Whether a run starts on bytes read again changes
    // with every token that pushes back: only the rare cut of the run branches.
    const int64_t rereadable = m_furthest - position + 1;
    const int64_t allowed = std::max<int64_t>(static_cast<int64_t>(stallLimit) - m_rereads, 0);
    if ((rereadable > 0) & (allowed < rereadable))
        return std::min(pieceEnd, position + allowed);
    return pieceEnd;
}

int64_t CLexScandBase::RunPlainStep(int64_t last, int64_t steps, uint32_t valueLow, int32_t stallLimit,
                                    uintptr_t a, uintptr_t b, bool budgeted, int64_t heldStart)
{
    // CountSteps, but the step that would pass the stall limit is left to the ordinary
    // step, which fails.
    const int64_t furthest = m_furthest;
    const bool fresh = last > furthest;
    const int32_t rereads = fresh ? 0 : m_rereads + static_cast<int32_t>(steps);
    if (rereads > stallLimit) [[unlikely]]
        return kEVRunDeclined;
    m_position = last;
    m_stepped += static_cast<int32_t>(steps);
    m_rereads = rereads;
    m_furthest = fresh ? last : furthest;
    if (budgeted)
        m_budget = static_cast<int32_t>(m_pieceEnd - last - 1);
    const int16_t token = LexTokenId(valueLow);
    const uint8_t back = LexPushBack(valueLow);
    const int64_t consumedEnd = last + 1;
    const int64_t keptEnd = consumedEnd - LexTrim(valueLow);
    const int64_t runStart = m_runStart;
    const int64_t pieceStart = m_pieceStart;
    const int64_t next = std::max(heldStart, consumedEnd - back);
    bool delivered;
    if (runStart >= pieceStart && keptEnd >= runStart && m_lexeme.GetLength() == 0) [[likely]] {
        // The token began in this piece: its text is copied once, straight from it.
        const bool assigned =
            m_lexeme.Append(m_piece + (runStart - pieceStart), keptEnd - runStart, m_pieceEnd - runStart);
        m_failed = !assigned;
        m_runStart = assigned ? next : runStart;
        delivered = assigned && DeliverText(token, a, b);
    } else {
        delivered = OnTextTransition(token, back, LexTrim(valueLow), 0, a, b);
    }
    if (!delivered) {
        if (!m_refused)
            OnError(nullptr, m_stepped, 0, m_stepped, m_stepped);
        return kEVRunFailed;
    }
    return next;
}

bool CLexScandBase::GoesOnInRun(int64_t position, int32_t stallLimit) const
{
    return position >= m_pieceStart && RunEnd(position, m_pieceEnd, stallLimit) == m_pieceEnd;
}

void CLexScandBase::CountSteps(int64_t last, int64_t steps)
{
    // Where the steps up to last, one by one, would have left the counts: a byte read
    // before counts towards the stall limit until one that was not restarts the count.
    // Without a branch on whether the last byte is read again, which changes with every
    // token that pushes back.
    const bool fresh = last > m_furthest;
    m_position = last;
    m_stepped += static_cast<int32_t>(steps);
    m_rereads = (m_rereads + static_cast<int32_t>(steps)) * static_cast<int32_t>(!fresh);
    m_furthest = std::max(m_furthest, last);
}

bool CLexScandBase::ScanPiece(const uint8_t* bytes, int64_t length, uintptr_t a, uintptr_t b, bool budgeted)
{
    if (m_driver == nullptr)
        return false;
    m_mode = Mode::Text;
    m_refused = false;
    m_failed = false;
    m_stepped = 0;
    m_budget = 0;
    m_piece = bytes;
    m_pieceEnd = m_pieceStart + length;
    int64_t position = m_pieceStart;
    bool scanned = true;
    if (m_machineDriver != nullptr)
        scanned = ScanPieceWith(*m_machineDriver, kClassifyLinkedStep, position, a, b, budgeted);
    else if (m_tableDriver != nullptr)
        scanned = ScanPieceWith(*m_tableDriver, kClassifyTableStep, position, a, b, budgeted);
    const bool ended = EndBlock(position);
    m_piece = nullptr;
    return scanned && ended;
}

template <typename Driver, typename Classify>
bool CLexScandBase::ScanPieceWith(Driver& driver, Classify classify, int64_t& position, uintptr_t a,
                                  uintptr_t b, bool budgeted)
{
    // What is held stays put until EndBlock: the loop reads it from locals.
    const uint8_t* const bytes = m_piece;
    const int64_t pieceStart = m_pieceStart;
    const int64_t pieceEnd = m_pieceEnd;
    const int64_t heldStart = HeldStart();
    while (position < pieceEnd) {
        // Only an action or a token's delivery changes the machine; a run stops where one
        // did, so the limit holds for the run and the step that ends it.
        const int32_t stallLimit = GetStallLimit();
        // The idle steps are counted with the step that ends them.
        int64_t idle = 0;
        if (position >= pieceStart) {
            // Indices of the run are positions in the piece; see note [idle steps].
            int64_t from = position - pieceStart; // the first step not counted yet
            bool failed = false;
            bool stopped = false; // after a plain step, at position
            const int64_t stop =
                driver.StepRuns(bytes, from, RunEnd(position, pieceEnd, stallLimit) - pieceStart, classify,
                                [&](int64_t i, uint32_t valueLow) {
                                    const int64_t next = RunPlainStep(pieceStart + i, i - from + 1, valueLow,
                                                                      stallLimit, a, b, budgeted, heldStart);
                                    if (next < 0) {
                                        failed = next == kEVRunFailed;
                                        return next;
                                    }
                                    position = next;
                                    if (!GoesOnInRun(next, stallLimit)) {
                                        stopped = true;
                                        return kEVRunTakenStop;
                                    }
                                    from = next - pieceStart;
                                    return from;
                                });
            if (failed) {
                position = pieceStart + stop + 1; // the failing byte was consumed
                return false;
            }
            if (stopped)
                continue;
            position = pieceStart + stop;
            idle = stop - from;
            if (position >= pieceEnd) {
                if (idle > 0) {
                    CountSteps(position - 1, idle);
                    m_budget = 0; // nothing left of the piece
                }
                break;
            }
        }
        if (budgeted)
            m_budget = static_cast<int32_t>(pieceEnd - position - 1);
        // Only a push-back over the start of the piece reads the bytes held from before it.
        const uint8_t byte = position >= pieceStart ? bytes[position - pieceStart] : ByteAt(position);
        uint8_t pushBack = 0;
        const int32_t input = static_cast<int8_t>(byte);
        const typename Driver::PlainStep plain = driver.FindPlainStep(input);
        if (plain.m_valueLow != 0 ? !StepPlain(driver, plain, position, idle, a, b, stallLimit, pushBack)
                                  : !StepWith(driver, position, idle, input, a, b, stallLimit, pushBack)) {
            ++position; // the failing byte was consumed
            return false;
        }
        position = std::max(heldStart, position + 1 - pushBack);
    }
    return true;
}

uint8_t CLexScandBase::ByteAt(int64_t position) const
{
    QXV_ASSERT(position >= HeldStart() && position < m_pieceEnd, "the scan reads only the bytes it holds");
    if (position >= m_pieceStart)
        return m_piece[position - m_pieceStart];
    return m_history[m_historyLength - (m_pieceStart - position)];
}

bool CLexScandBase::AppendHeld(int64_t from, int64_t to)
{
    from = std::max(from, HeldStart());
    if (from >= to)
        return true;
    if (from < m_pieceStart) {
        const int64_t heldEnd = std::min(to, m_pieceStart);
        if (!m_lexeme.Append(&m_history[m_historyLength - (m_pieceStart - from)], heldEnd - from))
            return false;
        if (heldEnd == to)
            return true;
        from = heldEnd;
    }
    return m_lexeme.Append(m_piece + (from - m_pieceStart), to - from, m_pieceEnd - from);
}

bool CLexScandBase::EndBlock(int64_t end)
{
    const bool appended = AppendHeld(m_runStart, end);
    m_runStart = std::max(m_runStart, end);
    // The bytes before the next piece: the newest 255 of what is held up to end.
    const int64_t keepFrom = std::max(HeldStart(), end - kMaxPushBack);
    uint8_t kept[kMaxPushBack];
    for (int64_t position = keepFrom; position < end; ++position)
        kept[position - keepFrom] = ByteAt(position);
    m_historyLength = static_cast<int32_t>(end - keepFrom);
    std::memcpy(m_history, kept, static_cast<size_t>(m_historyLength));
    m_pieceStart = end;
    return appended;
}

namespace {

// A driver known only by its interface, stepped as the concrete ones are.
struct InterfaceStepper
{
    IEVStateDriver& m_driver;

    bool StepDefault(CLexScandBase&, int32_t input, uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d,
                     intptr_t* out)
    {
        return m_driver.Step(input, a, b, c, d, out);
    }
};

} // namespace

bool CLexScandBase::StepCharacter(int64_t position, int32_t input, uintptr_t a, uintptr_t b,
                                  uint8_t& pushBack)
{
    const int32_t stallLimit = GetStallLimit();
    if (m_machineDriver != nullptr)
        return StepWith(*m_machineDriver, position, 0, input, a, b, stallLimit, pushBack);
    if (m_tableDriver != nullptr)
        return StepWith(*m_tableDriver, position, 0, input, a, b, stallLimit, pushBack);
    InterfaceStepper stepper{*m_driver};
    return StepWith(stepper, position, 0, input, a, b, stallLimit, pushBack);
}

template <typename Driver>
bool CLexScandBase::StepWith(Driver& driver, int64_t position, int64_t idle, int32_t input, uintptr_t a,
                             uintptr_t b, int32_t stallLimit, uint8_t& pushBack)
{
    // A byte not read before restarts the count, which never passes the limit then.
    CountSteps(position, idle + 1);
    if (m_rereads > stallLimit) {
        OnError(nullptr, m_stepped, 0, m_stepped, m_stepped);
        return false;
    }
    intptr_t out = 0;
    // The driver is stepped without the interface: this is the step of every byte.
    if (!driver.StepDefault(*this, input, a, b, 0, 0, &out)) {
        if (!m_refused)
            OnError(nullptr, m_stepped, 0, m_stepped, m_stepped);
        return false;
    }
    pushBack = static_cast<uint8_t>(out);
    return true;
}

template <typename Driver>
inline bool CLexScandBase::StepPlain(Driver& driver, const typename Driver::PlainStep& step, int64_t position,
                                     int64_t idle, uintptr_t a, uintptr_t b, int32_t stallLimit,
                                     uint8_t& pushBack)
{
    CountSteps(position, idle + 1);
    if (m_rereads > stallLimit) {
        OnError(nullptr, m_stepped, 0, m_stepped, m_stepped);
        return false;
    }
    // OnTransition of a token's end, without the driver's look at its cell or transition.
    const uint8_t back = LexPushBack(step.m_valueLow);
    if (!OnTextTransition(LexTokenId(step.m_valueLow), back, LexTrim(step.m_valueLow), 0, a, b)) {
        if (!m_refused)
            OnError(nullptr, m_stepped, 0, m_stepped, m_stepped);
        return false;
    }
    driver.TakePlainStep(step);
    pushBack = back;
    return true;
}

int32_t CLexScandBase::GetStallLimit() const
{
    const int32_t states = m_machine != nullptr ? m_machine->GetStateCount()
                           : m_table != nullptr ? m_table->GetRowCount()
                                                : 0;
    return states + kMaxPushBack;
}

bool CLexScandBase::OnTransition(uintptr_t a, uintptr_t b, uintptr_t, uintptr_t,
                                 const EVActionData* actionData, uint32_t valueLow, uint32_t, intptr_t* out)
{
    const uint8_t kind = actionData != nullptr ? actionData->m_kind : 0;
    // Most steps of a text scan end no token and drop nothing: the consumed run joins the
    // lexeme later (see note [scan positions]).
    if (LexTokenId(valueLow) <= 0 && kind != static_cast<uint8_t>(LexActionKind::Drop) &&
        m_mode == Mode::Text && !m_finishing) [[likely]] {
        if (out != nullptr)
            *out = LexPushBack(valueLow);
        return true;
    }
    return ApplyTransition(a, b, kind, valueLow, out);
}

bool CLexScandBase::ApplyTransition(uintptr_t a, uintptr_t b, uint8_t kind, uint32_t valueLow, intptr_t* out)
{
    const int16_t token = LexTokenId(valueLow);
    // At the end of the input no character was read past the token.
    const uint8_t pushBack = m_finishing ? 0 : LexPushBack(valueLow);
    const uint8_t trim = m_finishing ? 0 : LexTrim(valueLow);
    if (m_finishing)
        kind = 0;
    if (out != nullptr)
        *out = pushBack;
    return m_mode == Mode::Source ? OnSourceTransition(token, pushBack, trim, kind, a, b)
                                  : OnTextTransition(token, pushBack, trim, kind, a, b);
}

bool CLexScandBase::OnTextTransition(int16_t token, uint8_t pushBack, uint8_t trim, uint8_t kind, uintptr_t a,
                                     uintptr_t b)
{
    if (m_finishing)
        return token <= 0 || Deliver(token, m_lexeme.GetLength(), a, b, nullptr);
    const int64_t consumedEnd = m_position + 1;
    if (token > 0) {
        // The trimmed tail is left out of the lexeme where it lies in this run, as it
        // mostly does, rather than appended and cut off again.
        const int64_t keptEnd = consumedEnd - trim;
        const bool trimInRun = keptEnd >= std::max(m_runStart, HeldStart());
        if (!AppendHeld(m_runStart, trimInRun ? keptEnd : consumedEnd)) {
            m_failed = true;
            return false;
        }
        m_runStart = std::max(HeldStart(), consumedEnd - pushBack);
        if (trimInRun)
            return DeliverLexeme(token, a, b, nullptr);
        return Deliver(token, m_lexeme.GetLength() - trim, a, b, nullptr);
    }
    if (kind == static_cast<uint8_t>(LexActionKind::Drop)) {
        if (!AppendHeld(m_runStart, m_position)) {
            m_failed = true;
            return false;
        }
        m_runStart = consumedEnd;
    }
    return true;
}

bool CLexScandBase::Deliver(int16_t token, int32_t length, uintptr_t a, uintptr_t b, CSGPEntity* last)
{
    m_lexeme.Truncate(length);
    return DeliverLexeme(token, a, b, last);
}

bool CLexScandBase::DeliverLexeme(int16_t token, uintptr_t a, uintptr_t b, CSGPEntity* last)
{
    const char* text = m_lexeme.GetText();
    const int32_t length = m_lexeme.GetLength();
    if (m_source == nullptr || length == 0)
        return DeliverText(token, a, b);
    const int32_t filtered = FilterForwarded(token, text, length);
    m_source->OnToken(filtered, GetTokenName(filtered), m_first, last);
    return EndDelivery(PutForwarded(filtered, text, length, a, b));
}

bool CLexScandBase::DeliverText(int16_t token, uintptr_t a, uintptr_t b)
{
    const char* text = m_lexeme.GetText();
    const int32_t length = m_lexeme.GetLength();
    // Read once: the notifier is the robot's for its life.
    ILexScanNotifier* const notifier = m_tokenNotifier;
    bool accepted;
    if (notifier != nullptr && length > 0) [[likely]]
        accepted = notifier->PutToken(notifier->FilterToken(token, text, length), text, length);
    else
        accepted = PutForwarded(FilterForwarded(token, text, length), text, length, a, b);
    return EndDelivery(accepted);
}

bool CLexScandBase::EndDelivery(bool accepted)
{
    if (!accepted) {
        m_refused = true;
        OnRejected(m_lexeme.GetText(), m_budget);
    }
    m_lexeme.Clear();
    return accepted;
}

inline int32_t CLexScandBase::FilterForwarded(int32_t token, const char* text, int32_t length)
{
    if (m_tokenNotifier == nullptr)
        return FilterToken(token, text, length);
    return length > 0 ? m_tokenNotifier->FilterToken(token, text, length) : token;
}

inline bool CLexScandBase::PutForwarded(int32_t token, const char* text, int32_t length, uintptr_t a,
                                        uintptr_t b)
{
    if (m_tokenNotifier == nullptr)
        return OnToken(token, text, length, a, b);
    return length > 0 ? m_tokenNotifier->PutToken(token, text, length) : true;
}

bool CLexScandBase::ScanSource(ILexTokenProvider* source, uintptr_t a, uintptr_t b)
{
    if (source == nullptr || m_driver == nullptr)
        return false;
    ResetScan();
    m_mode = Mode::Source;
    m_source = source;
    m_refused = false;
    m_failed = false;
    m_stepped = 0;
    m_budget = 0;
    StartSourceToken();
    int64_t position = 0;
    bool scanned = true;
    // A source that hands out runs is read a run a call; where it has none, one character
    // is pulled alone before it is asked again.
    ILexRunProvider* const runs = dynamic_cast<ILexRunProvider*>(source);
    while (scanned) {
        if (runs != nullptr) {
            m_elementText.Empty();
            const int32_t count = runs->ReadRun(&m_elementText, m_runCodes, m_runElements, m_runEnds,
                                                kRunCapacity, m_first != nullptr);
            if (count > 0) {
                scanned = StepRun(std::min(count, kRunCapacity), a, b, position);
                continue;
            }
        }
        if (!source->SkipToChar())
            break;
        scanned = PullCharacter(a, b, position);
    }
    if (scanned)
        (void)Finish(a, b); // no closing transition: nothing was pending
    m_source = nullptr;
    m_mode = Mode::Text;
    ResetScan();
    return scanned;
}

bool CLexScandBase::PullCharacter(uintptr_t a, uintptr_t b, int64_t& position)
{
    const uint8_t character = StepByteOf(m_source->GetChar());
    m_elementText.Empty();
    m_source->ReadChar(&m_elementText, &m_first, &m_last);
    if (!AddMark(m_lexeme.GetLength()) ||
        !m_lexeme.Append(reinterpret_cast<const uint8_t*>(m_elementText.GetText()),
                         m_elementText.GetLength())) {
        OnError(nullptr, m_stepped + 1, 0, m_stepped + 1, m_stepped + 1);
        return false;
    }
    uint8_t pushBack = 0;
    if (!StepCharacter(position, static_cast<int8_t>(character), a, b, pushBack))
        return false;
    m_source->Back(pushBack);
    position = std::max<int64_t>(0, position + 1 - pushBack);
    return true;
}

// Each character joins the lexeme as PullCharacter's would; a push-back steps again the
// characters of the run still held, and moves the source back for those before it.
bool CLexScandBase::StepRun(int32_t count, uintptr_t a, uintptr_t b, int64_t& position)
{
    // A run the lexeme cannot take whole is stepped a character at a time, to fail where
    // the character that finds no room is.
    const int32_t ahead = ReserveRun(count) ? CheckRun(count) : 0;
    int32_t at = 0;
    bool stepped;
    if (m_machineDriver != nullptr) {
        stepped = StepRunWith(*m_machineDriver, kClassifyLinkedStep, count, ahead, at, a, b, position);
    } else if (m_tableDriver != nullptr) {
        stepped = StepRunWith(*m_tableDriver, kClassifyTableStep, count, ahead, at, a, b, position);
    } else {
        stepped = true;
        while (stepped && at >= 0 && at < count)
            stepped = StepRunCharacter(at, a, b, position);
    }
    if (!stepped)
        return false;
    // The source stands on the run's last character: Back(0) moves past it.
    m_source->Back(count - at);
    return true;
}

int32_t CLexScandBase::CheckRun(int32_t count)
{
    // One pass without an exit, which the compiler can vectorise: ends in order and the
    // last within the text hold for the whole run, as they do but where memory ran out.
    bool ordered = m_runEnds[0] >= 0;
    for (int32_t at = 1; at < count; ++at)
        ordered &= m_runEnds[at] >= m_runEnds[at - 1];
    for (int32_t at = 0; at < count; ++at)
        m_runBytes[at] = StepByteOf(m_runCodes[at]);
    const int32_t textLength = m_elementText.GetLength();
    if (ordered && m_runEnds[count - 1] <= textLength)
        return count;
    int32_t from = 0;
    int32_t at = 0;
    for (; at < count && m_runEnds[at] >= from && m_runEnds[at] <= textLength; ++at)
        from = m_runEnds[at];
    return at;
}

template <typename Driver, typename Classify>
bool CLexScandBase::StepRunWith(Driver& driver, Classify classify, int32_t count, int32_t ahead, int32_t& at,
                                uintptr_t a, uintptr_t b, int64_t& position)
{
    while (at >= 0 && at < count) {
        if (at < ahead) {
            // Positions and run indices move together within the run; see note [idle steps].
            const int64_t offset = position - at;
            const int32_t stallLimit = GetStallLimit();
            int32_t from = at; // the first character not joined yet
            bool failed = false;
            bool stopped = false; // after a plain step, at at
            const int64_t stop = driver.StepRuns(
                m_runBytes, at, RunEnd(position, offset + ahead, stallLimit) - offset, classify,
                [&](int64_t i, uint32_t valueLow) {
                    const auto last = static_cast<int32_t>(i);
                    // The step that would pass the stall limit is left to the ordinary step,
                    // which fails.
                    if (offset + i <= m_furthest && m_rereads + (last - from + 1) > stallLimit)
                        return kEVRunDeclined;
                    JoinRun(from, last + 1);
                    CountSteps(offset + i, last - from + 1);
                    // The run's characters are the source's in a row: the token's last one,
                    // where it lies in the run, is the one StepBack would find.
                    const uint8_t trim = LexTrim(valueLow);
                    CSGPEntity* tokenLast = m_last;
                    if (trim > last)
                        m_source->StepBack(trim, &tokenLast);
                    else
                        tokenLast = m_runElements[last - trim];
                    const uint8_t back = LexPushBack(valueLow);
                    if (!EndSourceToken(LexTokenId(valueLow), trim, tokenLast, a, b)) {
                        if (!m_refused)
                            OnError(nullptr, m_stepped, 0, m_stepped, m_stepped);
                        failed = true;
                        return kEVRunFailed;
                    }
                    at = last + 1 - back;
                    position = std::max<int64_t>(0, offset + at);
                    if (at < 0 || RunEnd(position, offset + ahead, stallLimit) != offset + ahead) {
                        stopped = true;
                        return kEVRunTakenStop;
                    }
                    from = at;
                    return static_cast<int64_t>(at);
                });
            if (failed)
                return false;
            if (stopped)
                continue;
            at = static_cast<int32_t>(stop);
            position = offset + at;
            if (at > from) {
                JoinRun(from, at);
                CountSteps(position - 1, at - from);
            }
            if (at >= count)
                break;
        }
        if (!StepRunCharacter(at, a, b, position))
            return false;
    }
    return true;
}

bool CLexScandBase::StepRunCharacter(int32_t& at, uintptr_t a, uintptr_t b, int64_t& position)
{
    const auto* text = reinterpret_cast<const uint8_t*>(m_elementText.GetText());
    const int32_t textLength = m_elementText.GetLength();
    if (m_first == nullptr)
        m_first = m_runElements[at];
    m_last = m_runElements[at];
    const int32_t from = at > 0 ? m_runEnds[at - 1] : 0;
    // A source whose text fell short (memory ran out) or whose ends go back fails the scan.
    if (m_runEnds[at] < from || m_runEnds[at] > textLength || !AddMark(m_lexeme.GetLength()) ||
        !m_lexeme.Append(text + from, m_runEnds[at] - from)) {
        OnError(nullptr, m_stepped + 1, 0, m_stepped + 1, m_stepped + 1);
        return false;
    }
    const uint8_t character = StepByteOf(m_runCodes[at]);
    uint8_t pushBack = 0;
    if (!StepCharacter(position, static_cast<int8_t>(character), a, b, pushBack))
        return false;
    position = std::max<int64_t>(0, position + 1 - pushBack);
    at += 1 - pushBack;
    return true;
}

void CLexScandBase::JoinRun(int32_t from, int32_t to)
{
    if (m_first == nullptr)
        m_first = m_runElements[from];
    m_last = m_runElements[to - 1];
    const int32_t textStart = from > 0 ? m_runEnds[from - 1] : 0;
    // Each character's mark is where the one before it ended.
    const int32_t shift = m_lexeme.GetLength() - textStart;
    int32_t* const marks = m_marks.get() + m_markCount;
    marks[0] = m_lexeme.GetLength();
    for (int32_t at = from + 1; at < to; ++at)
        marks[at - from] = shift + m_runEnds[at - 1];
    m_markCount += to - from;
    const auto* text = reinterpret_cast<const uint8_t*>(m_elementText.GetText());
    const bool joined = m_lexeme.Append(text + textStart, m_runEnds[to - 1] - textStart,
                                        m_elementText.GetLength() - textStart);
    QXV_ASSERT(joined, "a run's characters join the room made for them");
}

bool CLexScandBase::ReserveRun(int32_t count)
{
    return m_lexeme.Reserve(m_elementText.GetLength()) && ReserveMarks(count);
}

bool CLexScandBase::ReserveMarks(int32_t count)
{
    if (m_markCapacity - m_markCount >= count)
        return true;
    int64_t capacity = m_markCapacity > 0 ? m_markCapacity : 64;
    while (capacity - m_markCount < count)
        capacity *= 2;
    if (capacity > INT32_MAX)
        return false;
    std::unique_ptr<int32_t[]> grown(new (std::nothrow) int32_t[static_cast<size_t>(capacity)]);
    if (!grown)
        return false;
    std::copy(m_marks.get(), m_marks.get() + m_markCount, grown.get());
    m_marks = std::move(grown);
    m_markCapacity = static_cast<int32_t>(capacity);
    return true;
}

bool CLexScandBase::AddMark(int32_t length)
{
    if (!ReserveMarks(1))
        return false;
    m_marks[m_markCount++] = length;
    return true;
}

bool CLexScandBase::OnSourceTransition(int16_t token, uint8_t pushBack, uint8_t trim, uint8_t kind,
                                       uintptr_t a, uintptr_t b)
{
    if (token > 0) {
        CSGPEntity* last = m_last;
        if (trim > 0 && last != nullptr)
            m_source->StepBack(trim, &last);
        return EndSourceToken(token, trim, last, a, b);
    }
    if (kind == static_cast<uint8_t>(LexActionKind::Drop))
        ForgetLastCharacters(1);
    // Characters pushed back are read, and joined to the lexeme, again.
    ForgetLastCharacters(pushBack);
    return true;
}

bool CLexScandBase::EndSourceToken(int16_t token, uint8_t trim, CSGPEntity* last, uintptr_t a, uintptr_t b)
{
    const int32_t characters = m_markCount;
    const int32_t kept = std::max(0, characters - trim);
    const int32_t length = kept < characters ? m_marks[kept] : m_lexeme.GetLength();
    const bool accepted = Deliver(token, length, a, b, last);
    StartSourceToken();
    return accepted;
}

void CLexScandBase::ForgetLastCharacters(int32_t count)
{
    if (count <= 0 || m_markCount == 0)
        return;
    const int32_t kept = std::max(0, m_markCount - count);
    m_lexeme.Truncate(m_marks[kept]);
    m_markCount = kept;
    if (kept == 0)
        m_first = nullptr;
}

void CLexScandBase::StartSourceToken()
{
    m_lexeme.Clear();
    m_markCount = 0;
    m_first = nullptr;
    m_last = nullptr;
    if (m_source != nullptr)
        m_source->ClearTokenStarted();
}

void CLexScandBase::ResetScan()
{
    m_lexeme.Clear();
    m_markCount = 0;
    m_first = nullptr;
    m_last = nullptr;
    m_pieceStart = 0;
    m_pieceEnd = 0;
    m_position = 0;
    m_runStart = 0;
    m_historyLength = 0;
    m_furthest = -1;
    m_rereads = 0;
}
