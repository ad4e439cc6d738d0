#pragma once

#include <cstdint>
#include <memory>
#include <new>

class CEtDrawInfo;
class CExAttributeStacks;
class CExBlockState;
class CExPasswordStack;
class CExTabState;
class CGPFont4Edit;
class IGPWidget2;
class OpenParents;
class OpenshutState;

// What the measure and the draw pass share: the current font, the paragraph state copied
// from the paragraph header, the margins, and the states of the paired markers, each made
// on first use and freed with the record. A record lives on the stack of the function that
// runs its pass and is never shared between threads.
class CExFlowInfo
{
public:
    struct ParagraphState
    {
        uint8_t bulletGap = 0;          // pixels, from the texter
        uint8_t keepLeadingSpacing = 0; // bit 31 of the paragraph flags
        uint16_t lineSpacing = 0;
        uint16_t spaceBefore = 0;
        uint16_t spaceAfter = 0;
        int16_t pendingSpacing = 0; // still to add above the next row
        uint8_t indentUnit = 0;     // pixels, from the texter
        uint8_t horizontalAlign = 0;
        uint8_t verticalAlign = 0;
        uint8_t scanMode = 0;
    };

    CExFlowInfo();
    CExFlowInfo(const CExFlowInfo&) = delete;
    CExFlowInfo& operator=(const CExFlowInfo&) = delete;
    // Frees every state made.
    virtual ~CExFlowInfo();
    // The draw pass record this is, or null: asked for every element a row pass steps, so
    // cheaper than a dynamic cast.
    virtual CEtDrawInfo* AsDrawInfo() { return nullptr; }

    // The states, made on first request; null only when memory ran out.
    CExAttributeStacks* GetAttributeStacks();
    CExBlockState* GetBlockState();
    OpenshutState* GetOpenshutState();
    CExTabState* GetTabState();
    CExPasswordStack* GetPasswordStack();
    OpenParents* GetOpenParents();
    // The same without making them: null when not made.
    OpenshutState* FindOpenshutState() const { return m_openshut.get(); }
    CExPasswordStack* FindPasswordStack() const { return m_passwords.get(); }
    CExTabState* FindTabState() const { return m_tabs.get(); }
    CExBlockState* FindBlockState() const { return m_blocks.get(); }
    // True unless a collapsible section or a collapsed paragraph hides the elements.
    bool IsShown() const { return m_openshut == nullptr || IsOpenshutShown(); }

    CGPFont4Edit* m_font = nullptr; // the pass's current font, borrowed
    ParagraphState m_paragraph;
    int32_t m_leftMargin = 0; // where continuation rows of the paragraph start
    int32_t m_rightMargin = 0;
    // The attribute stacks of the current front or middle ellipsis scanner, borrowed.
    CExAttributeStacks* m_ellipsisStacks = nullptr;
    // The widget whose text an action pass runs over, borrowed; null in layout and drawing.
    IGPWidget2* m_host = nullptr;

private:
    // Whether the collapsible sections show the elements; asked only once there are any.
    bool IsOpenshutShown() const;

    std::unique_ptr<CExAttributeStacks> m_attributes;
    std::unique_ptr<CExBlockState> m_blocks;
    std::unique_ptr<OpenshutState> m_openshut;
    std::unique_ptr<CExTabState> m_tabs;
    std::unique_ptr<CExPasswordStack> m_passwords;
    std::unique_ptr<OpenParents> m_parents;
};

// Makes the state of a unique pointer on first use; null when memory runs out.
template <typename State> State* MakeStateOnce(std::unique_ptr<State>& slot)
{
    if (slot == nullptr)
        slot.reset(new (std::nothrow) State());
    return slot.get();
}
