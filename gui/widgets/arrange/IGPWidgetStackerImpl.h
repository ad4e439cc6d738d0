#pragma once

#include <string>
#include <vector>

#include "GP/IGPWidgetStacker.h"
#include "common/object/RefPtr.h"

// The stacker every arrange context carries: a stack of widgets, each held with one
// reference while it is on the stack.
class IGPWidgetStackerImpl final : public IGPWidgetStacker
{
public:
    void Push(IGPWidget2* widget) override;
    IGPWidget2* Pop() override;

    // The stacked widgets, bottom first; borrowed.
    const std::vector<RefPtr<IGPWidget2>>& GetWidgets() const { return m_widgets; }

private:
    std::vector<RefPtr<IGPWidget2>> m_widgets; // the top last
};

// The stacked widgets' names, or their ids in decimal, joined by "/" from the bottom of the
// stack to its top, into text; "" for an empty or null stacker. Answers text.
const char* WidgetStackPathText(const IGPWidgetStackerImpl* stacker, std::string& text, bool byId);
