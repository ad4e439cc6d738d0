/*
 * Turns a value list of texts into a run of serial strings and back, for tests that send lists
 * through a stream. Write puts the texts out in list order with no count in front, and Read takes
 * strings until a read fails, so the end of the readable strings is also the end of the list.
 * MakeList and TextsOf convert between such lists and plain string vectors.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/object/MakeRef.h"
#include "common/runtime/IBDSerializerImpl.h"
#include "common/values/CLQValue.h"
#include "common/values/CLQValueList.h"

// The serializer of value lists of texts for the transfer tests: each text as one serial
// string. Its type identifier is a list's own, so the cluster finds it for any CLQValueList.
class TextListSerializer final : public IBDSerializerImpl
{
public:
    const char* GetObjectId(char* buffer, uint32_t bufferSize, uint32_t) override
    {
        CLQValueList probe;
        char id[kObjectIdSize];
        // A short buffer gets a cut but still terminated identifier.
        std::snprintf(buffer, bufferSize, "%s", probe.GetObjectId(id, sizeof id, 0));
        return buffer;
    }
    IQXVObject* Read(ICOByteStream* stream, IBDSerialCluster*) override
    {
        RefPtr<CLQValueList> list = MakeRef<CLQValueList>();
        SerialStringBuffer text;
        while (text.Read(stream))
            list->AddTail(MakeRef<CLQValue>(text.Get(), CLQValue::Flag::Clear).Get());
        // The reference passes to the caller, who has to release it.
        return list.Leak();
    }
    void ReadInto(IQXVObject*, ICOByteStream*, IBDSerialCluster*, intptr_t, intptr_t, intptr_t, intptr_t,
                  intptr_t) override
    {
    }
    bool Write(IQXVObject* object, ICOByteStream* stream, IBDSerialCluster*) override
    {
        // The first failed write ends the loop; texts written before it stay in the stream.
        for (const std::string& text : TextsOf(object))
            if (!WriteSerialString(text.c_str(), stream))
                return false;
        return true;
    }

    static RefPtr<CLQValueList> MakeList(const std::vector<std::string>& texts)
    {
        RefPtr<CLQValueList> list = MakeRef<CLQValueList>();
        for (const std::string& text : texts)
            list->AddTail(MakeRef<CLQValue>(text.c_str(), CLQValue::Flag::Clear).Get());
        return list;
    }
    static std::vector<std::string> TextsOf(IQXVObject* object)
    {
        std::vector<std::string> texts;
        // The cast is unchecked, so the object must be a value list and not null.
        auto* list = static_cast<IBDValueList*>(object);
        // A null position starts at the head, and each GetNext moves it on by one value.
        BDPosition position = nullptr;
        for (int i = 0; i < list->GetCount(); ++i)
            texts.push_back(list->GetNext(&position)->GetString());
        return texts;
    }
};
