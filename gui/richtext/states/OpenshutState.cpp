#include "gui/richtext/states/OpenshutState.h"

#include "gui/richtext/elements/RowHeaders.h"

// note [collapsible sections]
// A section nested in a hidden section stays hidden unless it has its own flag. A
// paragraph's openshut nibble: mode 1 (bits 0-1) opens a paragraph group, mode 2 closes
// the enclosing one before the paragraph's own row, mode 3 closes and opens again. The
// header's own row follows the enclosing state; the rows after it follow its expanded bit
// (bit 3).

namespace {

constexpr int32_t kModeMask = 0x3;
constexpr int32_t kExpandedBit = 0x8;

} // namespace

uint8_t OpenshutState::EnterSection(CExTextElement* section, uint8_t state, bool ownFlag)
{
    const uint8_t previous = m_sectionState;
    if (m_sections.empty() || ownFlag || m_sectionState == kShown)
        m_sectionState = state == kShown ? kShown : kHidden;
    m_sections.push_back({section, previous});
    return previous;
}

void OpenshutState::LeaveSection()
{
    if (m_sections.empty()) {
        m_sectionState = kShown;
        return;
    }
    m_sectionState = m_sections.back().state;
    m_sections.pop_back();
}

void OpenshutState::BeginParagraph(CExTextElement* header)
{
    auto* rowHeader = dynamic_cast<CExTextRowHeader*>(header);
    if (rowHeader == nullptr)
        return;
    m_nibble = static_cast<uint8_t>(rowHeader->GetOpenshut() & 0xf);
    const int32_t mode = m_nibble & kModeMask;
    if (mode == 2 || mode == 3) {
        if (m_paragraphs.empty()) {
            m_paragraphState = kShown;
        } else {
            m_paragraphState = m_paragraphs.back().state;
            m_paragraphs.pop_back();
        }
    }
    if (mode == 1 || mode == 3)
        m_paragraphs.push_back({header, m_paragraphState});
}

void OpenshutState::EndRow()
{
    const int32_t mode = m_nibble & kModeMask;
    if (mode == 1 || mode == 3)
        m_paragraphState = (m_nibble & kExpandedBit) != 0 ? kShown : kHidden;
}
