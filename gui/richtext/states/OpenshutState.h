#pragma once

#include <cstdint>
#include <vector>

class CExTextElement;

// Whether the elements of a pass are shown, as the collapsible sections and the
// paragraphs with an openshut marker decide. See note [collapsible sections].
class OpenshutState
{
public:
    static constexpr uint8_t kShown = 2;
    static constexpr uint8_t kHidden = 1;

    bool IsShown() const { return m_sectionState == kShown && m_paragraphState == kShown; }
    // A section start of the state (kShown expanded, kHidden collapsed), with its own flag;
    // answers the section state before it, which the section's end puts back.
    uint8_t EnterSection(CExTextElement* section, uint8_t state, bool ownFlag);
    void LeaveSection();
    // A paragraph header (its openshut nibble) begins; null does nothing.
    void BeginParagraph(CExTextElement* header);
    void EndRow();

    uint8_t GetSectionState() const { return m_sectionState; }
    uint8_t GetParagraphState() const { return m_paragraphState; }

private:
    struct Saved
    {
        CExTextElement* element; // not owned
        uint8_t state;
    };

    std::vector<Saved> m_sections;
    uint8_t m_sectionState = kShown;
    uint8_t m_paragraphState = kShown;
    uint8_t m_nibble = 0;
    std::vector<Saved> m_paragraphs;
};
