#pragma once

#include <cstdint>
#include <vector>

#include "gui/richtext/scanners/CExTextScanner.h"

// Clips a row at the usable width. With the fill flag the overflowing element is drawn cut
// at the edge; without it the element is hidden with the rest of the row.
class CExScanEllipsisNormal final : public CExTextScanner
{
public:
    explicit CExScanEllipsisNormal(bool fill) : m_fill(fill ? 1 : 0) {}
    bool ScanElement(CExTexter* texter, IGPSurface* surface, CExTextElement* element,
                     CEtCalcInfo* pass) override;
    bool FillsCut() const { return m_fill != 0; }

private:
    uint8_t m_fill;
};

// Keeps the row's beginning and replaces the rest by "...".
class CExScanEllipsisBack final : public CExTextScanner
{
public:
    bool ScanElement(CExTexter* texter, IGPSurface* surface, CExTextElement* element,
                     CEtCalcInfo* pass) override;
};

// The attribute elements open at the walk's position, for the front and middle scanners,
// with the pass's distribution-paused flag as it was when the row began. It is the pass's
// mark list while it lives: the pauses and resumes of distribution measured meanwhile push
// themselves on it, so that a backward walk over the row gives the flag back as it was
// before each of them.
class CExEllipsisAttributes
{
public:
    explicit CExEllipsisAttributes(CEtCalcInfo* pass);
    CExEllipsisAttributes(const CExEllipsisAttributes&) = delete;
    CExEllipsisAttributes& operator=(const CExEllipsisAttributes&) = delete;
    ~CExEllipsisAttributes();

    void Clear(CEtCalcInfo* pass);
    void Push(CExTextElement* element) { m_elements.push_back(element); }
    // When the element is the top: pops it, and the flag follows the new top (a value of 1
    // pauses), or comes back as saved; a clear flag restarts the run counter.
    void Unwind(CExTextElement* element, CEtCalcInfo* pass);

private:
    CEtCalcInfo* m_pass;                     // borrowed: a pass outlives its scanners
    std::vector<CExTextElement*> m_elements; // borrowed
    uint8_t m_savedPaused = 0;
};

// Keeps the row's end and replaces its front by "...": the forward walk accepts everything,
// and a backward walk finds where the front is cut.
class CExScanEllipsisFront final : public CExTextScanner
{
public:
    explicit CExScanEllipsisFront(CEtCalcInfo* pass);
    bool ScanElement(CExTexter* texter, IGPSurface* surface, CExTextElement* element,
                     CEtCalcInfo* pass) override;
    bool NeedsBackScan(CExTexter* texter, CEtCalcInfo* pass) override;
    bool ScanBack(CExTexter* texter, IGPSurface* surface, CExTextElement* element,
                  CEtCalcInfo* pass) override;
    int32_t BeginRow(CEtCalcInfo* pass) override;
    void UnwindBack(CExTextElement* element, CEtCalcInfo* pass) override;
    CExEllipsisAttributes& GetAttributes() { return m_attributes; }

private:
    // The "..." size of a run of one font, and the element that began the run.
    struct FontRun
    {
        int32_t width;
        int16_t height;
        int16_t descent;
        CExTextElement* first; // borrowed
    };
    FontRun TopRun(CEtCalcInfo* pass) const;

    std::vector<FontRun> m_runs;
    CExEllipsisAttributes m_attributes;
};

// Keeps the row's first and last parts with "..." between them.
class CExScanEllipsisMiddle final : public CExTextScanner
{
public:
    explicit CExScanEllipsisMiddle(CEtCalcInfo* pass);
    bool ScanElement(CExTexter* texter, IGPSurface* surface, CExTextElement* element,
                     CEtCalcInfo* pass) override;
    bool NeedsBackScan(CExTexter* texter, CEtCalcInfo* pass) override;
    bool ScanBack(CExTexter* texter, IGPSurface* surface, CExTextElement* element,
                  CEtCalcInfo* pass) override;
    int32_t BeginRow(CEtCalcInfo* pass) override;
    void UnwindBack(CExTextElement* element, CEtCalcInfo* pass) override;

private:
    uint8_t m_pastMiddle = 0;
    CExTextElement* m_ellipsis = nullptr; // borrowed: the list owns it
    CExEllipsisAttributes m_attributes;
};
