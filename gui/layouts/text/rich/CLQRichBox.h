#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/widgets/layouters/CLQRichBoxLayouterDefault.h"

// The box of rich content: a horizontal box whose children flow and wrap into lines through
// its own rich box layouter, with the wrap settings it hands that layouter, the working
// block and the line values. Counted as the widget base; user-interface thread only.
class CLQRichBox final : public CLKLayoutBox, public IGPRichBoxHost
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

    // CLKLayoutBox
    RichBoxWrap* GetWrapSettings() override { return &m_wrap; }

    // IGPRichBoxHost: no text holder stands behind the box, so no length is offered while it
    // is measured; its horizontal pass wraps it at the width it is given (see note [rich box
    // width] in CLQRichBoxLayouterDefault.cpp).
    int32_t GetAvailableLength(uint8_t) override { return -1; }
    // The size holder is the box's measured size less its margins, (-1, -1) while unset.
    CGPPoint GetHeldSize() override;
    void SetHeldSize(const CGPPoint& size) override;

    // The wrap mode (0-3, see RichBoxWrap) and count; the lines are built anew.
    uint8_t GetWrapMode() const { return m_wrap.mode; }
    int32_t GetWrapCount() const { return m_wrap.limit; }
    void SetWrap(uint8_t mode, int32_t count);
    // The option byte: kRichBoxLinesValid, kRichBoxSpread, kRichBoxSpreadBetween.
    uint8_t GetWrapOptions() const { return m_wrap.flags; }
    void SetWrapOption(uint8_t bit, bool on);
    int16_t GetLineInterval() const { return m_wrap.lineInterval; }
    void SetLineInterval(int16_t interval) { m_wrap.lineInterval = interval; }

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
    RichBoxWrap m_wrap;
};
