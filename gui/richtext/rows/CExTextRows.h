#pragma once

#include <cstdint>

#include "common/containers/CSGPEntityList.h"

class CEtCalcInfo;
class CExTextElement;
class CExTextPage;
class CExTextPageHeader;
class CExTextRow;
class CExTextRowNormal;

// The rows of one multi-line engine. The terminator is the head row, whose first element
// is the texter's font packet, so the terminator is itself the first row; a multi-page
// layout links a page header in as the terminator, and the head row follows it.
class CExTextRows final : public CSGPEntityList
{
public:
    explicit CExTextRows(CExTextElement* fontPacket);
    CExTextRows(const CExTextRows&) = delete;
    CExTextRows& operator=(const CExTextRows&) = delete;
    // Rows and pages go back to the pool.
    ~CExTextRows() override;

    // A row from the pool appended at the end; null when memory ran out.
    CExTextRowNormal* AppendRow(CExTextElement* first, int32_t top);
    CExTextRow* FirstRow();
    CExTextRow* LastRow();
    CExTextPageHeader* GetPageHeader();
    CExTextPage* GetCurrentPage();
    void SetCurrentPage(CExTextPage* page);
    // Gives every row but the head back to the pool and puts the page header in or out;
    // answers the page header or null.
    CExTextPageHeader* ResetRows(bool multiPage);
    // A page from the pool, recorded as the pass's current page, at the pass's pen, after
    // the entry, and after the tail in the page ring; the tail becomes the page.
    CExTextPage* AddPage(CSGPEntity* after, CEtCalcInfo* pass, CExTextPage** tail);
    // The same with a normal page that remembers the page feed.
    CExTextPage* AddPageAfter(CExTextRow* row, CExTextElement* pageFeed, CEtCalcInfo* pass,
                              CExTextPage** tail);
    // The head row (the first row of every layout).
    CExTextRowNormal* GetHeadRow() const { return m_head; }
    // Rows after the head, pages left out.
    int32_t CountRows();
    // Unlinks the row and hands it back to the pool.
    void DropRow(CSGPEntity* row);

private:
    // Unlinks the entry and gives it back to the pool under its kind; other entries are
    // deleted.
    static void GiveBack(CSGPEntity* entry);
    CExTextPage* LinkPage(CExTextPage* page, CSGPEntity* after, CEtCalcInfo* pass, CExTextPage** tail);

    CExTextRowNormal* m_head; // owned by the list (terminator or first child)
};
