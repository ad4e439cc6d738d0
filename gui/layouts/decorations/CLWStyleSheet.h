#pragma once

#include <cstdint>
#include <memory>

#include "gui/widgets/core/CLQWidgetIncarnate.h"
#include "gui/widgets/styles/CGPStyleSheet.h"

// A behaviour that puts its style sheet in force while its inner widget draws, measures
// and arranges: the sheet is pushed onto the context's style-sheet stack around the inner
// operation and popped after. Made with the scope flag it holds the kind number 1 instead
// of an inner widget and opens a style scope: it measures 0 by 0 and leaves the pushed
// sheet to the context's open scopes, whose release pops it, so the sheet stays in force
// for the following siblings. Counted as the widget base; user-interface thread only.
class CLWStyleSheet : public CLQWidgetIncarnate
{
public:
    // opensScope: hold the kind number 1 in place of an inner widget.
    CLWStyleSheet(bool opensScope, uint32_t initialCount);

    // IQXVObject
    // A copy with a sheet of the same styles.
    IQXVObject* Clone(uint32_t) override;

    // IGPWidgetImpl
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;
    void MeasureSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    bool GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override;
    void DoVertArrange(ArrangeContext* context, ArrangeContext* parent) override;

    // Owned by the decoration; never null.
    CGPStyleSheet* GetStyleSheet() { return m_sheet.get(); }

protected:
    CLWStyleSheet(CLWStyleSheet& source, uint32_t initialCount);
    ~CLWStyleSheet() override;

private:
    // Pushes the sheet on the stack the state record holds; with an inner widget runs the
    // step and pops, with the kind number leaves the pop to the beginnings (popping at once
    // when there are none). Answers whether the step ran.
    template <typename Step>
    bool WithSheet(WidgetStateRecord* state, IGPWidgetBeginnings* beginnings, Step step);

    std::unique_ptr<CGPStyleSheet> m_sheet;
};
