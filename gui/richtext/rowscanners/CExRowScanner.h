#pragma once

#include <cstddef>
#include <cstdint>

#include "gui/richtext/scanners/CExTextScanner.h"

class CExTextPage;
class CExTextPageHeader;
class CExTextRow;
class CExTextRowNormal;
class CExTextRows;

// What a row ellipsis moves: the front scanner shifts everything placed, the middle one
// takes a band out.
struct ExRowShift
{
    int32_t vertical = 0;
    int32_t bandTop = 0;
    int32_t bandBottom = 0;
    int32_t bandHeight = 0;
    int32_t spaceBelow = 0;
};

// Decides, row by row, what happens when the rows no longer fit into the available height:
// cut them off, mark the cut with a "..." row, or flow them on to further pages. See note
// [row scanners] in RowScanners.cpp.
class CExRowScanner : public CExBaseScanner
{
public:
    // True stops the layout.
    virtual bool AddRow(CExTextRows* rows, CExTextRowNormal* row, CEtCalcInfo* pass);
    virtual void Finish(CExTextRows* rows, CExTextRow* lastRow, CEtCalcInfo* pass);
    virtual void Begin(CExTexter*, CEtCalcInfo*, CExTextPageHeader*) {}
    virtual void End(CExTexter*, CEtCalcInfo*) {}

    // After each row, with the element that starts the next row.
    virtual void NextRowAt(CExTextRows*, CExTextRowNormal*, CExTextElement*, CEtCalcInfo*) {}
    void SetPendingSpacing(int32_t spacing);
    int32_t GetRowsHeight() const { return m_rowsHeight; }

protected:
    // Adds the row while the rows fit into the available height / divisor, remembering as
    // candidate the first row after which "..." no longer fits; false when it does not fit.
    bool CheckFits(CExTextRowNormal* row, CEtCalcInfo* pass, uint32_t divisor);
    static int64_t AvailableOf(const CEtCalcInfo* pass);
    // Makes the row a "..." row of the remembered size; stop adds the stop bit.
    void MakeMarker(CExTextRowNormal* row, bool stop);
    void ClearEllipsisEntries(CEtCalcInfo* pass);
    void ResetState();

    uint8_t m_cut = 0;
    int32_t m_rowsHeight = 0;
    int32_t m_heightToCandidate = 0;
    uint8_t m_pendingSpacing = 0;
    int32_t m_ellipsisWidth = 0;
    int32_t m_ellipsisHeight = 0;
    CExTextRowNormal* m_candidate = nullptr; // borrowed: a row of the engine
    CExTextRowNormal* m_lastCut = nullptr;   // borrowed
    CExTextPage* m_page = nullptr;           // borrowed
    size_t m_entry = 0;
};

// Clip: the first row that overflows ends the layout; with the fill flag it is still drawn
// (the surface clips it).
class CExRowScanEllipsisNormal final : public CExRowScanner
{
public:
    explicit CExRowScanEllipsisNormal(bool fill) : m_fill(fill ? 1 : 0) {}
    bool AddRow(CExTextRows* rows, CExTextRowNormal* row, CEtCalcInfo* pass) override;
    bool FillsCut() const { return m_fill != 0; }

private:
    uint8_t m_fill;
};

// "..." replaces the last rows.
class CExRowScanEllipsisBack final : public CExRowScanner
{
public:
    bool AddRow(CExTextRows* rows, CExTextRowNormal* row, CEtCalcInfo* pass) override;
};

// "..." replaces the first rows; the rows kept are the last ones.
class CExRowScanEllipsisFront final : public CExRowScanner
{
public:
    bool AddRow(CExTextRows* rows, CExTextRowNormal* row, CEtCalcInfo* pass) override;
    void Finish(CExTextRows* rows, CExTextRow* lastRow, CEtCalcInfo* pass) override;
};

// "..." replaces rows in the middle: the first rows fill half the height, the last rows
// the rest.
class CExRowScanEllipsisMiddle final : public CExRowScanner
{
public:
    bool AddRow(CExTextRows* rows, CExTextRowNormal* row, CEtCalcInfo* pass) override;
    void Finish(CExTextRows* rows, CExTextRow* lastRow, CEtCalcInfo* pass) override;

private:
    // A marker made while the text might still fit gets its own geometry back.
    void RestoreMarker();

    CExTextRowNormal* m_marker = nullptr; // borrowed
    int32_t m_markerWidth = 0;
    int32_t m_markerHeight = 0;
    ExRowShift m_shift;
};

// Flows the rows on through the pages of the pass's page provider; never stops.
class CExRowScanMultiPage final : public CExRowScanner
{
public:
    void Begin(CExTexter* texter, CEtCalcInfo* pass, CExTextPageHeader* header) override;
    bool AddRow(CExTextRows* rows, CExTextRowNormal* row, CEtCalcInfo* pass) override;
    void NextRowAt(CExTextRows* rows, CExTextRowNormal* row, CExTextElement* element,
                   CEtCalcInfo* pass) override;
    void End(CExTexter* texter, CEtCalcInfo* pass) override;

private:
    // The provider's next page: the pen, the row start and the page top move there.
    void MoveToNextPage(CEtCalcInfo* pass);

    int32_t m_used = 0; // height the rows of the current page take
};

// The row scanner of the texter's overflow mode (0-15); null when memory runs out.
CExRowScanner* CreateRowScanner(uint8_t mode, CEtCalcInfo* pass);
