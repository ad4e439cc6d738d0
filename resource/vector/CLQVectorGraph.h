#pragma once

#include "GP/IGPVector.h"
#include "PA/IPAVectorFactory.h"
#include "resource/registries/CLQLoadingRegistry.h"

// The vector drawing registry. Made by the resource manager after it became the library's
// current manager: its construction registers the PostScript operators its reader needs
// with the manager's "ps" robot.
class CLQVectorGraph final : public CLQLoadingRegistry<IPAVectorFactory, IGPVector>
{
public:
    CLQVectorGraph();
};
