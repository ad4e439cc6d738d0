#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/widgets/layouters/CLQRichBoxLayouterDefault.h"

// The box of rich content: a horizontal box whose children flow and wrap into lines through
// its own rich box layouter, with the working block and the line values that layouter
// keeps. Counted as the widget base; user-interface thread only.
class CLQRichBox final : public CLKLayoutBox
{
public:
    static constexpr int kBlockWords = 9;

    CLQRichBox();

    // IQXVObject: a copy with its own layouter, block and line values.
    IQXVObject* Clone(uint32_t word) override;

    // The line value at the index; 0 past the count, below 0 or without values.
    uint16_t GetLineValue(int32_t index) const;
    uint32_t* GetLayoutBlock() { return m_block; }
    std::vector<uint16_t>& GetLineValues() { return m_lineValues; }
    std::vector<int32_t>& GetElements() { return m_elements; }
    int32_t GetElementStart() const { return m_elementStart; }

private:
    CLQRichBox(CLQRichBox& source);
    // The box lets the layouter go before it is freed.
    ~CLQRichBox() override;

    uint32_t m_block[kBlockWords] = {};
    // The growable array of 4-byte elements and its start value.
    std::vector<int32_t> m_elements;
    int32_t m_elementStart = -1;
    std::vector<uint16_t> m_lineValues;
    std::unique_ptr<CLQRichBoxLayouterDefault> m_layouter;
};
