/*
 * Keeps one factory for the whole process, made on request and destroyed on detach together with
 * the shared CSV robot.
 */
#include "serializer/SerializerExports.h"

#include <new>

#include "serializer/CQXVSerializerImpl.h"
#include "serializer/plaintext/CLQCsv.h"

namespace {

IQXVSerializer* g_serializerFactory = nullptr; // owned, made on first use

} // namespace

IQXVSerializer* GetSerializerFactory()
{
    if (g_serializerFactory == nullptr)
        g_serializerFactory = new (std::nothrow) CQXVSerializerImpl();
    return g_serializerFactory;
}

void DetachSerializerLibrary()
{
    delete g_serializerFactory;
    // Cleared so that a second detach deletes null, which does nothing.
    g_serializerFactory = nullptr;
    FreeSharedCsvRobot();
}
