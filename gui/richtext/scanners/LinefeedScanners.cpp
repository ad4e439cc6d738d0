#include "gui/richtext/scanners/LinefeedScanners.h"

#include <algorithm>
#include <new>

#include "common/containers/CSGPEntityList.h"
#include "gui/richtext/document/CExTextLiner.h"
#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/elements/WordElements.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/scanners/ScanMarkers.h"
#include "gui/richtext/states/CExLineNumbering.h"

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
    const uint32_t usable = UsableOf(pass);
    CSGPEntity* entity = first;
    for (; entity != end; entity = entity->GetNext()) {
        auto* element = static_cast<CExTextElement*>(entity);
        const uint32_t traits = element->GetPlainTraits();
        if (traits == 0)
            break;
        static_cast<CExTextWordBase*>(element)->ClearExtraWidth();
        pass->ResetElementMetrics();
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
    TakeCharacter(element, element->HasTrait(kExTraitWordChar) ? TraitBit(kExTraitWordChar) : 0, pass);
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
    if (m_rowWidth > 0 && m_wordStart != nullptr && current->HasTrait(kExTraitWordChar)) {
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
