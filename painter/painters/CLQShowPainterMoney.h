#pragma once

#include <cstdint>
#include <string>

#include "GP/IGPPainter.h"
#include "gui/painting/lookup/CLQPainterImpl.h"

// The accounting money column: see note [money cells] in the .cpp. Its four line colours
// ("horn", "dollar", "comma" and the others) are set by name and kept as indices into the
// default provider's shared colour table; 0 gives the default colour.
class CLQShowPainterMoney final : public CLQPainterImpl<IGPPainter>
{
public:
    enum Line : uint8_t
    {
        kHornLine,
        kDollarLine,
        kCommaLine,
        kOtherLine,
        kLineCount,
    };

    static constexpr int32_t kPlainCellWidth = 11;

    CLQShowPainterMoney();
    // Takes this painter's colours out of the shared table's overflow.
    ~CLQShowPainterMoney() override;

    // "horn", "dollar" and "comma" set their lines' colours, any other name the fourth;
    // the value is an IBDValue whose colour is taken. kCallNoProperty for a null name,
    // kCallBadArgumentKind for a value that is not an IBDValue.
    int SetProperty(const char* name, IQXVObject* value, uintptr_t word1, uintptr_t word2) override;
    // The same with the text read as a colour; a null name or text sets nothing.
    void SetPropertyText(const char* name, const char* text) override;

    // The amount is the context's item, a UTF-8 text (null or empty for 0).
    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;

    uint32_t GetLineColor(Line line) const;
    uint8_t GetColorIndex(Line line) const { return m_colorIndexes[line]; }

    // The amount text in whole cents; see note [money cells].
    static std::string ToCents(const char* amount);

private:
    void SetLineColor(const char* name, uint32_t color);
    int32_t CellWidth(IGPSurface& surface, PainterContext* context, CGPFont& font) const;

    uint8_t m_colorIndexes[kLineCount] = {0, 0, 0, 0};
};
