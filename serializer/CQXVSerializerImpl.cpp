/*
 * Hands out serializers and clusters: each new one carries a reference for the caller, while the
 * default cluster is built once, kept and lent. INI and CSV serializers work over robots made in
 * the constructor, and the XML one over a robot looked up at each request. Robots stay with the
 * factory or the resource manager; the serializers get plain pointers to them.
 */
#include "serializer/CQXVSerializerImpl.h"

#include <new>

#include "GP/IGPResource.h"
#include "common/object/MakeRef.h"
#include "common/runtime/CLQSerialClusterSingle.h"
#include "common/runtime/LQPlatformHolder.h"
#include "parsing/xml/CBDXmlRobot.h"
#include "resource/serial/CLQSerialCluster.h"
#include "resource/serial/CLQSerializePropBag.h"
#include "resource/serial/CLQSerializeStringArray.h"
#include "resource/strings/CLQPropBagINIRobot.h"
#include "serializer/CLQSerializeTableData.h"
#include "serializer/plaintext/CLQCsvRobot.h"
#include "serializer/plaintext/CLQSerializeCsv.h"
#include "serializer/plaintext/CLQSerializeIni.h"
#include "serializer/xml/CLQSerializeXml.h"

namespace {

template <typename T, typename... Args> IBDSerializer* NewSerializer(Args&&... args)
{
    // Leak gives up the local reference without releasing it, so the object outlives this call and
    // the caller must release it.
    return MakeRef<T>(std::forward<Args>(args)...).Leak();
}

} // namespace

CQXVSerializerImpl::CQXVSerializerImpl()
    : m_iniRobot(new (std::nothrow) CLQPropBagINIRobot()), m_csvRobot(new (std::nothrow) CLQCsvRobot())
{
    if (m_iniRobot)
        m_iniRobot->Configure(true, '\t', true, "\r\n");
}

// Defined here because the header only declares the robot classes, and unique_ptr needs them
// complete to delete them.
CQXVSerializerImpl::~CQXVSerializerImpl() = default;

ICOPlatform* CQXVSerializerImpl::GetPlatform()
{
    // Without the leading :: this would call the method itself and never return.
    return ::GetPlatform();
}

void CQXVSerializerImpl::SetPlatform(ICOPlatform* platform, IGPResource* resource)
{
    ::SetPlatform(platform);
    SetGPResource(resource);
}

IBDSerialCluster* CQXVSerializerImpl::GetDefaultCluster()
{
    if (!m_defaultCluster) {
        m_defaultCluster = MakeRef<CLQSerialCluster>();
        if (!m_defaultCluster)
            return nullptr;
        for (IBDSerializer* made :
             {NewStringArraySerializer(), NewPropBagSerializer(), NewTableDataSerializer()}) {
            // Adopt takes over the reference the New method gave out, so it is released at the end
            // of each pass.
            const RefPtr<IBDSerializer> serializer = RefPtr<IBDSerializer>::Adopt(made);
            m_defaultCluster->Add(serializer.Get());
        }
    }
    return m_defaultCluster.Get();
}

IBDSerialCluster* CQXVSerializerImpl::NewCluster()
{
    return MakeRef<CLQSerialCluster>().Leak();
}

IBDSerialCluster* CQXVSerializerImpl::NewSingleCluster(IBDSerializer* serializer)
{
    return MakeRef<CLQSerialClusterSingle>(serializer).Leak();
}

IBDSerializer* CQXVSerializerImpl::NewStringArraySerializer()
{
    return NewSerializer<CLQSerializeStringArray>();
}

IBDSerializer* CQXVSerializerImpl::NewPropBagSerializer()
{
    return NewSerializer<CLQSerializePropBag>();
}

IBDSerializer* CQXVSerializerImpl::NewIniSerializer()
{
    // The robot is destroyed with the factory, and the pointer is null when the constructor could
    // not allocate it.
    return NewSerializer<CLQSerializeIni>(m_iniRobot.get());
}

IBDSerializer* CQXVSerializerImpl::NewCsvSerializer()
{
    return NewSerializer<CLQSerializeCsv>(m_csvRobot.get());
}

IBDSerializer* CQXVSerializerImpl::NewXmlSerializer()
{
    CBDXmlRobot* robot = GetXmlRobot();
    if (robot == nullptr)
        return nullptr;
    return NewSerializer<CLQSerializeXml>(robot, 0);
}

IBDSerializer* CQXVSerializerImpl::NewTableDataSerializer()
{
    return NewSerializer<CLQSerializeTableData>();
}

CBDXmlRobot* CQXVSerializerImpl::GetXmlRobot()
{
    // Asked at every call, so a resource manager set later serves the next XML serializer even if
    // the factory's own robot already exists.
    if (IGPResource* resource = GetGPResource()) {
        // The manager's "xml" robot is its XML robot by contract.
        if (CLQInterpretRobot* shared = resource->GetRobot("xml"))
            return static_cast<CBDXmlRobot*>(shared);
    }
    if (!m_ownXmlRobot)
        m_ownXmlRobot.reset(new (std::nothrow) CBDXmlRobot());
    return m_ownXmlRobot.get();
}
