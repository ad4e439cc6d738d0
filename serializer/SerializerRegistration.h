#pragma once

#include "common/object/RefPtr.h"

class IBDSerializer;

// Registers one serializer with the library's platform holder as the library loads (queued
// until a platform arrives) and keeps the maker's reference for the life of the process.
class SerializerRegistration
{
public:
    // serializer: its one reference is taken over; null registers nothing.
    explicit SerializerRegistration(IBDSerializer* serializer);
    SerializerRegistration(const SerializerRegistration&) = delete;
    SerializerRegistration& operator=(const SerializerRegistration&) = delete;

private:
    RefPtr<IBDSerializer> m_serializer;
};
