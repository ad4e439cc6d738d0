#include "gui/richtext/scanners/LinefeedScanners.h"

#include <algorithm>
#include <new>

#include "common/containers/CSGPEntityList.h"
#include "gui/richtext/document/CExTextLiner.h"
#include "gui/richtext/elements/CExCharacterBlocks.h"
#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/elements/WordElements.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/scanners/ScanMarkers.h"
#include "gui/richtext/states/CExLineNumbering.h"
#include "gui/richtext/states/CExTabState.h"

// note [character runs]
// Words and blanks are nearly every element of a text, and the engine's walk asks the
// scanner about each of them three times (NeedsLineFeed, ScanElement, CountElement), each
// asking the element for its traits or metrics through virtual calls. A run of them goes
// to ScanRun instead, which does for each character what those steps and the walk's own
// bookkeeping do, in the same order, with the traits read once as bits and the class
// known: a character whose kept metrics stand (no full remeasure, a width kept, nothing
// watching the elements) reports them from its packed fields, any other takes its own
// measure step. The run ends before the first other element, and before a character that
// needs a line feed, which the walk then takes one by one with its metrics kept in the pass.

namespace {

constexpr uint32_t TraitBit(int trait)
{
    return 1U << trait;
}

// What the character's measure step reports when its kept metrics stand; false otherwise.
bool ReportKeptMetrics(CExTextWordBase& glyph, CEtCalcInfo* pass)
{
    if (pass->m_remeasure != 0 || glyph.GetBoxWidth() == 0 || pass->IsWatchingElements())
        return false;
    pass->m_width = static_cast<uint16_t>(glyph.GetAdvance());
    pass->m_height = static_cast<uint16_t>(glyph.GetUnshiftedHeight(glyph.GetBoxHeight()));
    pass->m_descent = static_cast<uint16_t>(glyph.GetBoxDescent());
    pass->m_raise = static_cast<uint16_t>(glyph.GetRaise());
    pass->m_lower = static_cast<uint16_t>(glyph.GetLower());
    pass->m_elementMeasured = 1;
    pass->m_rowHasContent = 1;
    return true;
}

// MeasureElement for a plain character of the shown text, its class known from its traits.
void MeasureCharacter(IGPSurface* surface, CExTextElement* element, uint32_t traits, CEtCalcInfo* pass)
{
    if (pass->m_elementMeasured != 0 || ReportKeptMetrics(*static_cast<CExTextWordBase*>(element), pass))
        return;
    if ((traits & TraitBit(kExTraitBlank)) != 0)
        static_cast<CExTextWordBlank*>(element)->CExTextWordBlank::Measure(surface, pass);
    else
        static_cast<CExTextWord*>(element)->CExTextWord::Measure(surface, pass);
}

// The first character of a new row carries no letter spacing, unless the paragraph keeps it.
void DropLineFeedLeadingSpacing(CExTextElement* element, CEtCalcInfo* pass)
{
    if (pass->m_paragraph.keepLeadingSpacing != 0)
        return;
    pass->m_rowHasContent = 0;
    element->SetInterval(0);
    pass->m_elementMeasured = 0; // its width changed: the next step reports it again
}

int32_t ClampToRowInt(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

bool CExScanAutoLinefeed::ScanElement(CExTexter*, IGPSurface* surface, CExTextElement* element,
                                      CEtCalcInfo* pass)
{
    if (element != nullptr && pass != nullptr)
        Accept(surface, element, pass);
    return false;
}

void CExScanAutoLinefeed::PassObstacles(CExTexter* texter, CExTextElement* element, CEtCalcInfo* pass)
{
    const CGPRect box(pass->m_penX, pass->m_penY, ClampToRowInt(int64_t{pass->m_penX} + pass->m_width),
                      ClampToRowInt(int64_t{pass->m_penY} + pass->m_height));
    bool hit = false;
    CGPRect obstacle;
    for (const CGPRect& candidate : pass->m_obstacles) {
        if (candidate.left >= box.right || box.left >= candidate.right || candidate.top >= box.bottom ||
            box.top >= candidate.bottom)
            continue;
        obstacle =
            hit ? CGPRect(std::min(obstacle.left, candidate.left), std::min(obstacle.top, candidate.top),
                          std::max(obstacle.right, candidate.right),
                          std::max(obstacle.bottom, candidate.bottom))
                : candidate;
        hit = true;
    }
    if (!hit || obstacle.right <= pass->m_penX)
        return;
    // With fewer than two gaps there is nothing to justify: the free space before the
    // obstacle goes into the interval.
    int32_t freeSpace = ClampToRowInt(int64_t{obstacle.left} - pass->m_penX);
    if (freeSpace < 0 || pass->m_gapCount < 2)
        freeSpace = 0;
    if (pass->m_segment != nullptr)
        pass->m_segment->SetSegment(pass, freeSpace, false);
    const int32_t jump = ClampToRowInt(int64_t{obstacle.right} - pass->m_penX);
    auto* interval = new (std::nothrow) CExTextInterval(jump - freeSpace);
    CSGPEntityList* list = ListOf(texter, pass);
    if (interval == nullptr || list == nullptr) {
        delete interval;
        return;
    }
    list->InsertAfter(element->GetPrevious(), interval);
    pass->m_segment = interval;
    pass->m_penX = ClampToRowInt(int64_t{pass->m_penX} + jump);
    m_rowWidth = static_cast<uint32_t>(std::clamp<int64_t>(int64_t{m_rowWidth} + jump, 0, INT32_MAX));
}

bool CExScanAutoLinefeed::NeedsLineFeed(CExTexter* texter, IGPSurface* surface, CExTextElement** element,
                                        CEtCalcInfo* pass)
{
    // The first element of a row stays, however wide it is.
    if (element == nullptr || *element == nullptr || pass == nullptr || m_rowWidth == 0)
        return false;
    CExTextElement* current = *element;
    MeasureElement(surface, current, pass);
    PassObstacles(texter, current, pass);
    if (current->FillsRowHeight())
        pass->m_obstacles.emplace_back(pass->m_penX, pass->m_penY,
                                       ClampToRowInt(int64_t{pass->m_penX} + pass->m_width),
                                       ClampToRowInt(int64_t{pass->m_penY} + current->GetHeight()));
    if (uint64_t{m_rowWidth} + pass->m_width <= UsableOf(pass))
        return false;
    DropLineFeedLeadingSpacing(current, pass);
    return true;
}

int32_t CExScanAutoLinefeed::BeginRow(CEtCalcInfo*)
{
    ClearRow();
    return 0;
}

void CExScanAutoLinefeedByLex::CommitWord(CEtCalcInfo* pass)
{
    m_rowWidth = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{m_rowWidth} + m_wordWidth, INT32_MAX));
    m_maxima.height = std::max(m_maxima.height, m_wordMaxima.height);
    m_maxima.descent = std::max(m_maxima.descent, m_wordMaxima.descent);
    m_maxima.raise = std::max(m_maxima.raise, m_wordMaxima.raise);
    m_maxima.lower = std::max(m_maxima.lower, m_wordMaxima.lower);
    m_wordStart = nullptr;
    m_wordWidth = 0;
    m_wordMaxima = Maxima();
    m_markElement = nullptr;
    m_markWidth = 0;
    if (pass->IsShown()) {
        if (CExLineNumbering* numbering = pass->FindLineNumbering(); numbering != nullptr)
            numbering->ClearPending();
    }
}

CSGPEntity* CExScanAutoLinefeedByLex::ScanRun(CExTexter* texter, IGPSurface* surface, CExTextElement* first,
                                              CSGPEntity* end, CEtCalcInfo* pass, RunSteps& steps)
{
    steps.stoppedMeasured = false;
    if (first == nullptr || pass == nullptr || !pass->IsShown())
        return first;
    bool measured = false;
    CSGPEntity* entity = ScanPlainRun(texter, surface, first, end, pass, steps, measured);
    if (steps.stoppedMeasured)
        return entity;
    return ScanRunStepwise(texter, surface, entity, end, pass, steps, measured);
}

namespace {

// No centre or right tab of the row waits for what follows it: the pen and the tab run only
// move on.
bool TabsQuiet(const CEtCalcInfo* pass)
{
    const CExTabState* tabs = pass->FindTabState();
    return tabs == nullptr || tabs->GetPending() <= 0 || tabs->GetCurrentTab() == nullptr;
}

// Characters of one append lie side by side in text order (see note [character blocks]), so
// the one some way ahead of this one most likely lies that far ahead in memory: it is asked
// of the memory now, while the walk's own loads wait on each other link by link. A guess
// that misses costs only the request: a prefetch never faults.
constexpr uintptr_t kPrefetchAhead = 64 * CExCharacterBlocks::kSlotBytes;

void PrefetchAhead([[maybe_unused]] const CSGPEntity* entity)
{
#if defined(__GNUC__)
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(entity) + kPrefetchAhead));
#endif
}

// What a stretch of plain characters taken at once changes: the row and word sums and the
// counters of the pass. Letters (characters that join the next) add to the pending word, any
// other character commits it and goes into the row.
struct PlainStretch
{
    uint64_t rowWidth;
    uint64_t taken; // row width + word width
    uint32_t rowHeight;
    uint32_t rowDescent;
    uint32_t wordHeight;
    uint32_t wordDescent;
    CExTextElement* wordStart;
    int32_t openLetters;
    uint32_t words;
    uint32_t count; // characters taken
    bool committed; // a character committed the word
};

// Takes the characters from entity on while each is a plain character that counts as a spacing
// item, has its kept metrics standing unshifted and fits the usable width (at most INT32_MAX)
// after what is taken, the row not clipped and distribution not paused; answers the first
// one left, which the character steps take next. Only the extra width of the one left may
// have been cleared, which its own step does first anyway. Kept out of the caller, whose
// many sums would otherwise take the registers this loop needs.
//
// The loop keeps only the maxima of all it took and where they last rose: a character that
// commits the word takes every letter before it into the row, so the row's maxima are those
// unless they rose in the pending word. The pending word, the letters after the last commit,
// is summed once at the end, which keeps a commit step as short as a letter's.
[[gnu::noinline]] CSGPEntity* TakePlainStretch(CSGPEntity* entity, CSGPEntity* end, uint64_t usable,
                                               PlainStretch& run)
{
    const uint32_t wordBit = TraitBit(kExTraitWordChar);
    const uint32_t spacingBit = TraitBit(kExTraitSpacingItem);
    CSGPEntity* const first = entity;
    uint64_t taken = run.taken;
    uint32_t allHeight = std::max(run.rowHeight, run.wordHeight);
    uint32_t allDescent = std::max(run.rowDescent, run.wordDescent);
    uint32_t raisedAt = 0; // the index of the character that last raised them, 0 for none
    uint32_t words = run.words;
    uint32_t count = 0;
    // The open letters are count - closedAt, kept modulo 2^32 and read as the pass's 16-bit
    // counter; a commit closes them.
    uint32_t closedAt = 0U - static_cast<uint32_t>(run.openLetters);
    uint32_t seenLast = UINT32_MAX; // the height and descent last taken into the maxima
    for (; entity != end; entity = entity->GetNext(), ++count) {
        auto* element = static_cast<CExTextElement*>(entity);
        PrefetchAhead(entity);
        const uint32_t traits = element->GetStoredPlainTraits();
        if ((traits & spacingBit) == 0)
            break;
        auto* glyph = static_cast<CExTextWordBase*>(element);
        const int32_t box = glyph->GetBoxWidth();
        uint64_t width = 0;
        if (glyph->HasPlainAdvance()) [[likely]] {
            if (box == 0)
                break;
            width = static_cast<uint32_t>(box) + static_cast<uint32_t>(glyph->GetSpacing());
        } else {
            if (glyph->GetExtraWidth() != 0)
                glyph->ClearExtraWidth();
            if (box == 0 || !glyph->IsUnshifted())
                break;
            width = static_cast<uint64_t>(std::max(0, glyph->GetSpacing() + box));
        }
        if (taken + width > usable) [[unlikely]] {
            if (taken != 0)
                break;
        }
        taken += width;
        const uint32_t seen = glyph->GetBoxHeightAndDescent();
        if (seen != seenLast) [[unlikely]] {
            seenLast = seen;
            if ((seen & 0xfffU) > allHeight || (seen >> 12) > allDescent) {
                allHeight = std::max(allHeight, seen & 0xfffU);
                allDescent = std::max(allDescent, seen >> 12);
                raisedAt = count;
            }
        }
        if ((traits & wordBit) == 0) {
            words += static_cast<int16_t>(count - closedAt) > 0 ? 2 : 1;
            closedAt = count + 1;
        }
    }
    // Each commit adds at least one word, and a stretch is far shorter than 2^31.
    const bool committed = words != run.words;
    const uint32_t open = count - closedAt;
    CSGPEntity* pendingStart = entity;
    uint64_t pendingWidth = 0;
    uint32_t wordHeight = committed ? 0 : run.wordHeight;
    uint32_t wordDescent = committed ? 0 : run.wordDescent;
    for (uint32_t left = committed ? open : count; left != 0; --left) {
        pendingStart = pendingStart->GetPrevious();
        auto* glyph = static_cast<CExTextWordBase*>(static_cast<CExTextElement*>(pendingStart));
        pendingWidth += static_cast<uint64_t>(std::max(0, glyph->GetSpacing() + glyph->GetBoxWidth()));
        const uint32_t seen = glyph->GetBoxHeightAndDescent();
        wordHeight = std::max(wordHeight, seen & 0xfffU);
        wordDescent = std::max(wordDescent, seen >> 12);
    }
    if (committed) {
        run.wordStart = open != 0 ? static_cast<CExTextElement*>(pendingStart) : nullptr;
        run.rowWidth = taken - pendingWidth;
        if (raisedAt < closedAt) {
            run.rowHeight = allHeight;
            run.rowDescent = allDescent;
        } else {
            // The maxima rose in the pending word: the row's are those of what came before it.
            uint32_t rowHeight = std::max(run.rowHeight, run.wordHeight);
            uint32_t rowDescent = std::max(run.rowDescent, run.wordDescent);
            for (CSGPEntity* at = first; at != pendingStart; at = at->GetNext()) {
                const uint32_t seen =
                    static_cast<CExTextWordBase*>(static_cast<CExTextElement*>(at))->GetBoxHeightAndDescent();
                rowHeight = std::max(rowHeight, seen & 0xfffU);
                rowDescent = std::max(rowDescent, seen >> 12);
            }
            run.rowHeight = rowHeight;
            run.rowDescent = rowDescent;
        }
    } else if (run.wordStart == nullptr && count != 0) {
        run.wordStart = static_cast<CExTextElement*>(first);
    }
    run.taken = taken;
    run.wordHeight = wordHeight;
    run.wordDescent = wordDescent;
    run.words = words;
    run.openLetters = static_cast<int16_t>(open);
    run.count = count;
    run.committed = committed;
    return entity;
}

} // namespace

// note [tight runs]
// The run's sums live in locals and reach the scanner and the pass at the run's edges,
// before a character takes its own measure step and around each notice of an element placed:
// whoever looks at them then finds what the one-by-one steps leave. The line numbering only
// keeps the last pending row start it is given, so the run hands it the last one at those
// points; its answers depend on nothing the run changes.
CSGPEntity* CExScanAutoLinefeedByLex::ScanPlainRun(CExTexter* texter, IGPSurface* surface,
                                                   CExTextElement* first, CSGPEntity* end, CEtCalcInfo* pass,
                                                   RunSteps& steps, bool& measured)
{
    const uint32_t usable = UsableOf(pass);
    const uint32_t wordBit = TraitBit(kExTraitWordChar);
    const uint32_t spacingBit = TraitBit(kExTraitSpacingItem);
    CExLineNumbering* numbering = nullptr;
    bool keptStand = false;
    bool counting = false;
    bool paused = false;
    bool stretches = false; // TakePlainStretch may take characters
    bool tabs = false;
    // The scanner's and the pass's sums.
    uint32_t rowWidth = 0;
    uint32_t wordWidth = 0;
    CExTextElement* wordStart = nullptr;
    CExTextElement* loadedWordStart = nullptr;
    uint32_t rowHeight = 0;
    uint32_t rowDescent = 0;
    uint32_t rowRaise = 0;
    uint32_t rowLower = 0;
    uint32_t wordHeight = 0;
    uint32_t wordDescent = 0;
    uint32_t wordRaise = 0;
    uint32_t wordLower = 0;
    int32_t penX = 0;
    int32_t rowElements = 0;
    uint32_t gaps = 0;
    int32_t openLetters = 0;
    uint32_t words = 0;
    int32_t runCounter = 0;
    int32_t tabRun = 0;
    bool committed = false;          // a word was committed: the scanner's mark clears
    bool numberingCommitted = false; // the same, not yet told to the numbering
    // The last character when it reported its kept metrics, which the pass then gets.
    CExTextWordBase* lastKept = nullptr;

    // False when the rest goes step by step.
    // The pass's part of the sums, which a notice of an element placed may look at. False
    // when the rest goes step by step.
    auto loadPass = [&] {
        numbering = pass->FindLineNumbering();
        tabs = pass->FindTabState() != nullptr;
        if (!pass->IsShown() || !TabsQuiet(pass))
            return false;
        keptStand = pass->m_remeasure == 0 && !pass->IsWatchingElements();
        counting = pass->m_rowClipped == 0;
        paused = pass->m_distributionPaused != 0;
        stretches = keptStand && counting && !paused && steps.liner == nullptr && usable <= INT32_MAX;
        penX = pass->m_penX;
        rowElements = pass->m_rowElementCount;
        gaps = pass->m_gapCount;
        openLetters = pass->m_openLetters;
        words = pass->m_wordCount;
        runCounter = pass->m_runCounter;
        tabRun = pass->m_tabRunWidth;
        loadedWordStart = wordStart;
        numberingCommitted = false;
        lastKept = nullptr;
        return true;
    };
    auto load = [&] {
        rowWidth = m_rowWidth;
        wordWidth = m_wordWidth;
        wordStart = m_wordStart;
        rowHeight = m_maxima.height;
        rowDescent = m_maxima.descent;
        rowRaise = m_maxima.raise;
        rowLower = m_maxima.lower;
        wordHeight = m_wordMaxima.height;
        wordDescent = m_wordMaxima.descent;
        wordRaise = m_wordMaxima.raise;
        wordLower = m_wordMaxima.lower;
        committed = false;
        return loadPass();
    };
    auto storePass = [&] {
        pass->m_penX = penX;
        pass->m_rowElementCount = rowElements;
        pass->m_gapCount = static_cast<uint16_t>(gaps);
        pass->m_openLetters = static_cast<int16_t>(openLetters);
        pass->m_wordCount = static_cast<uint16_t>(words);
        pass->m_runCounter = runCounter;
        if (tabs)
            pass->m_tabRunWidth = static_cast<int16_t>(tabRun);
        if (lastKept != nullptr) {
            ReportKeptMetrics(*lastKept, pass);
            lastKept = nullptr;
        }
        // Only the last row start the numbering was to be given counts: a word started in
        // the run, else a word committed.
        if (numbering != nullptr && wordStart != loadedWordStart && wordStart != nullptr)
            numbering->MarkRowStart(wordStart);
        else if (numbering != nullptr && (numberingCommitted || wordStart != loadedWordStart))
            numbering->ClearPending();
        loadedWordStart = wordStart;
        numberingCommitted = false;
    };
    auto storeScanner = [&] {
        m_rowWidth = rowWidth;
        m_wordWidth = wordWidth;
        m_wordStart = wordStart;
        m_maxima = {static_cast<uint16_t>(rowHeight), static_cast<uint16_t>(rowDescent),
                    static_cast<uint16_t>(rowRaise), static_cast<uint16_t>(rowLower)};
        m_wordMaxima = {static_cast<uint16_t>(wordHeight), static_cast<uint16_t>(wordDescent),
                        static_cast<uint16_t>(wordRaise), static_cast<uint16_t>(wordLower)};
        if (committed) {
            m_markElement = nullptr;
            m_markWidth = 0;
        }
        committed = false;
    };
    auto store = [&] {
        storeScanner();
        storePass();
    };

    if (!load())
        return first;
    CSGPEntity* entity = first;
    for (; entity != end; entity = entity->GetNext()) {
        auto* element = static_cast<CExTextElement*>(entity);
        uint32_t traits = element->GetStoredPlainTraits();
        if (stretches && wordRaise == 0 && wordLower == 0 && (traits & spacingBit) != 0) {
            // A stretch of plain characters in one step: each only adds to the sums and the
            // counters, and nobody looks in between.
            const uint64_t before = uint64_t{rowWidth} + wordWidth;
            PlainStretch run{rowWidth,  before,      rowHeight, rowDescent, wordHeight, wordDescent,
                             wordStart, openLetters, words,     0,          false};
            CSGPEntity* rest = TakePlainStretch(entity, end, usable, run);
            if (rest != entity) {
                const uint64_t added = run.taken - before;
                rowWidth = static_cast<uint32_t>(run.rowWidth);
                wordWidth = static_cast<uint32_t>(run.taken - run.rowWidth);
                rowHeight = run.rowHeight;
                rowDescent = run.rowDescent;
                wordHeight = run.wordHeight;
                wordDescent = run.wordDescent;
                wordStart = run.wordStart;
                openLetters = static_cast<int16_t>(run.openLetters);
                words = run.words & 0xffffU;
                gaps = (gaps + run.count) & 0xffffU;
                rowElements += static_cast<int32_t>(run.count);
                committed = committed || run.committed;
                numberingCommitted = numberingCommitted || run.committed;
                penX += static_cast<int32_t>(added);
                if (tabs)
                    tabRun =
                        static_cast<int32_t>(std::min<int64_t>(tabRun + static_cast<int64_t>(added), 32767));
                lastKept = static_cast<CExTextWordBase*>(static_cast<CExTextElement*>(rest->GetPrevious()));
                entity = rest;
                if (entity == end)
                    break;
                element = static_cast<CExTextElement*>(entity);
                traits = element->GetStoredPlainTraits();
            }
        }
        if (traits == 0)
            break;
        auto* glyph = static_cast<CExTextWordBase*>(element);
        if (glyph->GetExtraWidth() != 0)
            glyph->ClearExtraWidth();
        uint32_t width = 0;
        uint32_t height = 0;
        uint32_t descent = 0;
        int32_t shift = 0;
        if (keptStand && glyph->GetBoxWidth() != 0) {
            // ReportKeptMetrics from the packed fields, the extra width now 0.
            width = static_cast<uint32_t>(std::max(0, glyph->GetSpacing() + glyph->GetBoxWidth()));
            shift = glyph->GetShift();
            height = static_cast<uint32_t>(glyph->GetBoxHeight());
            if (shift != 0)
                height = static_cast<uint32_t>(std::max(glyph->GetBoxHeight() - std::abs(shift), 0));
            descent = static_cast<uint32_t>(glyph->GetBoxDescent());
            lastKept = glyph;
        } else {
            store();
            pass->ResetElementMetrics();
            MeasureCharacter(surface, element, traits, pass);
            if (!load()) {
                measured = true; // the rest goes step by step, this character measured
                return entity;
            }
            width = pass->m_width;
            height = pass->m_height;
            descent = pass->m_descent;
            shift = int32_t{pass->m_raise} - int32_t{pass->m_lower};
            if (pass->m_raise != 0 && pass->m_lower != 0) {
                // Not a shift: the rest goes step by step with the pass as it is.
                measured = true;
                return entity;
            }
        }
        const uint64_t taken = uint64_t{rowWidth} + wordWidth;
        if (taken != 0 && taken + width > usable) {
            store();
            steps.stoppedMeasured = true;
            return entity;
        }
        ++rowElements;
        const bool wordChar = (traits & wordBit) != 0;
        if (wordChar) {
            if (wordStart == nullptr)
                wordStart = element;
            wordWidth = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{wordWidth} + width, INT32_MAX));
            wordHeight = std::max(wordHeight, height);
            wordDescent = std::max(wordDescent, descent);
            if (shift != 0) {
                wordRaise = std::max(wordRaise, static_cast<uint32_t>(std::max(shift, 0)));
                wordLower = std::max(wordLower, static_cast<uint32_t>(std::max(-shift, 0)));
            }
        } else {
            // CommitWord, then the character goes into the row.
            rowWidth = static_cast<uint32_t>(std::min<uint64_t>(taken + width, INT32_MAX));
            rowHeight = std::max({rowHeight, wordHeight, height});
            rowDescent = std::max({rowDescent, wordDescent, descent});
            rowRaise = std::max({rowRaise, wordRaise, static_cast<uint32_t>(std::max(shift, 0))});
            rowLower = std::max({rowLower, wordLower, static_cast<uint32_t>(std::max(-shift, 0))});
            wordStart = nullptr;
            wordWidth = 0;
            wordHeight = wordDescent = wordRaise = wordLower = 0;
            committed = true;
            numberingCommitted = true;
        }
        if (counting && (traits & spacingBit) != 0) {
            // CountSpacingItem.
            if (!paused || runCounter == 0)
                gaps = (gaps + 1) & 0xffffU;
            if (paused)
                ++runCounter;
            if (wordChar) {
                openLetters = static_cast<int16_t>(openLetters + 1);
            } else {
                if (openLetters > 0)
                    words = (words + 1) & 0xffffU;
                openLetters = 0;
                words = (words + 1) & 0xffffU;
            }
        }
        penX += static_cast<int32_t>(width);
        if (tabs)
            tabRun = std::min(tabRun + static_cast<int32_t>(width), 32767);
        if (steps.liner != nullptr) {
            // The engine sees only the pass; the scanner's sums stay in locals.
            storePass();
            steps.liner->OnElementPlaced(texter, steps.row, element, pass);
            if (!loadPass()) {
                storeScanner();
                return entity->GetNext();
            }
        }
    }
    store();
    return entity;
}

CSGPEntity* CExScanAutoLinefeedByLex::ScanRunStepwise(CExTexter* texter, IGPSurface* surface,
                                                      CSGPEntity* entity, CSGPEntity* end, CEtCalcInfo* pass,
                                                      RunSteps& steps, bool firstMeasured)
{
    const uint32_t usable = UsableOf(pass);
    for (; entity != end; entity = entity->GetNext(), firstMeasured = false) {
        auto* element = static_cast<CExTextElement*>(entity);
        const uint32_t traits = element->GetStoredPlainTraits();
        if (traits == 0)
            break;
        if (!firstMeasured) {
            static_cast<CExTextWordBase*>(element)->ClearExtraWidth();
            pass->ResetElementMetrics();
        }
        // NeedsLineFeed measures only after something in the row and ScanElement right
        // after it: nothing between the two changes what the measure finds.
        MeasureCharacter(surface, element, traits, pass);
        const uint64_t taken = uint64_t{m_rowWidth} + m_wordWidth;
        if (taken != 0 && taken + pass->m_width > usable) {
            steps.stoppedMeasured = true;
            break;
        }
        ++pass->m_rowElementCount;
        const bool wordChar = (traits & TraitBit(kExTraitWordChar)) != 0;
        if (wordChar && m_wordStart != nullptr) {
            // The word goes on: TakeCharacter's last step.
            m_wordWidth =
                static_cast<uint32_t>(std::min<uint64_t>(taken - m_rowWidth + pass->m_width, INT32_MAX));
            TakeMaxima(pass, m_wordMaxima);
        } else {
            TakeCharacter(element, traits, pass);
        }
        if (pass->m_rowClipped == 0 && (traits & TraitBit(kExTraitSpacingItem)) != 0)
            CountSpacingItem(pass, wordChar);
        if (pass->FindTabState() != nullptr)
            AdvancePen(this, element, pass);
        else
            pass->m_penX += pass->m_width;
        if (steps.liner != nullptr)
            steps.liner->OnElementPlaced(texter, steps.row, element, pass);
    }
    return entity;
}

void CExScanAutoLinefeedByLex::TakeCharacter(CExTextElement* element, uint32_t traits, CEtCalcInfo* pass)
{
    if ((traits & TraitBit(kExTraitWordChar)) == 0) {
        CommitWord(pass);
        m_rowWidth =
            static_cast<uint32_t>(std::min<uint64_t>(uint64_t{m_rowWidth} + pass->m_width, INT32_MAX));
        TakeMaxima(pass, m_maxima);
        return;
    }
    if (m_wordStart == nullptr) {
        m_wordStart = element;
        if (pass->IsShown()) {
            if (CExLineNumbering* numbering = pass->FindLineNumbering(); numbering != nullptr)
                numbering->MarkRowStart(element);
        }
    }
    m_wordWidth = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{m_wordWidth} + pass->m_width, INT32_MAX));
    TakeMaxima(pass, m_wordMaxima);
}

bool CExScanAutoLinefeedByLex::ScanElement(CExTexter*, IGPSurface* surface, CExTextElement* element,
                                           CEtCalcInfo* pass)
{
    if (element == nullptr || pass == nullptr)
        return false;
    MeasureElement(surface, element, pass);
    TakeCharacter(element, element->HasTraitQuick(kExTraitWordChar) ? TraitBit(kExTraitWordChar) : 0, pass);
    return false;
}

bool CExScanAutoLinefeedByLex::NeedsLineFeed(CExTexter*, IGPSurface* surface, CExTextElement** element,
                                             CEtCalcInfo* pass)
{
    if (element == nullptr || *element == nullptr || pass == nullptr ||
        uint64_t{m_rowWidth} + m_wordWidth == 0)
        return false;
    CExTextElement* current = *element;
    MeasureElement(surface, current, pass);
    const bool fits = uint64_t{m_rowWidth} + m_wordWidth + pass->m_width <= UsableOf(pass);
    if (fits)
        return false;
    const bool shown = pass->IsShown();
    CExLineNumbering* numbering = shown ? pass->FindLineNumbering() : nullptr;
    if (m_rowWidth > 0 && m_wordStart != nullptr && current->HasTraitQuick(kExTraitWordChar)) {
        // The whole word moves to the next row, without the spacing before it.
        *element = m_wordStart;
        m_wordMoves = 1;
        const int32_t old = pass->m_paragraph.keepLeadingSpacing != 0 ? 0 : m_wordStart->SetInterval(0);
        m_wordWidth = static_cast<uint32_t>(std::max<int64_t>(int64_t{m_wordWidth} - old, 0));
    } else {
        // The line feed goes right before the element: a pending word stands before it, so
        // it belongs to the finished row.
        if (m_wordStart != nullptr)
            CommitWord(pass);
        DropLineFeedLeadingSpacing(current, pass);
        if (numbering != nullptr)
            numbering->MarkRowStart(current);
    }
    if (numbering != nullptr)
        numbering->TakeMark(&m_markElement, &m_markWidth);
    return true;
}

int32_t CExScanAutoLinefeedByLex::BeginRow(CEtCalcInfo* pass)
{
    if (pass != nullptr && m_markElement != nullptr) {
        if (CExLineNumbering* numbering = pass->FindLineNumbering(); numbering != nullptr)
            numbering->RestoreMark(m_markElement, m_markWidth);
    }
    m_markElement = nullptr;
    m_markWidth = 0;
    m_wordMoves = 0;
    ClearRow();
    // The word that moved starts the new row and stays pending: its letters still to come
    // continue it, so a word longer than a row breaks where it overflows, not where it moved.
    return static_cast<int32_t>(m_wordWidth);
}

bool CExScanAutoLinefeedByLex::NeedsBackScan(CExTexter*, CEtCalcInfo* pass)
{
    if (m_wordMoves == 0 && m_wordStart != nullptr && pass != nullptr)
        CommitWord(pass);
    return false;
}
