#pragma once

#include <cstdint>

// The host's pages of a multi-page text: where each page or column lies and how large it
// is. Handed in with a layout request (through its scale record) and borrowed by the
// measure pass; a layout is multi-page exactly when it has one. The layout calls only
// these operations, in this slot order; every pointer is borrowed for the call and written
// by the host. User-interface thread only.
class IGPTextPageProvider
{
public:
    // The width of the current page in pixels; a negative answer counts as 0.
    virtual int32_t GetPageWidth() = 0;
    // The height of the current page in pixels; a negative answer counts as 0.
    virtual int32_t GetPageHeight() = 0;
    // Writes the origin of the next page or column into x and y, and a value the host
    // keeps for itself into out.
    virtual void PlaceNextPage(int32_t* x, int32_t* y, int32_t* out) = 0;
    // A layout starts.
    virtual void Begin() = 0;
    // The layout ended.
    virtual void End() = 0;
    // The rows move on to the next page.
    virtual void NextPage() = 0;
    // The text moves on inside a page, to its next column.
    virtual void NextColumn() = 0;
    // A new row starts.
    virtual void NewRow() = 0;

protected:
    ~IGPTextPageProvider() = default;
};
