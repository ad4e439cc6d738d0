#pragma once

#include <cstdint>

#include "gui/richtext/scanners/CExTextScanner.h"

// Puts an automatic line feed before any element that no longer fits, inside a word too,
// and flows around the obstacles of the pass (elements that fill the row height).
class CExScanAutoLinefeed final : public CExTextScanner
{
public:
    bool ScanElement(CExTexter* texter, IGPSurface* surface, CExTextElement* element,
                     CEtCalcInfo* pass) override;
    bool NeedsLineFeed(CExTexter* texter, IGPSurface* surface, CExTextElement** element,
                       CEtCalcInfo* pass) override;
    int32_t BeginRow(CEtCalcInfo* pass) override;

private:
    // Jumps the pen over the obstacles the element's box meets, with an interval before it.
    void PassObstacles(CExTexter* texter, CExTextElement* element, CEtCalcInfo* pass);
};

// Puts automatic line feeds at word boundaries: the elements that join the next one gather
// in a pending word, which moves to the next row whole when it no longer fits after
// something else; a word longer than a row breaks at the character that overflows. The
// row width counts what is committed; the pending word comes on top of it.
class CExScanAutoLinefeedByLex final : public CExTextScanner
{
public:
    CSGPEntity* ScanRun(CExTexter* texter, IGPSurface* surface, CExTextElement* first, CSGPEntity* end,
                        CEtCalcInfo* pass, RunSteps& steps) override;
    bool TakesRuns() const override { return true; }
    bool ScanElement(CExTexter* texter, IGPSurface* surface, CExTextElement* element,
                     CEtCalcInfo* pass) override;
    bool NeedsLineFeed(CExTexter* texter, IGPSurface* surface, CExTextElement** element,
                       CEtCalcInfo* pass) override;
    int32_t BeginRow(CEtCalcInfo* pass) override;
    // A row that ends at a line feed or at the end of the text keeps its pending word (one
    // that moves to the next row stays pending); no backward walk.
    bool NeedsBackScan(CExTexter* texter, CEtCalcInfo* pass) override;

    uint32_t GetWordWidth() const { return m_wordWidth; }
    CExTextElement* GetWordStart() const { return m_wordStart; }

private:
    // ScanRun while the run's sums can stay in locals (see note [tight runs]): answers where
    // the steps one by one go on; measured tells that the pass holds that character measured.
    CSGPEntity* ScanPlainRun(CExTexter* texter, IGPSurface* surface, CExTextElement* first, CSGPEntity* end,
                             CEtCalcInfo* pass, RunSteps& steps, bool& measured);
    // ScanRun one character at a time from entity on; firstMeasured: the pass holds the first
    // one measured.
    CSGPEntity* ScanRunStepwise(CExTexter* texter, IGPSurface* surface, CSGPEntity* entity, CSGPEntity* end,
                                CEtCalcInfo* pass, RunSteps& steps, bool firstMeasured);
    // The pending word goes into the row sums.
    void CommitWord(CEtCalcInfo* pass);
    // ScanElement's step once the element is measured into the pass; traits holds the bit
    // of kExTraitWordChar when the element joins the next one.
    void TakeCharacter(CExTextElement* element, uint32_t traits, CEtCalcInfo* pass);

    CExTextElement* m_wordStart = nullptr; // borrowed
    uint32_t m_wordWidth = 0;
    Maxima m_wordMaxima;
    int16_t m_markWidth = 0;
    CExTextElement* m_markElement = nullptr; // borrowed
    uint8_t m_wordMoves = 0;                 // the pending word goes to the next row
};
