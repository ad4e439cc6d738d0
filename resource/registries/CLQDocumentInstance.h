#pragma once

#include "PA/IPADocumentFactory.h"
#include "QXV/IQXVObject.h"
#include "resource/registries/CLQLoadingRegistry.h"

// The document registry. Readers added through the manager are asked after the built-in
// ones, in the order they came.
class CLQDocumentInstance final : public CLQLoadingRegistry<IPADocumentFactory, IQXVObject>
{
public:
    CLQDocumentInstance();
};
