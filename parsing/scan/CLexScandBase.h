#pragma once

#include <cstdint>
#include <memory>

#include "EV/IEVStateDriver.h"
#include "EV/IEVTransAction.h"
#include "LEX/ForwardLex.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/text/CLQString.h"
#include "parsing/scan/CLexLexeme.h"

class CLQStateDriver;
class CLQStateMachine;
class CLQStateTable;
class CLQStateTableDriver;
class CSGPEntity;
class ICOByteStream;

// The scan engine: runs characters through a state driver whose default action it is,
// and turns the transitions fired into tokens by the value each carries (LexValue.h):
// it keeps the current lexeme, applies push-back and trim, and calls its hooks for each
// token and failure. See note [scan positions] in the .cpp. Subclasses give the hooks
// (the scan robot forwards them to a notifier).
//
// The driver holds a reference to the engine as its action; DestroyEngine breaks that
// cycle. One thread at a time.
class CLexScandBase : public CLQRefCountImpl<CLexScandBase, CLQObjectImpl<IEVTransAction>>
{
public:
    // The transition action: a = b of the scan call's caller, passed through to OnToken.
    bool OnTransition(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d, const EVActionData* actionData,
                      uint32_t valueLow, uint32_t valueHigh, intptr_t* out) final;
    // Transitions of action kind 2 ask OnVeto; others are never vetoed.
    bool Veto(int32_t input, const EVActionData* actionData) final;

    // Scans the text up to its terminator, or its first budget characters when budget is
    // positive. False without text or driver, or on a scan failure.
    bool ScanText(const char* text, uintptr_t a, uintptr_t b, int32_t budget);
    // Scans length bytes, NUL included.
    bool ScanBytes(const uint8_t* bytes, int32_t length, uintptr_t a, uintptr_t b);
    // Scans the stream in blocks of 8192 bytes, skipping a UTF-8 byte-order mark at its
    // start, then the closing text (may be null), then finishes. False when any part fails.
    bool ScanStream(ICOByteStream* stream, const char* closingText, uintptr_t a, uintptr_t b);
    // Pulls characters from the source to its end and finishes; see ILexTokenProvider.
    bool ScanSource(ILexTokenProvider* source, uintptr_t a, uintptr_t b);
    // Fires the closing transition of the driver's state, delivering the pending token
    // whole, and starts a fresh scan. Input that ends inside a token (bytes pending, no
    // closing transition) is reported through OnError.
    bool Finish(uintptr_t a, uintptr_t b);

    IEVStateDriver* GetDriver() const { return m_driver; }

protected:
    // Count 1, owned by the creator; no driver until one of the Attach operations.
    CLexScandBase();
    ~CLexScandBase() override;

    // Make the driver over the machine or table (borrowed; the driver holds it) with
    // this engine as default action. False when it cannot be made.
    [[nodiscard]] bool AttachMachine(CLQStateMachine* machine);
    [[nodiscard]] bool AttachTable(CLQStateTable* table);
    // Releases the driver, then the creator's reference, which destroys the engine.
    void DestroyEngine();
    // For a subclass whose FilterToken and OnToken only forward tokens of at least one
    // character to a notifier (not owned; null: none): the engine then calls the notifier's
    // FilterToken and PutToken itself, saving the hop through its hooks on every token.
    void ForwardTokensTo(ILexScanNotifier* notifier) { m_tokenNotifier = notifier; }

    // The token id to deliver; the default keeps it.
    virtual int32_t FilterToken(int32_t token, const char* text, int32_t length);
    // A finished token (any length); false stops the scan.
    virtual bool OnToken(int32_t token, const char* text, int32_t length, uintptr_t a, uintptr_t b) = 0;
    // A character had no transition, the scan stopped making progress, or the input ended
    // inside a token; the default does nothing.
    virtual void OnError(const char* text, int32_t count, int32_t zero, int32_t count2, int32_t count3);
    // A token was refused; the default does nothing.
    virtual void OnRejected(const char* text, int32_t value);
    // Whether the transition of kind 2 is vetoed for the character.
    virtual bool OnVeto(int32_t input) = 0;
    // The name a source receives with a token; "" by default.
    virtual const char* GetTokenName(int32_t token);

private:
    friend CLQRefCountImpl;

    // Keeps the driver just made; false, with no machine or table kept, for none.
    bool TakeDriver(IEVStateDriver* driver);

    enum class Mode : uint8_t
    {
        Text,
        Source,
    };

    // OnTransition for the steps that end a token, drop a character, finish or pull from a
    // source.
    bool ApplyTransition(uintptr_t a, uintptr_t b, uint8_t kind, uint32_t valueLow, intptr_t* out);

    // Text mode.
    bool ScanPiece(const uint8_t* bytes, int64_t length, uintptr_t a, uintptr_t b, bool budgeted);
    // The loop of ScanPiece over the driver's concrete type, from position (moved to the end
    // of what was consumed). Flattened: a token's step, delivery and lexeme run in the loop,
    // without the calls, as the idle steps between tokens do.
    template <typename Driver, typename Classify>
    [[gnu::flatten]] bool ScanPieceWith(Driver& driver, Classify classify, int64_t& position, uintptr_t a,
                                        uintptr_t b, bool budgeted);
    // Where a run from position may end: the end of the piece, or the byte whose step
    // would pass the stall limit.
    int64_t RunEnd(int64_t position, int64_t pieceEnd, int32_t stallLimit) const;
    // The work of a plain step that a run reached at position last, steps steps after the
    // last one counted (see note [idle steps]): answers the position to go on from, or
    // kEVRunDeclined or kEVRunFailed (EVStepKind.h). Flattened into the text loop: it runs
    // once a token.
    int64_t RunPlainStep(int64_t last, int64_t steps, uint32_t valueLow, int32_t stallLimit, uintptr_t a,
                         uintptr_t b, bool budgeted, int64_t heldStart);
    // Whether a run may go on at position after a plain step: within the piece, and not
    // cut short by the stall limit.
    bool GoesOnInRun(int64_t position, int32_t stallLimit) const;
    // Counts steps (at least 1) that end on the byte at position last.
    void CountSteps(int64_t last, int64_t steps);
    uint8_t ByteAt(int64_t position) const;
    int64_t HeldStart() const { return m_pieceStart - m_historyLength; }
    [[nodiscard]] bool AppendHeld(int64_t from, int64_t to);
    [[nodiscard]] bool EndBlock(int64_t end);
    bool OnTextTransition(int16_t token, uint8_t pushBack, uint8_t trim, uint8_t kind, uintptr_t a,
                          uintptr_t b);

    // Source mode.
    bool PullCharacter(uintptr_t a, uintptr_t b, int64_t& position);
    // Steps the count characters that ReadRun put in the run arrays, then moves the source
    // to the character to read next; false on failure.
    bool StepRun(int32_t count, uintptr_t a, uintptr_t b, int64_t& position);
    // The characters of the run, from the first, whose ends are in order and within its
    // text; their bytes as the driver steps them go to m_runBytes.
    int32_t CheckRun(int32_t count);
    // The loop of StepRun over the driver's concrete type, from the run's character at
    // (moved on as the steps go); the first ahead characters may be stepped in runs (see
    // note [idle steps]), the others take the ordinary step.
    template <typename Driver, typename Classify>
    [[gnu::flatten]] bool StepRunWith(Driver& driver, Classify classify, int32_t count, int32_t ahead,
                                      int32_t& at, uintptr_t a, uintptr_t b, int64_t& position);
    // Steps the run's character at alone, as a source's character pulled alone is; at and
    // position move on by the push-back.
    bool StepRunCharacter(int32_t& at, uintptr_t a, uintptr_t b, int64_t& position);
    // Joins the run's characters from .. to - 1, stepped already, to the lexeme, with room
    // for them made beforehand (ReserveRun).
    void JoinRun(int32_t from, int32_t to);
    // Room for every character of a run of count characters, and its text, in the lexeme:
    // push-backs within the run only take out what the run joined.
    [[nodiscard]] bool ReserveRun(int32_t count);
    // Room for count more marks.
    [[nodiscard]] bool ReserveMarks(int32_t count);
    [[nodiscard]] bool AddMark(int32_t length);
    bool OnSourceTransition(int16_t token, uint8_t pushBack, uint8_t trim, uint8_t kind, uintptr_t a,
                            uintptr_t b);
    // Delivers the token of the lexeme but its last trim characters, the last of those kept
    // being the source's element last, and starts the next one.
    bool EndSourceToken(int16_t token, uint8_t trim, CSGPEntity* last, uintptr_t a, uintptr_t b);
    void ForgetLastCharacters(int32_t count);
    void StartSourceToken();

    // Steps the character at position; false on failure (reported through OnError unless a
    // token was refused). pushBack receives the transition's push-back.
    bool StepCharacter(int64_t position, int32_t input, uintptr_t a, uintptr_t b, uint8_t& pushBack);
    // StepCharacter through the driver's concrete type, under the machine's stall limit,
    // after idle steps (StepRuns) up to the position not counted yet. Not inlined: the
    // text loop takes it only for steps that are neither idle nor plain, and stays small.
    template <typename Driver>
    [[gnu::noinline]] bool StepWith(Driver& driver, int64_t position, int64_t idle, int32_t input,
                                    uintptr_t a, uintptr_t b, int32_t stallLimit, uint8_t& pushBack);
    // StepWith of a step the driver found plain (see note [idle steps]): the token ends
    // here without the driver's selection, then the driver moves on.
    template <typename Driver>
    bool StepPlain(Driver& driver, const typename Driver::PlainStep& step, int64_t position, int64_t idle,
                   uintptr_t a, uintptr_t b, int32_t stallLimit, uint8_t& pushBack);
    // Filters and hands the lexeme's first length bytes on, then empties the lexeme.
    bool Deliver(int16_t token, int32_t length, uintptr_t a, uintptr_t b, CSGPEntity* last);
    // Deliver of the whole lexeme.
    bool DeliverLexeme(int16_t token, uintptr_t a, uintptr_t b, CSGPEntity* last);
    // DeliverLexeme scanning text, where no source hears of tokens.
    bool DeliverText(int16_t token, uintptr_t a, uintptr_t b);
    // A refused token marks the scan refused and is reported; the lexeme empties either way.
    bool EndDelivery(bool accepted);
    // FilterToken and OnToken, through the notifier tokens are forwarded to when there is one.
    int32_t FilterForwarded(int32_t token, const char* text, int32_t length);
    bool PutForwarded(int32_t token, const char* text, int32_t length, uintptr_t a, uintptr_t b);
    int32_t GetStallLimit() const;
    void ResetScan();

    CLQRefCount m_count{1};
    IEVStateDriver* m_driver = nullptr;           // owned: Release
    CLQStateTableDriver* m_tableDriver = nullptr; // m_driver when it walks a table, stepped directly
    CLQStateDriver* m_machineDriver = nullptr;    // m_driver when it walks a machine, stepped directly
    const CLQStateMachine* m_machine = nullptr;   // the driver's, for the stall limit; or null
    const CLQStateTable* m_table = nullptr;       // the driver's; or null
    CLexLexeme m_lexeme;
    ILexScanNotifier* m_tokenNotifier = nullptr; // not owned; see ForwardTokensTo

    // Absolute positions of the input since the scan began (see note [scan positions]).
    const uint8_t* m_piece = nullptr; // the piece being scanned, borrowed for the call
    int64_t m_pieceStart = 0;
    int64_t m_pieceEnd = 0;
    int64_t m_position = 0; // of the character being stepped
    int64_t m_runStart = 0; // the first consumed position not yet in the lexeme
    uint8_t m_history[255] = {};
    int32_t m_historyLength = 0; // bytes held from before m_pieceStart
    int64_t m_furthest = -1;     // the furthest position stepped
    int32_t m_rereads = 0;       // steps since m_furthest last moved

    // The current scan call.
    Mode m_mode = Mode::Text;
    bool m_finishing = false;
    bool m_refused = false;
    bool m_failed = false; // memory ran out in the action
    int32_t m_stepped = 0;
    int32_t m_budget = 0; // characters left when the call has a budget, else 0

    // Source mode, during ScanSource.
    ILexTokenProvider* m_source = nullptr; // borrowed for the call
    CSGPEntity* m_first = nullptr;         // the source's elements
    CSGPEntity* m_last = nullptr;
    // What ReadChar appends, moved to the lexeme; emptied for every character, so it keeps
    // its buffer.
    CLQString m_elementText{16, CLQString::Buffer::Keep};
    // The lexeme's length before each of its characters: m_markCount of m_markCapacity.
    std::unique_ptr<int32_t[]> m_marks;
    int32_t m_markCount = 0;
    int32_t m_markCapacity = 0;
    // A run a source read in one call (ILexRunProvider): its text is in m_elementText.
    static constexpr int32_t kRunCapacity = 64;
    int32_t m_runCodes[kRunCapacity] = {};
    CSGPEntity* m_runElements[kRunCapacity] = {}; // the source's
    int32_t m_runEnds[kRunCapacity] = {};         // m_elementText's length after each character
    uint8_t m_runBytes[kRunCapacity] = {};        // the codes as the driver steps them
};
