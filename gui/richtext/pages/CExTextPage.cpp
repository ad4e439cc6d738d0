/*
 * Keeps a page marker in two structures at once: the row list, whose neighbours answer the row
 * questions, and a ring of pages, which is walked to find the header. Stepping over a page tells
 * the header which page is current, then hands the step to the neighbouring row. Linking,
 * unlinking and destruction share one leave step, so the ring stays paired in both directions.
 */
#include "gui/richtext/pages/CExTextPage.h"

#include <new>

#include "gui/richtext/pages/RowMarkers.h"
#include "gui/richtext/passes/CEtDrawInfo.h"

CExTextPage::~CExTextPage()
{
    LeaveRing();
}

void CExTextPage::LeaveRing()
{
    m_previousPage->m_nextPage = m_nextPage;
    m_nextPage->m_previousPage = m_previousPage;
    m_previousPage = this;
    m_nextPage = this;
}

void CExTextPage::LinkAfter(CExTextPage* other)
{
    if (other == nullptr || other == this)
        return;
    // Leaves first, because other may be a direct neighbour whose next link this changes. If other
    // is alone in its ring, both its links end up at this page, which gives a ring of two.
    LeaveRing();
    m_previousPage = other;
    m_nextPage = other->m_nextPage;
    other->m_nextPage->m_previousPage = this;
    other->m_nextPage = this;
}

bool CExTextPage::Place(IGPSurface*, CExFlowInfo* record, int32_t& x, int32_t& y)
{
    if (auto* draw = dynamic_cast<CEtDrawInfo*>(record); draw != nullptr) {
        x = draw->m_rect.left + m_x;
        y = draw->m_rect.top + m_y;
    }
    return false;
}

void CExTextPage::SetOrigin(int32_t x, int32_t y)
{
    m_x = x;
    m_y = y;
}

void CExTextPage::Unlink()
{
    CExTextRow::Unlink();
    LeaveRing();
    m_x = 0;
    m_y = 0;
    m_usedHeight = 0;
}

void CExTextPageNormal::Unlink()
{
    CExTextPage::Unlink();
    m_pageFeed = nullptr;
}

int32_t CExTextPage::GetBaseline()
{
    return m_nextPage->m_usedHeight + m_y;
}

CExTextRow* CExTextPage::NextRowEntry()
{
    auto* row = dynamic_cast<CExTextRow*>(GetNext());
    // Answering this page stands for "no row there"; the stepping methods compare with it, or they
    // would call themselves without end.
    return row != nullptr ? row : this;
}

CExTextRow* CExTextPage::PreviousRowEntry()
{
    auto* row = dynamic_cast<CExTextRow*>(GetPrevious());
    return row != nullptr ? row : this;
}

CExTextElement* CExTextPage::GetFirstElement()
{
    CExTextRow* next = NextRowEntry();
    return next != this ? next->GetFirstElement() : nullptr;
}

CExTextRow* CExTextPage::RowOfPageFirst()
{
    return PreviousRowEntry();
}

CExTextRow* CExTextPage::RowOfPageLast()
{
    return NextRowEntry();
}

CExTextPageHeader* CExTextPage::FindHeader()
{
    CExTextPage* page = this;
    do {
        if (auto* header = dynamic_cast<CExTextPageHeader*>(page); header != nullptr)
            return header;
        page = page->m_nextPage;
    } while (page != this);
    return nullptr;
}

CExTextRow* CExTextPage::StepForward()
{
    if (CExTextPageHeader* header = FindHeader(); header != nullptr)
        header->SetCurrentPage(this);
    CExTextRow* next = NextRowEntry();
    return next != this ? next->StepForward() : this;
}

CExTextRow* CExTextPage::StepBack()
{
    // Going back over the marker enters the page before it. This is set before the step is passed
    // on, so another page met on the way overwrites it.
    if (CExTextPageHeader* header = FindHeader(); header != nullptr)
        header->SetCurrentPage(m_previousPage);
    CExTextRow* previous = PreviousRowEntry();
    return previous != this ? previous->StepBack() : this;
}

CExTextPageHeader::CExTextPageHeader() : m_ownFeed(new (std::nothrow) CExTextPf()), m_current(this) {}

CExTextPageHeader::~CExTextPageHeader()
{
    delete m_ownFeed;
}
