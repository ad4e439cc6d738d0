#pragma once

#include <cstdint>
#include <memory>

#include "gui/richtext/document/CExTextLiner.h"

class CExParagraphFormat;
class CExRowScanner;
class CExTextPage;
class CExTextRow;
class CExTextRowNormal;
class CExTextRows;
class CExTextScanner;
class CSGPEntity;

// The read-only engine of a multi-line texter: it walks the elements and lets the text
// scanners break the rows and the row scanner decide what fits; it owns the rows and the
// texter's line-number gutter settings. See note [multi-line layout] in the .cpp.
class CExTextMultiLine : public CExTextLiner
{
public:
    explicit CExTextMultiLine(CExTexter* texter);
    // Width, height and gutter settings of the other engine; the rows start empty (they
    // are the other texter's and are rebuilt by the next layout).
    CExTextMultiLine(const CExTextMultiLine& other, CExTexter* texter);
    ~CExTextMultiLine() override;

    CExParagraphFormat* GetParagraphFormat() override;
    void GetExtent(int32_t* width, int32_t* height) override;
    void Layout(CExTexter* texter, IGPSurface* surface, CEtCalcInfo* pass) override;
    void Draw(CExTexter* texter, IGPSurface* surface, CEtDrawInfo* record) override;
    CExTextElement* ElementAt(CExTexter* texter, const CGPPoint* point, CEtDrawInfo* record) override;
    CExTextLiner* Clone(CExTexter* texter) override;
    // The height of an editor's caret, which an empty last row takes; 0 here.
    virtual int32_t GetCaretHeight() { return 0; }
    // Draws one row at the pen (draw passes only): a page moves the pen first.
    virtual bool DrawRow(CExTexter* texter, CExTextRow* row, IGPSurface* surface, int32_t* x, int32_t* y,
                         CEtDrawInfo* record);

    CExTextRows* GetRows() const { return m_rows.get(); }
    // The page whose range holds y: the last page starting at or above it (the first page
    // for a point above them all); none without pages.
    CExTextPage* FindPageAt(int32_t y);
    // The first row of the page (of the whole text without a page) reaching below y; past
    // the last row that row when pickLast is set, else none. Rows keep their tops in one
    // flow while each page draws from its own top, so y is taken into the flow from the
    // page's.
    CExTextRow* FindRowAt(CExTextPage* page, int32_t y, bool pickLast);
    // Whether the last layout broke again only the paragraphs around the one changed run.
    bool WasLastLayoutPartial() const { return m_partial; }
    // The row that holds the element: the row that starts at it or at the nearest row
    // break before it; null when none does.
    CExTextRow* FindRowOf(CExTexter* texter, CExTextElement* element);

private:
    // What a layout's rows depend on besides the elements; a partial layout needs them as
    // the last layout had them.
    struct LayoutInputs
    {
        int32_t availableWidth = 0;
        int32_t rightEdge = 0;
        int32_t gutterWidth = 0;
        uint32_t availableHeight = 0;
        int32_t rowStartX = 0;
        int32_t frameInset = 0;
        uint16_t options = 0;
        uint8_t scanMode = 0;
        uint8_t minimumRowHeight = 0;
        uint8_t prefixActive = 0;
        float horizontalFactor = 1.0F;
        float verticalFactor = 1.0F;
        bool operator==(const LayoutInputs&) const = default;
    };
    static LayoutInputs InputsOf(CExTexter* texter, CEtCalcInfo* pass);
    // The full layout: every generated element goes, every row is broken again.
    void LayOutWhole(CExTexter* texter, IGPSurface* surface, CEtCalcInfo* pass);
    // See note [partial layout] in the .cpp; false when it cannot apply.
    bool LayOutChangedParagraphs(CExTexter* texter, IGPSurface* surface, CEtCalcInfo* pass);
    void TakeFirstParagraphRows(CExTextRows* relaid, CExTextRow* newFirst, CExTextRow* oldBreak);

    // What one layout walk carries from element to element.
    struct Walk
    {
        std::unique_ptr<CExTextScanner> text;
        std::unique_ptr<CExRowScanner> rows;
        CExTextRowNormal* row = nullptr;
        int32_t finished = 0;
        int32_t maxRows = 0;
        uint32_t width = 0;
        bool stopped = false;
        bool pastHead = false; // a character was met
        bool simple = true;    // only characters, automatic line feeds and token marks after the head
        // Where the run of characters measured ahead ends: those from the walk's element up
        // to it are measured in this pass (see note [measuring ahead]); null for none.
        CSGPEntity* measuredEnd = nullptr;
    };

    static void NoteSimplicity(CExTextElement* element, Walk& walk);
    bool BeginLayout(CExTexter* texter, CEtCalcInfo* pass, Walk& walk);
    void WalkElements(CExTexter* texter, IGPSurface* surface, CEtCalcInfo* pass, Walk& walk);
    // Measures the run of characters from the element on unless the walk is in one measured
    // already; true when it is in one now (see note [measuring ahead] in the .cpp).
    static bool MeasureAhead(IGPSurface* surface, CExTextElement* element, CSGPEntity* terminator,
                             CEtCalcInfo* pass, Walk& walk);
    // Ends the row before the element, which starts the next one; true stops the walk.
    bool EndRow(CExTexter* texter, IGPSurface* surface, CExTextElement* element, bool lineFeed,
                CEtCalcInfo* pass, Walk& walk);
    void StartRow(CExTexter* texter, CExTextElement* element, bool lineFeed, CEtCalcInfo* pass, Walk& walk);
    void ScanElement(CExTexter* texter, IGPSurface* surface, CExTextElement* element, CEtCalcInfo* pass,
                     Walk& walk);
    void EndLayout(CExTexter* texter, IGPSurface* surface, CEtCalcInfo* pass, Walk& walk);
    // An automatic line feed before the element; null when memory ran out.
    CExTextElement* InsertAutoLineFeed(CExTexter* texter, CExTextElement* before);
    void DrawRows(CExTexter* texter, IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* record);
    // Whether the row at the pen lies outside the drawn rectangle; below tells that it and
    // every later row do. Never in a texter with pages. See note [drawing the visible rows]
    // in the .cpp.
    bool SkipsRow(CExTextRow* row, int32_t y, const CEtDrawInfo* record, bool paged, bool* below);

    int32_t m_width = 0;
    int32_t m_height = 0;
    // The horizontal alignment of the last drawing, for rows without their own: a point is
    // looked for where the row was drawn.
    uint8_t m_drawnAlign = 0;
    bool m_simple = false;  // the last layout may be continued paragraph by paragraph
    bool m_partial = false; // the last layout was partial
    LayoutInputs m_inputs;
    std::unique_ptr<CExParagraphFormat> m_format;
    std::unique_ptr<CExTextRows> m_rows;
};
