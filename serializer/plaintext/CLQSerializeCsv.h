#pragma once

#include <string>

#include "common/runtime/IBDSerializerImpl.h"

class CLQCsvRobot;
class IBDValueTable;

// Carries a value table as CSV text. Type identifier: that of "csv", version 1. Reads in
// blank mode 3; writes what reads back: see note [CSV writing] in the .cpp.
class CLQSerializeCsv final : public IBDSerializerImpl
{
public:
    // robot: borrowed, must outlive the serializer. Count 1, owned by the creator.
    explicit CLQSerializeCsv(CLQCsvRobot* robot) : m_robot(robot) {}

    const char* GetObjectId(char* buffer, uint32_t bufferSize, uint32_t selector) override;
    // A new value table, one reference for the caller; empty for a null stream.
    IQXVObject* Read(ICOByteStream* stream, IBDSerialCluster* cluster) override;
    void ReadInto(IQXVObject*, ICOByteStream*, IBDSerialCluster*, intptr_t, intptr_t, intptr_t, intptr_t,
                  intptr_t) override
    {
    } // a table is only read whole
    // False for a null table or stream, or an object that is no value table; otherwise
    // true, and the stream is flushed.
    bool Write(IQXVObject* object, ICOByteStream* stream, IBDSerialCluster* cluster) override;

private:
    ~CLQSerializeCsv() override = default;

    // Throws std::bad_alloc when memory runs out.
    void WriteRows(IBDValueTable* table, ICOByteStream* stream);

    CLQCsvRobot* m_robot; // borrowed
};

// The CSV form of one value: see note [CSV writing].
void AppendCsvValue(const char* text, std::string& out);
