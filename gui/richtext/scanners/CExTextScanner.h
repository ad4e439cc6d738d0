#pragma once

#include <cstdint>
#include <vector>

class CEtCalcInfo;
class CExTextElement;
class CExTextLiner;
class CExTextPosition;
class CExTexter;
class CSGPEntity;
class CSGPEntityList;
class IGPSurface;

// The base of the row and text scanners: what they share is the move to the next page.
class CExBaseScanner
{
public:
    CExBaseScanner() = default;
    CExBaseScanner(const CExBaseScanner&) = delete;
    CExBaseScanner& operator=(const CExBaseScanner&) = delete;
    virtual ~CExBaseScanner() = default;

    // With a page provider in the pass: the next page position into x, y and value, and the
    // page's size becomes the pass's available size. False without a provider.
    bool PlaceOnNextPage(CEtCalcInfo* pass, int32_t* x, int32_t* y, int32_t* value);
};

// Decides, element by element, where a row of a paragraph breaks, clips or is shortened
// with "...". The engine walks the elements, asks NeedsLineFeed before and ScanElement for
// each, and CountElement after each element accepted; the scanner marks its decisions by
// inserting generated elements, never moving or deleting text. Geometry is the pass's:
// every element is measured into the pass's element metrics.
class CExTextScanner : public CExBaseScanner
{
public:
    // The four maxima of a row or word.
    struct Maxima
    {
        uint16_t height = 0;
        uint16_t descent = 0;
        uint16_t raise = 0;
        uint16_t lower = 0;
    };

    // What the walk does with each element of a run besides scanning it.
    struct RunSteps
    {
        CExTextLiner* liner = nullptr; // told of each element placed; borrowed, null for none
        CExTextElement* row = nullptr; // the row the elements go into; borrowed
        // Out: the run stopped at a character that needs a line feed, which the pass holds
        // measured: the walk goes on with NeedsLineFeed for it, the metrics kept.
        bool stoppedMeasured = false;
    };

    // Takes the plain characters from first on, up to end or the first other element, as
    // the walk's steps would one by one (see note [character runs]); answers the first
    // element not taken, or end. This base takes none.
    virtual CSGPEntity* ScanRun(CExTexter*, IGPSurface*, CExTextElement* first, CSGPEntity*, CEtCalcInfo*,
                                RunSteps&);
    // Whether ScanRun takes runs at all: the engine measures a run ahead only for a scanner
    // that does.
    virtual bool TakesRuns() const { return false; }
    // Measures and accepts the element; true: the row is full and the rest of it hidden.
    virtual bool ScanElement(CExTexter* texter, IGPSurface* surface, CExTextElement* element,
                             CEtCalcInfo* pass);
    // After the forward walk of a row: whether the row must be walked backwards.
    virtual bool NeedsBackScan(CExTexter*, CEtCalcInfo*) { return false; }
    // One step of the backward walk; true stops it.
    virtual bool ScanBack(CExTexter*, IGPSurface*, CExTextElement*, CEtCalcInfo*) { return true; }
    // Before ScanElement: whether an automatic line feed goes before the element; the
    // scanner may point the element at an earlier one.
    virtual bool NeedsLineFeed(CExTexter*, IGPSurface*, CExTextElement**, CEtCalcInfo*) { return false; }
    // The row sums restart; answers the pen x at which the new row's scanning starts.
    virtual int32_t BeginRow(CEtCalcInfo*) { return 0; }
    virtual void UnwindBack(CExTextElement*, CEtCalcInfo*) {}
    virtual void BeginScan(CExTexter*, CEtCalcInfo*) {}
    virtual void EndScan(CExTexter*, CEtCalcInfo*) {}
    virtual void EndRow(CExTexter*, CExTextElement*) {}

    // Finds the ellipsis point while scanning forwards: true once the element no longer
    // fits in the usable width / divisor (the row width is then unchanged).
    bool ReserveEllipsis(CExTexter* texter, IGPSurface* surface, CExTextElement* element, CEtCalcInfo* pass,
                         uint32_t divisor);
    // Raises the maxima by the pass's element metrics.
    static void TakeMaxima(const CEtCalcInfo* pass, Maxima& sums);

    uint32_t GetRowWidth() const { return m_rowWidth; }
    // A pending centre or right tab takes what follows it from the row.
    void SetRowWidth(uint32_t width) { m_rowWidth = width; }
    const Maxima& GetMaxima() const { return m_maxima; }
    uint16_t GetLeftover() const { return m_leftover; }
    CExTextElement* GetEllipsisPoint() const { return m_ellipsisPoint; }

protected:
    // The usable width of the pass, never below 0.
    static uint32_t UsableOf(const CEtCalcInfo* pass);
    // The element list of the texter, else of the pass's texter.
    static CSGPEntityList* ListOf(CExTexter* texter, const CEtCalcInfo* pass);
    // Measures the element unless this step measured it already: the engine clears the
    // pass's element-measured flag before each element, so a set flag means the pass holds
    // this element's metrics.
    static void MeasureElement(IGPSurface* surface, CExTextElement* element, CEtCalcInfo* pass);
    // Measures the element, adds its width to the row and raises the maxima.
    void Accept(IGPSurface* surface, CExTextElement* element, CEtCalcInfo* pass);
    void ClearRow();
    // Fixes the ellipsis point where the row stands now.
    void FixEllipsisPoint(CEtCalcInfo* pass, int32_t ellipsisWidth, int32_t ellipsisHeight);
    // Inserts "..." with the saved metrics after the element; answers it (null when memory
    // ran out).
    CExTextElement* InsertEllipsisAfter(CSGPEntityList* list, CExTextElement* at, const CEtCalcInfo* pass,
                                        int32_t width, int32_t height, int32_t descent);

    uint32_t m_rowWidth = 0;
    Maxima m_maxima;
    uint16_t m_leftover = 0;
    int32_t m_columnWidth = 0;
    uint16_t m_ellipsisGaps = 0;
    uint16_t m_ellipsisWords = 0;
    CExTextElement* m_ellipsisPoint = nullptr; // borrowed
    int32_t m_ellipsisEnd = 0;
    uint16_t m_heightAtPoint = 0;
    uint16_t m_descentAtPoint = 0;
    int32_t m_ellipsisWidth = 0;
    uint16_t m_ellipsisHeight = 0;
    uint16_t m_ellipsisDescent = 0;
    CExTextPosition* m_positionTail = nullptr; // borrowed: the list owns it
};

// The scanner of the scan mode (0-15); the single-line engines break no rows. Null when
// memory runs out.
CExTextScanner* CreateTextScanner(bool singleLine, uint8_t mode, CEtCalcInfo* pass);
// The last allowed row of a text always ends with an ellipsis: a mode outside 3-5 becomes 5.
void ClampEllipsisMode(uint8_t* mode);
// Inserts a skip of first..last right after the anchor; false when nothing was inserted.
bool InsertSkip(CSGPEntityList* list, CSGPEntity* anchor, CExTextElement* first, CExTextElement* last);
// Deletes the skip that follows the element, if one does (a skip of an earlier pass).
void RemoveSkipAfter(CExTexter* texter, CExTextElement* element);
// The bookkeeping after an element was accepted: gaps and words, the pen, a pending tab.
void CountElement(CExTextScanner* scanner, CExTextElement* element, CEtCalcInfo* pass, bool force);
// CountElement's two steps: a spacing item counts a gap and a letter or a word; then the
// pen moves by the element's width, which a pending tab takes from.
void CountSpacingItem(CEtCalcInfo* pass, bool wordChar);
void AdvancePen(CExTextScanner* scanner, CExTextElement* element, CEtCalcInfo* pass);
