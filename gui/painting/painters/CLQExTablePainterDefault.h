/*
 * Declares a grid painter with three groups of calls: colours kept as index bytes, row, column,
 * cell and range colours passed on to a table object, and drawing methods that get their surface
 * and coordinates from the caller. ReadKey and WriteKey link the first group to the shared colour
 * table. Nothing is remembered from one drawing call to the next; what lasts is the index bytes,
 * the two stripe counts and the pointers to the table object and the text painter.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "GP/IGPPainterExTable.h"
#include "common/containers/CLQIndexedDataT.h"
#include "gui/painting/lookup/CLQPainterImpl.h"

// A forward declaration is enough for the unique_ptr member as long as the constructor and
// destructor are defined in the .cpp, where the class is complete.
class CLQEditPainterDefault;

// The default grid painter ("extable"). Its colours live in a shared colour table under
// (this painter, key), the painter keeping one index byte per key; see the key table in the
// .cpp. Its IGPPainter::Draw only hands a drawing request to the drawer object under "o".
class CLQExTablePainterDefault : public CLQPainterImpl<IGPPainterExTable>
{
public:
    // The table object is borrowed (the grid widget's colour part; may be null); the colour
    // table defaults to the painters' shared one and must outlive the painter.
    explicit CLQExTablePainterDefault(IGPExTableColors* table, CLQIndexedData32* colorTable = nullptr);
    ~CLQExTablePainterDefault() override;

    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;

    int GetKind() override { return kKind; }
    uint32_t GetGridLineColor() override;
    void SetGridLineColor(uint32_t color) override;
    uint32_t GetBackColor() override;
    void SetBackColor(uint32_t color) override;
    uint32_t GetHeaderLineColor() override;
    void SetHeaderLineColor(uint32_t color) override;
    uint32_t GetHeaderFillColor() override;
    void SetHeaderFillColor(uint32_t color) override;
    // States other than 0 read as state 1, and selected picks one of two colours within the state.
    uint32_t GetStateLineColor(int state, bool selected) override;
    void SetStateLineColor(int state, bool selected, uint32_t color) override;
    // The states with a colour of their own are 0..2; for others the getter returns a fixed colour
    // and the setter does nothing.
    uint32_t GetStateHeaderFill(int state) override;
    void SetStateHeaderFill(int state, uint32_t color) override;
    bool GetRowColor(int row, CGPBrush* brush) override;
    bool GetColumnColor(int column, CGPBrush* brush) override;
    bool GetCellFill(int row, int column, CGPBrush* brush) override;
    void SetRowColor(int row, uint32_t color) override;
    void SetColumnColor(int column, uint32_t color) override;
    void SetCellColor(int row, int column, uint32_t color) override;
    void SetCellBorder(int row, int column, const GPCellBorderDesc* border) override;
    void SetCellFill(int row, int column, int kind, const GPCellFillDesc* fill) override;
    bool GetRangeFill(const CExTableRanges* ranges, CGPBrush* brush) override;
    void SetRangeColor(const CExTableRanges* ranges, uint32_t color) override;
    void SetRangeBorder(const CExTableRanges* ranges, const GPCellBorderDesc* border, bool copy) override;
    void SetRangeFill(const CExTableRanges* ranges, int kind, const GPCellFillDesc* fill, bool copy) override;
    uint32_t GetCellBackColor() override;
    // Setting kNoColor lets DrawCellBackground go on to the cells' own fills when it is called
    // with fill set.
    void SetCellBackColor(uint32_t color) override;
    uint32_t GetResizeFeedbackColor() override;
    void SetResizeFeedbackColor(uint32_t color) override;
    uint32_t GetRangeFillColor() override;
    void SetRangeFillColor(uint32_t color) override;
    uint32_t GetSelectionFrameColor() override;
    void SetSelectionFrameColor(uint32_t color) override;
    uint32_t GetThickFrameColor() override;
    void SetThickFrameColor(uint32_t color) override;
    uint32_t GetFrameFillLineColor() override;
    void SetFrameFillLineColor(uint32_t color) override;
    uint32_t GetSplitLineColor() override;
    void SetSplitLineColor(uint32_t color) override;
    uint32_t GetFocusCrossColor() override;
    void SetFocusCrossColor(uint32_t color) override;
    int GetRowColorCount() override { return m_rowColorCount; }
    void SetRowColorCount(int count) override;
    // Takes a grid row, which may be negative, and wraps it into the row colour count; the setter
    // below takes the slot itself, 0..7.
    uint32_t GetRowStripeColor(int row) override;
    void SetRowStripeColor(int index, uint32_t color) override;
    int GetColumnColorCount() override { return m_columnColorCount; }
    void SetColumnColorCount(int count) override;
    uint32_t GetColumnStripeColor(int column) override;
    void SetColumnStripeColor(int index, uint32_t color) override;

    void DrawFrame(IGPSurface* surface, const CGPRect* rect, int headerWidth, int headerHeight,
                   bool selected) override;
    void FillRange(IGPSurface* surface, const CGPRect* rect, const CGPBrush* brush) override;
    void EndDraw(IGPSurface* surface, const CGPRect* rect) override;
    void DrawRowStripe(IGPSurface* surface, int row, const CGPRect* rect) override;
    void DrawRowHeaderLine(IGPSurface* surface, int row, int left, int right, int y, int headerWidth,
                           bool selected) override;
    void DrawRowResizeFeedback(IGPSurface* surface, const CGPRect* rect, int headerWidth,
                               int headerState) override;
    void DrawRowHeaderCell(IGPSurface* surface, const CGPRect* rect, int state, bool first) override;
    void DrawRowRangeFeedback(IGPSurface* surface, const CGPRect* rect, int range) override;
    void DrawConnector(IGPSurface* surface, const CGPPoint* start, int y, int x) override;
    void DrawColumnStripe(IGPSurface* surface, int column, const CGPRect* rect) override;
    void DrawColumnHeaderLine(IGPSurface* surface, int column, int x, int top, int bottom, int headerHeight,
                              bool selected) override;
    void DrawColumnResizeFeedback(IGPSurface* surface, const CGPRect* rect, int headerHeight,
                                  int headerState) override;
    void DrawColumnHeaderCell(IGPSurface* surface, const CGPRect* rect, int state, bool first) override;
    void DrawColumnRangeFeedback(IGPSurface* surface, const CGPRect* rect, int range) override;
    void DrawCellBackground(IGPSurface* surface, int row, int column, const CGPRect* rect,
                            bool fill) override;
    void DrawGridLine(IGPSurface* surface, int x1, int y1, int x2, int y2) override;
    void DrawIndentStep(IGPSurface* surface, const CGPPoint* point, int newIndent, int oldIndent,
                        bool rows) override;
    void DrawEditFrame(IGPSurface* surface, int row, int column, const CGPRect* rect) override;
    void DrawRangeFeedback(IGPSurface* surface, const CGPRect* rect, const CGPRect* range, int rangeX,
                           int rangeY) override;
    void DrawBorderLine(IGPSurface* surface, int x1, int y1, int x2, int y2,
                        const GPBorderLine* line) override;
    void DrawSelection(IGPSurface* surface, const CGPRectList* region) override;
    void DrawSelectionFrame(IGPSurface* surface, const CGPRect* rect, int kind) override;
    void DrawGroupButton(IGPSurface* surface, const CGPRect* rect, bool open) override;

    // The pointer is stored and not freed here, so the caller must keep a painter alive while it
    // is set. The painter's own text painter is not destroyed by the change.
    void SetCellTextPainter(IGPPainterEdit* painter) override { m_cellTextPainter = painter; }
    IGPPainterEdit* GetCellTextPainter() override { return m_cellTextPainter; }
    // A change of table affects just the row, column, cell and range calls; the colours kept as
    // index bytes stay as they are.
    void SetTable(IGPExTableColors* table) override { m_table = table; }
    IGPExTableColors* GetTable() override { return m_table; }

private:
    // 18 single keys, 8 row colours and 8 column colours make 34. Another single key would move
    // both stripe groups and need its own entry in kDefaults.
    static constexpr int kKeyCount = 34;
    // The size of each stripe group. The distance from kRowStripe to kColumnStripe in the .cpp has
    // to match it.
    static constexpr int kStripeCount = 8;

    // The key must be in 0..33; callers see to that with constants, range tests or a remainder.
    uint32_t ReadKey(int key) const;
    // For a key whose default is not the one in kDefaults, as with the state line on key 10.
    uint32_t ReadKey(int key, uint32_t defaultColor) const;
    void WriteKey(int key, uint32_t color);
    // The count must be 1 or more, and firstKey is the start of a stripe group.
    uint32_t StripeColor(int firstKey, int count, int position) const;
    void DrawHeaderCell(IGPSurface& surface, const CGPRect& rect, int state, bool first, bool rows);
    void DrawThickFrame(IGPSurface& surface, const CGPRect& rect);

    IGPExTableColors* m_table;      // borrowed: the grid widget's, handed back as null before it goes
    // Being a reference, it stays with one table for the painter's whole life, which the bytes in
    // m_indexes rely on: an index means something only in the table that gave it.
    CLQIndexedData32& m_colorTable; // shared; the painter's entries are removed with it
    // Zero marks a key that was never set, so the zero fill is what makes the defaults apply.
    uint8_t m_indexes[kKeyCount] = {};
    // At 1, each row reads the first row colour; the column count starts the same way.
    int m_rowColorCount = 1;
    int m_columnColorCount = 1;
    // Must stay declared before m_cellTextPainter: members are initialised in this order, and the
    // constructor reads that pointer from this one.
    std::unique_ptr<CLQEditPainterDefault> m_ownTextPainter; // made with the painter, freed with it
    // Null if the allocation in the constructor failed or null was set, so code that calls
    // GetCellTextPainter has to test the result.
    IGPPainterEdit* m_cellTextPainter;                       // m_ownTextPainter or a borrowed one
};
