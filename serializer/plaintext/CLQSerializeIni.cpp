#include "serializer/plaintext/CLQSerializeIni.h"

#include "common/values/CLQBDPropBag.h"
#include "resource/strings/LQIniStrings.h"
#include "serializer/plaintext/LQSerializerTypeId.h"

const char* CLQSerializeIni::GetObjectId(char* buffer, uint32_t bufferSize, uint32_t)
{
    return FormatSerializerTypeId("ini", buffer, bufferSize);
}

IQXVObject* CLQSerializeIni::Read(ICOByteStream* stream, IBDSerialCluster*)
{
    // The robot's own settings apply; the ones given here are the factory's, used only
    // when there is no robot.
    return ParseIniToBag(stream, m_robot, "\r\n", 1, 1, '\t');
}
