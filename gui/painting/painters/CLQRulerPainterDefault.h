#pragma once

#include <cstdint>

#include "GP/IGPPainterRuler.h"
#include "gui/painting/lookup/CLQPainterImpl.h"

class CGPFont;

// The "ruler" painter: a tick every 4 pixels from the left edge, each tenth one longer and
// numbered 0, 10, 20 ..., rising from the bottom edge; a base line along the bottom when
// asked. A context widget of direction 1 turns it vertical (axes exchanged, numbers at 90
// degrees).
class CLQRulerPainterDefault final : public CLQPainterImpl<IGPPainterRuler>
{
public:
    CLQRulerPainterDefault();

    int32_t GetKind() override;
    uint32_t GetColor() override;
    void SetColor(uint32_t color) override;
    int32_t GetTickLength() override;
    void SetTickLength(int32_t length) override;
    bool GetBaseLine() override;
    void SetBaseLine(bool draw) override;
    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;

private:
    // Bits 0-30 the full tick length, bit 31 the base line.
    uint32_t m_tickWord = 21;
    uint32_t m_color = 0;
};
