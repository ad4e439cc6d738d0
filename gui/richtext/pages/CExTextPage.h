#pragma once

#include <cstdint>

#include "gui/richtext/rows/CExTextRow.h"

class CExTextPf;

// A page of a multi-page layout: a row of its own in the row list, linked with the other
// pages of the layout in a ring (a new page is a ring of itself). It draws nothing, holds
// nothing and forwards the row questions to its neighbours in the row list.
class CExTextPage : public CExTextRow
{
public:
    CExTextPage() = default;
    CExTextPage(const CExTextPage&) = delete;
    CExTextPage& operator=(const CExTextPage&) = delete;
    // Leaves the ring, so the other pages never point at a deleted one.
    ~CExTextPage() override;

    // Moves the pen to the record's rectangle origin plus the page origin.
    bool Place(IGPSurface* surface, CExFlowInfo* record, int32_t& x, int32_t& y) override;
    void SetOrigin(int32_t x, int32_t y) override;
    // Leaves the page ring too and clears origin and used height.
    void Unlink() override;
    int32_t GetBaseline() override;
    CExTextElement* GetFirstElement() override;
    CExTextRow* RowOfPageFirst() override;
    CExTextRow* RowOfPageLast() override;
    CExTextRow* StepForward() override;
    CExTextRow* StepBack() override;

    // Links this page (alone in its ring) after the other.
    void LinkAfter(CExTextPage* other);
    CExTextPage* GetNextPage() const { return m_nextPage; }
    CExTextPage* GetPreviousPage() const { return m_previousPage; }
    int32_t GetX() const { return m_x; }
    int32_t GetY() const { return m_y; }
    int32_t GetUsedHeight() const { return m_usedHeight; }
    void SetUsedHeight(int32_t height) { m_usedHeight = height; }

private:
    // The page header of the ring (the layout's first page), or null.
    class CExTextPageHeader* FindHeader();
    CExTextRow* NextRowEntry();
    CExTextRow* PreviousRowEntry();
    void LeaveRing();

    CExTextPage* m_previousPage = this; // borrowed
    CExTextPage* m_nextPage = this;     // borrowed
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_usedHeight = 0;
};

// A page a page feed started.
class CExTextPageNormal : public CExTextPage
{
public:
    int32_t GetKind() override { return kExKindPageNormal; }
    void Unlink() override;
    CExTextElement* GetPageFeed() const { return m_pageFeed; }
    void SetPageFeed(CExTextElement* feed) { m_pageFeed = feed; }

private:
    CExTextElement* m_pageFeed = nullptr; // borrowed: the texter's element
};

// A page made because the rows overflowed the one before.
class CExTextPageAuto final : public CExTextPage
{
public:
    int32_t GetKind() override { return kExKindPageAuto; }
};

// The first page of a multi-page layout and the terminator of its row list; it knows the
// page the caret is on.
class CExTextPageHeader final : public CExTextPageNormal
{
public:
    CExTextPageHeader();
    ~CExTextPageHeader() override;
    int32_t GetKind() override { return kExKindPageHeader; }
    CExTextPage* GetCurrentPage() const { return m_current; }
    void SetCurrentPage(CExTextPage* page) { m_current = page; }

private:
    CExTextPf* m_ownFeed;             // owned
    CExTextPage* m_current = nullptr; // borrowed
};
