#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "GP/GPLayouterParams.h"
#include "GP/IGPLayouter.h"
#include "QXV/ForwardQXV.h"

// The layouter of a form's rows of fields: a column of rows, each row a row of fields.
// Every argument is borrowed for the call. A measure leaves 0 x 0 and an arrange answers
// the rectangle's length of its pass when the widget gives no seat iterator. Arrange
// operations answer the length the children used less what their own passes reported.
// User-interface thread.
class IGPLayouterForm : public IGPLayouter
{
public:
    virtual void MeasureRow(IQXVObjectIterator* seats, ArrangeContext* frame, int32_t* width, int32_t* height,
                            FormLayouterParams* params) = 0;
    virtual void MeasureColumn(IGPWidgetImpl* form, ArrangeContext* frame, int32_t* width, int32_t* height,
                               FormLayouterParams* params) = 0;
    virtual int32_t ArrangeCrossHorz(IGPWidgetImpl* form, const CGPRect* rect,
                                     const FormLayouterParams* params, ArrangeContext* context,
                                     ArrangeContext* pass) = 0;
    virtual int32_t ArrangeColumnVert(IGPWidgetImpl* form, const CGPRect* rect,
                                      const FormLayouterParams* params, ArrangeContext* context,
                                      ArrangeContext* pass) = 0;
    virtual int32_t ArrangeRowHorz(IQXVObjectIterator* seats, const CGPRect* rect,
                                   const FormLayouterParams* params, ArrangeContext* context,
                                   ArrangeContext* pass) = 0;
    virtual int32_t ArrangeCrossVert(IQXVObjectIterator* seats, const CGPRect* rect,
                                     const FormLayouterParams* params, ArrangeContext* context,
                                     ArrangeContext* pass) = 0;
    virtual ~IGPLayouterForm() = default;
};
