#pragma once

#include "gui/painting/lookup/CLQPainterImpl.h"

// Stands in for a default painter class not built yet: it answers the registered name as
// kind and type name and draws nothing. It records the class it stands for, so that the
// registration that replaced another under the same name can be told apart.
class CLQPlaceholderPainter final : public CLQPainterImpl<IGPPainter>
{
public:
    // Both texts are constant.
    CLQPlaceholderPainter(const char* name, const char* standsFor)
        : CLQPainterImpl(name, name), m_standsFor(standsFor)
    {
    }

    const char* GetStandsFor() const { return m_standsFor; }

private:
    const char* m_standsFor;
};
