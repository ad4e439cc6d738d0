#pragma once

#include <cstdint>

#include "GP/IGPLayouterForm.h"

// The form's default layouter: a column of rows aligned in the form's height, each row a
// row of fields in the width; across, every seat takes the length inside the reserves.
// Stateless.
class CLQFormLayouterDefault final : public IGPLayouterForm
{
public:
    void* GetInfo() override { return nullptr; }
    void MeasureRow(IQXVObjectIterator* seats, ArrangeContext* frame, int32_t* width, int32_t* height,
                    FormLayouterParams* params) override;
    void MeasureColumn(IGPWidgetImpl* form, ArrangeContext* frame, int32_t* width, int32_t* height,
                       FormLayouterParams* params) override;
    int32_t ArrangeCrossHorz(IGPWidgetImpl* form, const CGPRect* rect, const FormLayouterParams* params,
                             ArrangeContext* context, ArrangeContext* pass) override;
    int32_t ArrangeColumnVert(IGPWidgetImpl* form, const CGPRect* rect, const FormLayouterParams* params,
                              ArrangeContext* context, ArrangeContext* pass) override;
    int32_t ArrangeRowHorz(IQXVObjectIterator* seats, const CGPRect* rect, const FormLayouterParams* params,
                           ArrangeContext* context, ArrangeContext* pass) override;
    int32_t ArrangeCrossVert(IQXVObjectIterator* seats, const CGPRect* rect, const FormLayouterParams* params,
                             ArrangeContext* context, ArrangeContext* pass) override;
};
