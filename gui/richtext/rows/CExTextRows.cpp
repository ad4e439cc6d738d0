/*
 * Keeps the rows and pages of one layout in a single linked list and recycles them through the
 * text instance's pool. The head row is made with the list and serves as its terminator until a
 * multi-page reset pushes a page header over it, so lookups ask for the current terminator each
 * time. Rows are added at the tail, pages go behind a given entry or the tail, and a second chain
 * joins the pages through the caller's tail pointer. An entry that leaves is detached first and
 * then handed back by its kind.
 */
#include "gui/richtext/rows/CExTextRows.h"

#include <new>
#include <typeinfo>

#include "gui/richtext/pages/CExTextPage.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/registry/CExTextInstance.h"
#include "gui/richtext/rows/CExTextRow.h"

namespace {

// The head row is allocated directly and does not come from the pool. It is null when memory runs
// out, which is why ResetRows tests m_head before using it.
CExTextRowNormal* MakeHeadRow(CExTextElement* fontPacket)
{
    auto* head = new (std::nothrow) CExTextRowNormal();
    if (head != nullptr)
        head->SetFirst(fontPacket, 0);
    return head;
}

} // namespace

CExTextRows::CExTextRows(CExTextElement* fontPacket) : CSGPEntityList(MakeHeadRow(fontPacket))
{
    // Taken while the head row is still the terminator. Once a page header is pushed,
    // GetTerminator answers that header and m_head remains the direct way to the row.
    m_head = dynamic_cast<CExTextRowNormal*>(GetTerminator());
}

CExTextRows::~CExTextRows()
{
    // False also removes a page header, so the list base is left with the head row as its
    // terminator.
    ResetRows(false);
}

void CExTextRows::GiveBack(CSGPEntity* entry)
{
    CExTextInstance* pool = GetTextInstance();
    entry->Unlink();
    const int32_t kind = entry->GetKind();
    // Each kind has its own pool slot, and a row must never land among the pages. Without an
    // instance, rows and pages are deleted like any other entry.
    if (pool != nullptr && kind == kExKindRow)
        pool->Give(CExTextInstance::kRow, entry);
    else if (pool != nullptr && kind == kExKindPageNormal)
        pool->Give(CExTextInstance::kPageNormal, entry);
    else if (pool != nullptr && kind == kExKindPageAuto)
        pool->Give(CExTextInstance::kPageAuto, entry);
    else
        delete entry;
}

CExTextPageHeader* CExTextRows::ResetRows(bool multiPage)
{
    auto* header = dynamic_cast<CExTextPageHeader*>(GetTerminator());
    if (multiPage && header == nullptr && m_head != nullptr) {
        header = new (std::nothrow) CExTextPageHeader();
        if (header != nullptr)
            PushTerminator(header);
    }
    // Everything after the head row goes; the head row stays first.
    CSGPEntity* start = m_head != nullptr ? static_cast<CSGPEntity*>(m_head) : GetTerminator();
    // With a page header the list runs header, head, rows and back to the header; without one the
    // head row closes the ring itself. In both cases the loop removes the head's successor until
    // the terminator comes next.
    while (start->GetNext() != GetTerminator() && start->GetNext() != start) {
        CSGPEntity* entry = start->GetNext();
        Detach(entry);
        GiveBack(entry);
    }
    // The header is popped only after the rows are gone, and the local is cleared because the
    // deleted header must not be returned.
    if (!multiPage && header != nullptr) {
        PopTerminator(PoppedTerminator::Delete);
        header = nullptr;
    }
    if (header != nullptr) {
        // A header kept from the previous layout still carries its height and page. It stands in
        // as its own current page until a real one is linked.
        header->SetUsedHeight(0);
        header->SetCurrentPage(header);
    }
    return header;
}

CExTextRowNormal* CExTextRows::AppendRow(CExTextElement* first, int32_t top)
{
    CExTextInstance* pool = GetTextInstance();
    IQXVObject* object = pool != nullptr ? pool->Take(CExTextInstance::kRow) : nullptr;
    // The pool's rows are made as this exact type: the run-time cast is left for others.
    CExTextRowNormal* row = object != nullptr && typeid(*object) == typeid(CExTextRowNormal)
                                ? static_cast<CExTextRowNormal*>(object)
                                : dynamic_cast<CExTextRowNormal*>(object);
    if (row == nullptr) {
        // An object of the wrong type cannot be used as a row, so it is passed to DiscardObject
        // under the slot it was taken from, and the caller gets null.
        if (object != nullptr && pool != nullptr)
            pool->DiscardObject(CExTextInstance::kRow, object);
        return nullptr;
    }
    row->SetFirst(first, top);
    AddTail(row);
    return row;
}

CExTextRow* CExTextRows::FirstRow()
{
    // Behind a page header the head row is the next entry; otherwise it is the terminator itself.
    if (GetPageHeader() != nullptr)
        return dynamic_cast<CExTextRow*>(GetTerminator()->GetNext());
    return dynamic_cast<CExTextRow*>(GetTerminator());
}

CExTextRow* CExTextRows::LastRow()
{
    CSGPEntity* last = GetTail();
    const int32_t kind = last->GetKind();
    // A page may close the list, so one trailing page is stepped over to reach the row before it.
    if ((kind == kExKindPageNormal || kind == kExKindPageAuto) && !IsTerminator(last))
        last = last->GetPrevious();
    return dynamic_cast<CExTextRow*>(last);
}

CExTextPageHeader* CExTextRows::GetPageHeader()
{
    return dynamic_cast<CExTextPageHeader*>(GetTerminator());
}

CExTextPage* CExTextRows::GetCurrentPage()
{
    CExTextPageHeader* header = GetPageHeader();
    return header != nullptr ? header->GetCurrentPage() : nullptr;
}

void CExTextRows::SetCurrentPage(CExTextPage* page)
{
    if (CExTextPageHeader* header = GetPageHeader(); header != nullptr)
        header->SetCurrentPage(page);
}

CExTextPage* CExTextRows::LinkPage(CExTextPage* page, CSGPEntity* after, CEtCalcInfo* pass,
                                   CExTextPage** tail)
{
    // The page takes the pen as it stands now, so the pass must have moved its pen to the page's
    // origin before the call.
    if (pass != nullptr) {
        pass->m_page = page;
        page->SetOrigin(pass->m_penX, pass->m_penY);
    }
    InsertAfter(after != nullptr ? after : GetTail(), page);
    if (tail != nullptr) {
        // The tail moves on with each page, so successive calls chain in order: with A as tail, B
        // is linked after A and becomes the tail for C.
        page->LinkAfter(*tail);
        *tail = page;
    }
    return page;
}

CExTextPage* CExTextRows::AddPage(CSGPEntity* after, CEtCalcInfo* pass, CExTextPage** tail)
{
    CExTextInstance* pool = GetTextInstance();
    IQXVObject* object = pool != nullptr ? pool->Take(CExTextInstance::kPageAuto) : nullptr;
    auto* page = dynamic_cast<CExTextPageAuto*>(object);
    if (page == nullptr) {
        if (object != nullptr && pool != nullptr)
            pool->DiscardObject(CExTextInstance::kPageAuto, object);
        return nullptr;
    }
    return LinkPage(page, after, pass, tail);
}

CExTextPage* CExTextRows::AddPageAfter(CExTextRow* row, CExTextElement* pageFeed, CEtCalcInfo* pass,
                                       CExTextPage** tail)
{
    CExTextInstance* pool = GetTextInstance();
    IQXVObject* object = pool != nullptr ? pool->Take(CExTextInstance::kPageNormal) : nullptr;
    auto* page = dynamic_cast<CExTextPageNormal*>(object);
    if (page == nullptr) {
        if (object != nullptr && pool != nullptr)
            pool->DiscardObject(CExTextInstance::kPageNormal, object);
        return nullptr;
    }
    page->SetPageFeed(pageFeed);
    return LinkPage(page, row, pass, tail);
}

int32_t CExTextRows::CountRows()
{
    int32_t count = 0;
    // The terminator itself is not visited, but under a page header the head row is, hence the
    // m_head test. Header, head, row, page, row counts 2.
    for (CSGPEntity* entry = GetTerminator()->GetNext(); !IsTerminator(entry); entry = entry->GetNext())
        if (entry->GetKind() == kExKindRow && entry != m_head)
            ++count;
    return count;
}

void CExTextRows::DropRow(CSGPEntity* row)
{
    // The list hangs on its terminator, so that entry is refused, as is null.
    if (row == nullptr || IsTerminator(row))
        return;
    Detach(row);
    GiveBack(row);
}
