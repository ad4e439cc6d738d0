/*
 * Forwards the application's provider to the default painter provider, which holds the chain, so
 * no state is kept here.
 */
#include "gui/toolkit/ToolkitPainterProvider.h"

#include "gui/painting/lookup/CLQDefaultPainterProvider.h"

void SetToolkitPainterProvider(IGPPainterProvider* provider)
{
    if (provider != nullptr)
        GetDefaultPainterProvider()->SetChainedProvider(provider);
    else
        GetDefaultPainterProvider()->ReleaseChained();
}

IGPPainterProvider* GetToolkitPainterProvider()
{
    return GetDefaultPainterProvider()->GetChainedProvider();
}
