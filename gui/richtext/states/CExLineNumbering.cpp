#include "gui/richtext/states/CExLineNumbering.h"

#include <algorithm>
#include <new>

#include "GP/IGPSurface.h"
#include "gui/richtext/document/CExParagraphFormat.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/pages/RowMarkers.h"
#include "gui/richtext/passes/CEtCalcInfo.h"

// note [line numbering]
// The settings' bits 3-4 choose the numbering: 0 numbers drawn in the gutter in the
// texter's default font, 1 number elements put into the text, 2 numbers drawn in the
// gutter's own font. An automatic gutter is as wide as the widest number's digits
// measured as "8"s. Numbers start at 1 and grow at every numbered row.

namespace {

constexpr int kModeGutter = 0;
constexpr int kModeInText = 1;
constexpr int kModeOwnFont = 2;

int32_t CountDigits(int32_t number)
{
    int32_t digits = 1;
    for (int64_t rest = std::abs(static_cast<int64_t>(number)); rest >= 10; rest /= 10)
        ++digits;
    return digits;
}

uint16_t CutWidth(int32_t width)
{
    return static_cast<uint16_t>(std::clamp(width, 0, 0xffff));
}

} // namespace

CExLineNumbering::CExLineNumbering(CExParagraphFormat* settings) : m_settings(settings) {}

void CExLineNumbering::Clear()
{
    m_digits = 0;
    m_number = 1;
    m_widest = 0;
    m_width = 0;
    m_markWidth = 0;
    m_mark = nullptr;
    m_markEndsRow = false;
    m_pendingWidth = 0;
    m_pendingMark = nullptr;
}

bool CExLineNumbering::IsLeft() const
{
    return m_settings != nullptr && (m_settings->GetFlags() & CExParagraphFormat::kLeft) != 0;
}

bool CExLineNumbering::IsAutomatic() const
{
    return m_settings != nullptr && m_settings->IsAutomaticWidth();
}

int CExLineNumbering::GetMode() const
{
    return m_settings != nullptr ? m_settings->GetNumberMode() : -1;
}

int32_t CExLineNumbering::MeasureDigits(const CGPFont* font, IGPSurface* surface, int32_t count)
{
    if (surface == nullptr || count <= 0)
        return 0;
    char eights[kMaxDigits + 1] = {};
    std::fill_n(eights, std::min(count, kMaxDigits), '8');
    int size[2] = {0, 0};
    surface->MeasureText(eights, font, size);
    return std::max(size[0], 0);
}

void CExLineNumbering::UpdateWidth(IGPSurface* surface, int32_t number, const CGPFont* font)
{
    if (!IsAutomatic())
        return;
    const int32_t digits = CountDigits(number);
    if (digits == m_digits)
        return;
    m_digits = digits;
    m_widest = std::max(m_widest, CutWidth(MeasureDigits(font, surface, digits)));
}

bool CExLineNumbering::SeesElements() const
{
    return GetMode() == kModeInText;
}

void CExLineNumbering::SeeElement(IGPSurface* surface, const CGPFont* font, bool fontChanged,
                                  CExTextElement* element)
{
    if (GetMode() != kModeInText || element == nullptr)
        return;
    if (fontChanged || m_width == 0)
        m_width = CutWidth(MeasureDigits(font, surface, CountDigits(m_number)));
    if (IsLeft()) {
        if (m_mark == nullptr || m_mark->GetWidth() == 0) {
            m_mark = element;
            m_markWidth = m_width;
            m_markEndsRow = false;
        }
        return;
    }
    if (element->GetKind() != kExKindFontColorCover) {
        m_mark = element;
        m_markWidth = m_width;
    }
}

void CExLineNumbering::EndRow(CExTexter* texter, IGPSurface* surface, CEtCalcInfo* pass)
{
    if (m_settings == nullptr || pass == nullptr)
        return;
    const bool atLineFeed = pass->m_rowEndsAtLineFeed != 0;
    if (!atLineFeed && (m_settings->GetFlags() & CExParagraphFormat::kEveryRow) == 0)
        return;
    if (atLineFeed)
        ClearPending();
    switch (GetMode()) {
    case kModeGutter:
        UpdateWidth(surface, m_number, texter != nullptr ? texter->GetDefaultFont() : nullptr);
        break;
    case kModeInText:
        if (m_mark != nullptr && IsAutomatic())
            m_widest = std::max(m_widest, m_markWidth);
        InsertNumberAtMark(texter);
        m_mark = nullptr;
        m_markWidth = 0;
        m_markEndsRow = false;
        break;
    case kModeOwnFont:
        UpdateWidth(surface, m_number, m_settings->GetFont());
        break;
    default:
        break;
    }
    if (m_number < INT32_MAX)
        ++m_number;
}

void CExLineNumbering::MarkRowStart(CExTextElement* element)
{
    if (IsLeft()) {
        m_pendingWidth = m_width;
        m_pendingMark = element;
        return;
    }
    m_pendingWidth = m_markWidth;
    m_pendingMark = m_mark;
}

void CExLineNumbering::TakeMark(CExTextElement** element, int16_t* width)
{
    if (IsLeft())
        return;
    if (element != nullptr)
        *element = m_mark;
    if (width != nullptr)
        *width = static_cast<int16_t>(std::min<uint16_t>(m_markWidth, INT16_MAX));
    if (m_pendingMark != nullptr) {
        m_mark = m_pendingMark;
        m_markWidth = m_pendingWidth;
        ClearPending();
    }
}

void CExLineNumbering::SetMark(CExTextElement* element)
{
    // With the gutter at the left the number follows its mark, so a line feed that took the
    // mark would carry the row's number into the next row: the row's own mark stays, and a
    // row without one has its number go before the line feed.
    if (IsLeft() && m_mark != nullptr)
        return;
    m_markEndsRow = IsLeft();
    m_mark = element;
    m_markWidth = 0;
}

void CExLineNumbering::ClearPending()
{
    m_pendingMark = nullptr;
    m_pendingWidth = 0;
}

void CExLineNumbering::RestoreMark(CExTextElement* element, int16_t width)
{
    if (IsLeft()) {
        m_pendingMark = m_mark;
        m_pendingWidth = m_markWidth;
        return;
    }
    if (element != nullptr) {
        m_mark = element;
        m_markWidth = static_cast<uint16_t>(std::max<int16_t>(width, 0));
    }
}

void CExLineNumbering::Finish()
{
    if (IsAutomatic())
        m_settings->StoreMeasuredWidth(m_widest);
    Clear();
}

void CExLineNumbering::InsertNumberAtMark(CExTexter* texter)
{
    if (texter == nullptr || m_mark == nullptr)
        return;
    // Before the mark, or after it with the gutter at the left or at the end of the text;
    // never after an automatic line feed (the number belongs to the row before it). A line
    // feed marking a left-numbered row that had no mark takes the number right before it:
    // an automatic line feed there starts the row.
    CSGPEntity* position =
        m_markEndsRow || !(IsLeft() || texter->IsLast(m_mark)) ? m_mark->GetPrevious() : m_mark;
    if (!m_markEndsRow && position->GetKind() == kExKindAutoLf && !texter->IsTerminator(position))
        position = position->GetPrevious();
    auto* number = new (std::nothrow) CExTextNumber(m_number);
    if (number != nullptr)
        texter->InsertAfter(position, number);
}
