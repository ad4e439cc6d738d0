#pragma once

#include "QCD/CQcdRunnable.h"
#include "common/patterns/IPATPrototypeImpl.h"

// The registry of task classes: factories by class name, as the names were registered.
// The name registry stores plain object factories; a task factory is kept there converted
// and converted back before it is called, never called as the other type.
class CQcdRunnableDynamicObjs final : public IPATPrototypeImpl
{
public:
    void RegisterRunnable(const char* className, QcdRunnableFactory factory);
    // A new task of the class (one reference for the caller); null for a name nobody
    // registered.
    CQcdRunnable* CreateRunnable(const char* className);
};

// The process's registry, made on the first call (thread-safe, as registrations run while
// libraries load) and released at process exit; borrowed. Null only when memory ran out.
CQcdRunnableDynamicObjs* GetRunnableRegistry();
