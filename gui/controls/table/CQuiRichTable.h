/*
 * Declares the rich table control together with the two widget classes it is built from. The
 * control attaches the mouser, reaches the table through it, and hands out its inner object as the
 * interface for table calls. That inner object holds no table data, only a pointer back to the
 * control, so what it reports always comes from the grid. Both widget classes hide their
 * destructors, which ties their lifetime to reference counting.
 */
#pragma once

#include <cstdint>

#include "QUI/IQuiRichTable.h"
#include "gui/layouts/text/richtable/CExTableWithCursor.h"
#include "gui/layouts/text/richtable/CLQRichTable.h"
#include "gui/layouts/text/richtable/CLQRichTableMouser.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The rich table widget and its mouse behaviour as the control makes them.
class CLQRichTableGrid final : public CLQRichTable<CExTableWithCursor>
{
public:
    // The count is the number of references the table starts with. The control's creator passes 0,
    // so that the mouser's reference becomes the only one.
    explicit CLQRichTableGrid(uint32_t initialCount) : CLQRichTable(initialCount) {}

private:
    // Private, so that outside code can neither delete a table nor put one on the stack; it goes
    // away when its last reference is released.
    ~CLQRichTableGrid() override = default;
};

// Adds no behaviour of its own: it fixes the grid type, takes over the base constructors and
// closes the class.
class CLQRichTableGridMouser final : public CLQRichTableMouser<CExTableWithCursor>
{
public:
    using CLQRichTableMouser::CLQRichTableMouser;

private:
    // Hidden for the same reason as the table's destructor: the end of the mouser is decided by
    // its references.
    ~CLQRichTableGridMouser() override = default;
};

// The "rich_table" control: its widget is the mouse behaviour, whose inner widget is the
// table holding the grid. Every operation forwards to the grid or the table widget; the
// calls by name are the control table's.
class CQuiRichTable final : public CQuiControlX
{
public:
    // The creator "CreateRichTable"; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    // Expects the mouser with the table already inside it; a mouser around anything else leaves
    // Table() answering null.
    explicit CQuiRichTable(CLQRichTableGridMouser* mouser);

    // The inner object is a member, so the pointer is good only as long as the control lives and
    // must not be deleted by the caller.
    IQuiControl* GetInner() override { return &m_inner; }

    // The table widget while the behaviour still holds it; null otherwise.
    CLQRichTableGrid* Table() const;

private:
    // Stateless apart from its back pointer, so two calls in a row can see different tables if the
    // widget was changed in between.
    class CQuiRichTableImpl final : public CQuiControlXInner<IQuiRichTable>
    {
    public:
        // The base gets the control as well; m_owner keeps it under its full type because Table()
        // is declared there.
        explicit CQuiRichTableImpl(CQuiRichTable* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        IGPPainterExTable* GetTablePainter() override;
        IGPPainterManager* GetPainterManager() override;
        bool GetSharedOption() override;
        void SetSharedOption(bool on) override;
        uint8_t GetHorzAlign() override;
        void SetHorzAlign(uint8_t value) override;
        uint8_t GetVertAlign() override;
        void SetVertAlign(uint8_t value) override;

        // Header sizes are signed so that -1 can be told apart from a fixed size, which limits a
        // fixed size to 127.
        int8_t GetRowHeaderSize() override;
        void SetRowHeaderSize(int8_t size) override;
        uint16_t GetDefaultRowHeight() override;
        void SetDefaultRowHeight(uint16_t height) override;
        int32_t GetRowHeight(int32_t row) override;
        void SetRowHeight(int32_t row, uint16_t height) override;
        uint8_t GetRowStyle(int32_t row) override;
        void SetRowStyle(int32_t row, uint8_t value) override;
        void SetRowOpenshut(int32_t first, int32_t last, IQuiControl* button, uint8_t flag) override;
        void RemoveRowHeaderControl(int32_t row) override;
        // The second pointer may be null when the painter is not wanted.
        IQuiControl* GetRowHeaderControl(int32_t row, IGPPainter** second) override;
        void SetRowHeaderControl(int32_t row, IQuiControl* control, IGPPainter* second) override;
        void MergeRows(int32_t first, int32_t last, bool clear) override;
        void UnmergeRows(int32_t first, int32_t last) override;

        int8_t GetColumnHeaderSize() override;
        void SetColumnHeaderSize(int8_t size) override;
        uint16_t GetDefaultColumnWidth() override;
        void SetDefaultColumnWidth(uint16_t width) override;
        int32_t GetColumnWidth(int32_t column) override;
        void SetColumnWidth(int32_t column, uint16_t width) override;
        uint8_t GetColumnStyle(int32_t column) override;
        void SetColumnStyle(int32_t column, uint8_t value) override;
        void SetColumnOpenshut(int32_t first, int32_t last, IQuiControl* button, uint8_t flag) override;
        void RemoveColumnHeaderControl(int32_t column) override;
        IQuiControl* GetColumnHeaderControl(int32_t column, IGPPainter** second) override;
        void SetColumnHeaderControl(int32_t column, IQuiControl* control, IGPPainter* second) override;
        void MergeColumns(int32_t first, int32_t last, bool clear) override;
        void UnmergeColumns(int32_t first, int32_t last) override;

        bool IsHeaderShown(bool rows) override;
        void SetHeaderShown(bool rows, bool shown) override;

        // The calls ending in At take a range and ignore a null one. Text and control are put into
        // the top-left cell only; formats and values are set with the range as a whole.
        void SetCellTextAt(const CExTableRange* cell, const char* text) override;
        void SetCellText(int32_t row, int32_t column, const char* text) override;
        void SetCellControlAt(const CExTableRange* cell, IQuiControl* control) override;
        void SetCellControl(int32_t row, int32_t column, IQuiControl* control) override;
        // The format must have room for four bytes; the array size in the parameter is not checked
        // by the language.
        void GetCellFormatAt(const CExTableRange* cell, uint8_t format[4]) override;
        void GetCellFormat(int32_t row, int32_t column, uint8_t format[4]) override;
        void SetCellFormatAt(const CExTableRange* cell, uint8_t first, uint8_t second, uint8_t third,
                             uint8_t fourth) override;
        void SetCellFormat(int32_t row, int32_t column, uint8_t first, uint8_t second, uint8_t third,
                           uint8_t fourth) override;
        uint8_t GetCellValue16At(const CExTableRange* cell) override;
        uint8_t GetCellValue16(int32_t row, int32_t column) override;
        void SetCellValue16At(const CExTableRange* cell, uint8_t value) override;
        void SetCellValue16(int32_t row, int32_t column, uint8_t value) override;
        // The result can be larger than a byte, since it carries a second field multiplied by 256.
        int32_t GetCellValue20At(const CExTableRange* cell) override;
        int32_t GetCellValue20(int32_t row, int32_t column) override;
        void SetCellValue20At(const CExTableRange* cell, int32_t value) override;
        void SetCellValue20(int32_t row, int32_t column, int32_t value) override;

        // Takes the row before the column, in contrast to RemoveMergesIn, which takes the column
        // first. All are plain integers, so a mix-up compiles without complaint.
        CExTableRange* AddMerge(int32_t top, int32_t left, int32_t bottom, int32_t right,
                                bool clear) override;
        void RemoveMerge(CExTableRange* merge) override;
        void RemoveMergesIn(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
        IQuiRichTableRange* GetSelection() override;
        void MergeRanges(IQuiRichTableRange* ranges, bool replace) override;
        // Leaves the merges alone when given no list or the grid's own merge list.
        void UnmergeRanges(IQuiRichTableRange* ranges) override;

        IQuiControl* GetCursorControl() override;
        IQuiControl* GetCursorBackControl() override;
        IQuiControl* GetCursorContent() override;
        void SetCursorContent(IQuiControl* control) override;
        void SetCursorHeight(uint8_t mode, int32_t size) override;

    private:
        // Looks the grid up through the owner each time and gives null without a table, so the
        // result has to be tested.
        CExTableWithCursor* Grid() const;
        // The grid's editing caret, or null without a grid.
        EditorCaret* Caret() const;

        // Not an owning pointer. The inner object is a member of this very control, so the pointer
        // cannot outlive what it points to.
        CQuiRichTable* m_owner;
    };

    // Private, so a control cannot be deleted directly or created as a local variable by outside
    // code.
    ~CQuiRichTable() override = default;

    // Built before the constructor body runs, so the inner object exists before the widget is
    // attached. Its own constructor may pass the pointer on but must not call Table() yet.
    CQuiRichTableImpl m_inner{this};
};
