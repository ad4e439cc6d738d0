#include "serializer/SerializerRegistration.h"

#include "BD/IBDSerializer.h"
#include "common/object/MakeRef.h"
#include "common/runtime/LQPlatformHolder.h"
#include "resource/serial/CLQSerializePropBag.h"
#include "resource/serial/CLQSerializeStringArray.h"
#include "serializer/CLQSerializeTableData.h"

SerializerRegistration::SerializerRegistration(IBDSerializer* serializer)
    : m_serializer(RefPtr<IBDSerializer>::Adopt(serializer))
{
    RegisterSerializer(m_serializer.Get());
}

namespace {

// Made in this order while the library loads; the platform's cluster gets them newest first.
const SerializerRegistration g_stringArrayRegistration(MakeRef<CLQSerializeStringArray>().Leak());
const SerializerRegistration g_propBagRegistration(MakeRef<CLQSerializePropBag>().Leak());
const SerializerRegistration g_tableDataRegistration(MakeRef<CLQSerializeTableData>().Leak());

} // namespace
