/*
 * Keeps task factories by class name and makes tasks from them. Registration stores a factory
 * under a plain function type; creation finds it by name and turns it back into its own type
 * before calling it. One static holder owns the registry for the whole process.
 */
#include "common_dialog/running/CQcdRunnableDynamicObjs.h"

#include <new>

namespace {

// The generic function pointer type the conversions pass through.
using AnyFunction = void (*)();

class RunnableRegistryHolder
{
public:
    RunnableRegistryHolder() : registry(new (std::nothrow) CQcdRunnableDynamicObjs()) {}
    ~RunnableRegistryHolder()
    {
        // The registry starts with one reference, the holder's, and this gives it up.
        if (registry != nullptr)
            registry->Release();
    }
    RunnableRegistryHolder(const RunnableRegistryHolder&) = delete;
    RunnableRegistryHolder& operator=(const RunnableRegistryHolder&) = delete;

    CQcdRunnableDynamicObjs* registry;
};

} // namespace

void CQcdRunnableDynamicObjs::RegisterRunnable(const char* className, QcdRunnableFactory factory)
{
    if (className == nullptr || *className == '\0' || factory == nullptr)
        return;
    RegisterFactory(className, reinterpret_cast<PATFactoryFunction>(reinterpret_cast<AnyFunction>(factory)));
}

CQcdRunnable* CQcdRunnableDynamicObjs::CreateRunnable(const char* className)
{
    if (className == nullptr || *className == '\0')
        return nullptr;
    PATFactoryFunction stored = FindFactory(className);
    return stored != nullptr
               ? reinterpret_cast<QcdRunnableFactory>(reinterpret_cast<AnyFunction>(stored))(nullptr)
               : nullptr;
}

CQcdRunnableDynamicObjs* GetRunnableRegistry()
{
    // A failed allocation is remembered too: later calls return null again and do not retry.
    static RunnableRegistryHolder holder;
    return holder.registry;
}
