#pragma once

#include <cstdint>

#include "gui/painting/lookup/CLQPainterImpl.h"
#include "gui/painting/painters/CLQTextPainterBase.h"

// The option operations of IGPPainterText and the measuring of marks over the shared text
// painter part, for the edit and static painters' interfaces. Each painter answers its type
// name as its kind name too.
template <typename Interface>
class CLQTextPainterImpl : public CLQPainterImpl<Interface>, protected CLQTextPainterBase
{
public:
    explicit CLQTextPainterImpl(const char* typeName) : CLQPainterImpl<Interface>(typeName, typeName) {}

    bool GetShowBaselines() override { return HasOption(kShowBaselines); }
    void SetShowBaselines(bool show) override { SetOption(kShowBaselines, show); }
    uint32_t GetBaselineColor() override { return CLQTextPainterBase::GetBaselineColor(); }
    void SetBaselineColor(uint32_t color) override { CLQTextPainterBase::SetBaselineColor(color); }
    bool GetOption2() override { return HasOption(kOption2); }
    void SetOption2(bool on) override { SetOption(kOption2, on); }
    bool GetOption3() override { return HasOption(kOption3); }
    void SetOption3(bool on) override { SetOption(kOption3, on); }
    bool GetShowBlankMarks() override { return HasOption(kShowBlankMarks); }
    void SetShowBlankMarks(bool show) override { SetOption(kShowBlankMarks, show); }
    uint32_t GetNumberBackColor() override { return CLQTextPainterBase::GetNumberBackColor(); }
    void SetNumberBackColor(uint32_t color) override { CLQTextPainterBase::SetNumberBackColor(color); }

    // Both text painters measure the same marks, when the bag names one.
    void Measure(IGPSurface* surface, int* width, int* height, PainterContext* context) override
    {
        if (context != nullptr)
            MeasureMark(surface, width, height, *context, MarkName(context));
    }
};
