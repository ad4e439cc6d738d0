/*
 * Edits a row of fixed-width cells in one flat buffer and draws them one by one. SetWord,
 * InsertWord and RemoveWord keep the cells past the count zeroed, so the row can grow without
 * showing stale bytes. Draw writes into the buffer for a moment, so the row must not be read or
 * changed meanwhile.
 */
#include "gui/widgets/words/CGPDiscreteWords.h"

#include <algorithm>
#include <cstring>

#include "GP/CGPTextFormat.h"
#include "GP/IGPStyleSheetStack.h"
#include "GP/IGPSurface.h"
#include "common/graphics/CGPRect.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"

CGPDiscreteWords::CGPDiscreteWords(uint8_t width, uint8_t capacity)
    : m_width(std::max<uint8_t>(width, 1)), m_capacity(std::max<uint8_t>(capacity, 1)),
      m_buffer(new char[static_cast<size_t>(m_capacity) * m_width + 1]())
{
}

void CGPDiscreteWords::SetWord(int32_t index, const char* bytes, int32_t length)
{
    if (index < 0 || index >= m_capacity)
        return;
    size_t copied = bytes != nullptr ? static_cast<size_t>(std::clamp<int32_t>(length, 0, m_width)) : 0;
    char* word = WordAt(index);
    if (copied > 0)
        std::memcpy(word, bytes, copied);
    // A shorter word over a longer one would otherwise keep the longer one's tail.
    std::memset(word + copied, 0, m_width - copied);
    // Setting word 4 in a row of 2 makes the count 5; words 2 and 3 are then empty.
    if (m_count < index + 1)
        m_count = static_cast<uint8_t>(index + 1);
}

void CGPDiscreteWords::InsertWord(int32_t index, const char* bytes, int32_t length)
{
    if (m_count >= m_capacity || index < 0 || index > m_count)
        return;
    // The ranges overlap, hence memmove. With width 4 and count 3, inserting at 1 moves 8 bytes
    // from offset 4 to 8.
    std::memmove(WordAt(index + 1), WordAt(index), static_cast<size_t>(m_count - index) * m_width);
    ++m_count;
    SetWord(index, bytes, length);
}

void CGPDiscreteWords::RemoveWord(int32_t index)
{
    if (index < 0 || index >= m_count)
        return;
    // Removing the last word moves 0 bytes; the clearing below then empties its cell.
    std::memmove(WordAt(index), WordAt(index + 1), static_cast<size_t>(m_count - index - 1) * m_width);
    --m_count;
    std::memset(WordAt(m_count), 0, m_width);
}

void CGPDiscreteWords::Draw(IGPSurface* surface, WidgetDrawContext* context)
{
    if (surface == nullptr || context == nullptr)
        return;
    if (context->state.styleSheets != nullptr)
        context->state.styleSheets->ApplyFontStyles(&context->state, &m_font, nullptr);
    CGPTextFormat format{};
    format.font = &m_font;
    PrepareTextFormat(&format);
    for (int32_t index = 0; index < m_count; ++index) {
        // The words are back to back: the next word's first byte (or the spare byte after
        // the last) ends this one for the call.
        char* end = WordAt(index + 1);
        // Must be put back before the next pass, which draws the word starting with this byte.
        char saved = *end;
        *end = '\0';
        CGPRect rect;
        GetWordRect(index, &rect, context, 0);
        if (!rect.IsEmpty()) {
            rect.top += m_gap;
            surface->DrawText(&rect, WordAt(index), &format);
        }
        *end = saved;
    }
}

bool CGPDiscreteWords::IsOverflowing(const CGPRect* rect)
{
    if (m_count < 2 || rect == nullptr)
        return false;
    CGPRect first;
    CGPRect last;
    GetWordRect(0, &first, nullptr, 0);
    // Only the end words are measured, which relies on GetWordRect placing the others between
    // them.
    GetWordRect(m_count - 1, &last, nullptr, 0);
    first.Union(last);
    return !rect->Contains(first);
}

std::string CGPDiscreteWords::GetWord(int32_t index) const
{
    if (index < 0 || index >= m_count)
        return {};
    const char* word = WordAt(index);
    // A word that fills its cell has no zero byte, so the search stops at the width.
    return std::string(word, strnlen(word, m_width));
}
