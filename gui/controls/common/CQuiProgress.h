#pragma once

#include <new>

#include "common/object/RefPtr.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/common/CQuiProgressBase.h"
#include "gui/layouts/layer/CLKLayoutLayer.h"
#include "gui/layouts/text/edit/CLQStatic.h"

// The "progress" control over the rich-text engine Engine, which shows its percentage
// text through a static text widget.
template <typename Engine> class CQuiProgress final : public CQuiProgressBase
{
public:
    // The creator "CreateProgress"; the arguments are not read.
    static IQuiControl* Create(IBDValueList*)
    {
        auto text = RefPtr<CLQStatic<Engine>>::Adopt(new (std::nothrow) CLQStatic<Engine>(0, nullptr, 1));
        if (!text)
            return nullptr;
        return AttachNewControl<CQuiProgress>(MakeProgressWidget(text.Get()));
    }

    explicit CQuiProgress(CLKLayoutLayer* layer) : CQuiProgressBase(layer) {}

private:
    ~CQuiProgress() override = default;

    void SetBarText(const char* text) override
    {
        if (auto* shown = dynamic_cast<CLQStatic<Engine>*>(TextWidget()))
            shown->SetText(text);
    }
};
