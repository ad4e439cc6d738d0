#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GP/IGPPopupperProvider.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/popups/IGPPopupperImpl.h"

// Doubles for the widgets whose buttons open popups (the combo's drop button, the
// toolbar's overflow button).

// A platform popupper that logs "Start" and "Close <value>".
class LoggingDropPopupper final : public IGPPopupperImpl
{
public:
    int32_t Start(IGPWindow* window, const CGPRect* rect) override
    {
        m_calls.push_back("Start");
        return IGPPopupperImpl::Start(window, rect);
    }
    bool Close(uint32_t value) override
    {
        m_calls.push_back("Close " + std::to_string(value));
        return IGPPopupperImpl::Close(value);
    }

    std::vector<std::string> m_calls;

private:
    ~LoggingDropPopupper() override = default;
};

// The popup service standing in for the toolkit's: it runs its hook with the anchor it is
// asked for (as a service that fills its popup before showing it) and answers its popupper.
class DropPopupService final : public CLQRefCountImpl<DropPopupService, IGPPopupperProvider>
{
public:
    IGPPopupper* GetGPPopupper(uint32_t, int32_t, IGPWidget* asked) override
    {
        auto* anchor = dynamic_cast<IGPWidgetImpl*>(asked);
        m_anchors.push_back(anchor);
        if (m_onAsk)
            m_onAsk(anchor);
        return m_popupper.Get();
    }
    void OnPopupperClosed(IGPPopupper*) override {}

    RefPtr<LoggingDropPopupper> m_popupper = RefPtr<LoggingDropPopupper>::Adopt(new LoggingDropPopupper());
    std::vector<IGPWidgetImpl*> m_anchors;
    std::function<void(IGPWidgetImpl*)> m_onAsk;

private:
    friend class CLQRefCountImpl<DropPopupService, IGPPopupperProvider>;
    ~DropPopupService() = default;

    int m_count = 1;
};
