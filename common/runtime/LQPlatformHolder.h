#pragma once

#include <cstdint>

#include "BD/IBDSerializer.h"
#include "common/object/RefPtr.h"

class ICOAssembler;
class ICOEventSystem;
class ICOFileSystem;
class ICOPlatform;
class IEVPublisher;
class IGPResource;

// Every library keeps its own holder of the platform and the resource manager (neither
// is counted). Serializers a library registers before it has a platform wait in a queue
// and go to the platform's serial cluster, newest first, when the platform arrives; the
// first platform handed to the library stays. Not locked: the holder is set up during
// start-up on the thread that creates the library's main object.
class CLQPlatformHolder
{
public:
    CLQPlatformHolder() = default;
    ~CLQPlatformHolder();
    CLQPlatformHolder(const CLQPlatformHolder&) = delete;
    CLQPlatformHolder& operator=(const CLQPlatformHolder&) = delete;

    ICOPlatform* GetPlatform() const { return m_platform; }
    // Drains the queue into the platform's cluster, then keeps the platform unless one
    // is already kept. A null platform changes nothing.
    void SetPlatform(ICOPlatform* platform);
    IGPResource* GetGPResource() const { return m_resource; }
    void SetGPResource(IGPResource* resource) { m_resource = resource; }
    // With a platform: straight to its serial cluster. Without: queued with a reference.
    void RegisterSerializer(IBDSerializer* serializer);

private:
    struct QueuedSerializer
    {
        RefPtr<IBDSerializer> serializer;
        QueuedSerializer* next;
    };

    ICOPlatform* m_platform = nullptr;
    IGPResource* m_resource = nullptr;
    QueuedSerializer* m_queue = nullptr; // newest first
};

// The holder of the library this code is compiled into.
CLQPlatformHolder& GetPlatformHolder();

ICOPlatform* GetPlatform();
void SetPlatform(ICOPlatform* platform);
IGPResource* GetGPResource();
void SetGPResource(IGPResource* resource);
void RegisterSerializer(IBDSerializer* serializer);

// Services of the kept platform; null while the library has none.
ICOFileSystem* GetPlatformFileSystem();
ICOAssembler* GetPlatformAssembler();
// The platform's dots per inch (horizontal or vertical); 96 without a platform.
int GetPlatformDpi(bool horizontal);
ICOEventSystem* GetPlatformEventSystem();
// The root publisher, with a reference for the caller when addReference is set.
IEVPublisher* GetRootEventPublisher(bool addReference);

// Day tests against today's UTC date on the platform's clock; false without a platform.
bool IsToday(int year, int month, int day);
bool IsBeforeToday(int year, int month, int day);
bool IsTomorrow(int year, int month, int day);
bool IsYesterday(int year, int month, int day);
// A year up to 100 becomes the year of the century nearest the current year (the current
// century on a tie); larger years stay. Unchanged without a platform.
void ExpandTwoDigitYear(int* year);
// Seconds since 1970-01-01 00:00 UTC of the fields, read as UTC or local time, after
// ExpandTwoDigitYear; -1 when the fields cannot be converted.
int64_t DateTimeToTime(int year, int month, int day, int hour, int minute, int second, bool utc);
