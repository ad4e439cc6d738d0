#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

// The "chart" control: a table of series and rows drawn by the chart painter. Each row is a
// record whose field 0 is a 32-bit value (0x01010001 for a new row) and field 1 its label;
// each series is a further field of doubles. The order of the operations is part of the
// contract between separately built libraries.
class IQuiChart : public IQuiControlX
{
public:
    // The data view's painter when it is of the view's painter kind, else null; borrowed.
    virtual IGPPainter* GetChartPainter() = 0;
    // Borrowed for the control's life.
    virtual IGPPainterManager* GetPainterManager() = 0;
    // A field of doubles named name (copied; null reads as "") in every record; the new
    // field's index, negative on failure.
    virtual int32_t AddSeries(const char* name) = 0;
    // A new row labelled label (copied); its index, negative on failure (then no field is
    // written).
    virtual int32_t AddRow(const char* label) = 0;
    // Stores the value as a double with the display precision (clamped to 0..127) when the
    // row and the field exist; otherwise nothing.
    virtual void SetValue(int32_t row, int32_t field, float value, uint8_t precision) = 0;

protected:
    ~IQuiChart() = default;
};
