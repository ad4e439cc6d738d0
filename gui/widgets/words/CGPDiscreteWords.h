#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "GP/ForwardGP.h"
#include "common/graphics/CGPFont.h"

struct WidgetDrawContext;

// A fixed-capacity row of short words drawn side by side: the cells of segmented entry
// fields. Words are kept back to back, width bytes each, in one zeroed buffer with one
// spare byte, so that the byte after any word can be set to 0 while the word is drawn.
// Where each word goes and how its text is laid out is the concrete kind's. Indexes
// outside the row are ignored (see each operation). User-interface thread only.
class CGPDiscreteWords
{
public:
    // A width or capacity of 0 counts as 1. The gap is 2, the row empty.
    CGPDiscreteWords(uint8_t width, uint8_t capacity);
    virtual ~CGPDiscreteWords() = default;
    CGPDiscreteWords(const CGPDiscreteWords&) = delete;
    CGPDiscreteWords& operator=(const CGPDiscreteWords&) = delete;

    // Copies up to the width (bytes may be null for an empty word) and clears the rest of
    // the word; the count grows to index + 1 when smaller. Ignored at or past the capacity.
    void SetWord(int32_t index, const char* bytes, int32_t length);
    // Later words move up one place and the count grows by one. Ignored when the row is
    // full or the index is past the count.
    void InsertWord(int32_t index, const char* bytes, int32_t length);
    // Later words move down one place and the count drops by one. Ignored at or past the
    // count.
    void RemoveWord(int32_t index);
    // The rectangle of the word for the draw context (null outside a draw); the flag is
    // the concrete kind's.
    virtual void GetWordRect(int32_t index, CGPRect* rect, WidgetDrawContext* context, uint8_t flag) = 0;
    // Draws each word into its rectangle, moved down by the gap, with the font the
    // context's styles fill.
    void Draw(IGPSurface* surface, WidgetDrawContext* context);
    // True with at least two words whose first and last rectangles together do not fit
    // in the rectangle.
    bool IsOverflowing(const CGPRect* rect);

    // The word up to its first zero byte; "" at or past the count.
    std::string GetWord(int32_t index) const;
    uint8_t GetCount() const { return m_count; }
    uint8_t GetWidth() const { return m_width; }
    uint8_t GetCapacity() const { return m_capacity; }
    uint8_t GetGap() const { return m_gap; }
    void SetGap(uint8_t gap) { m_gap = gap; }
    CGPFont& GetFont() { return m_font; }

protected:
    // Fills the text format the words are drawn with; its font is preset to the row's.
    virtual void PrepareTextFormat(CGPTextFormat* format) = 0;

private:
    char* WordAt(int32_t index) const { return m_buffer.get() + static_cast<size_t>(index) * m_width; }

    uint8_t m_width;
    uint8_t m_capacity;
    uint8_t m_count = 0;
    uint8_t m_gap = 2;
    std::unique_ptr<char[]> m_buffer; // capacity × width + 1 bytes
    CGPFont m_font;
};
