#pragma once

#include <cstdint>
#include <memory>

#include "QXV/IQXVSerializer.h"
#include "common/object/RefPtr.h"

class CBDXmlRobot;
class CLQCsvRobot;
class CLQPropBagINIRobot;
class CLQSerialCluster;

// The factory behind IQXVSerializer: the library's INI and CSV robots, made with it, and the
// default cluster, made on first request. The platform and the resource manager live in the
// library's platform holder.
class CQXVSerializerImpl final : public IQXVSerializer
{
public:
    CQXVSerializerImpl();
    ~CQXVSerializerImpl() override;
    CQXVSerializerImpl(const CQXVSerializerImpl&) = delete;
    CQXVSerializerImpl& operator=(const CQXVSerializerImpl&) = delete;

    ICOPlatform* GetPlatform() override;
    void SetPlatform(ICOPlatform* platform, IGPResource* resource) override;
    IBDSerialCluster* GetDefaultCluster() override;
    IBDSerialCluster* NewCluster() override;
    IBDSerialCluster* NewSingleCluster(IBDSerializer* serializer) override;
    intptr_t Reserved(intptr_t) override { return 0; }
    IBDSerializer* NewStringArraySerializer() override;
    IBDSerializer* NewPropBagSerializer() override;
    IBDSerializer* NewIniSerializer() override;
    IBDSerializer* NewCsvSerializer() override;
    IBDSerializer* NewXmlSerializer() override;
    IBDSerializer* NewTableDataSerializer() override;

private:
    // The resource manager's shared XML robot, or the factory's own (made on first use)
    // while there is no resource manager; null when memory runs out.
    CBDXmlRobot* GetXmlRobot();

    std::unique_ptr<CLQPropBagINIRobot> m_iniRobot; // comments, TAB continuation, quotes, "\r\n"
    std::unique_ptr<CLQCsvRobot> m_csvRobot;
    RefPtr<CLQSerialCluster> m_defaultCluster;  // made on first request
    std::unique_ptr<CBDXmlRobot> m_ownXmlRobot; // see GetXmlRobot
};
