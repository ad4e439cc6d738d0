/*
 * Gives one library's code a single way to reach its platform and resource manager. The free
 * functions forward to one shared holder, whose queue keeps early serializers until SetPlatform
 * passes them to a serial cluster. The service getters ask the kept platform anew on each call and
 * fall back to null or a default. The day tests and year expansion read the current date from that
 * same platform, so SetPlatform has to run first.
 */
#include "common/runtime/LQPlatformHolder.h"

#include <compare>
#include <ctime>
#include <new>

#include "BD/IBDSerialCluster.h"
#include "BD/IBDSerializer.h"
#include "CO/CODateTime.h"
#include "CO/ICOEventSystem.h"
#include "CO/ICOPlatform.h"
#include "common/text/LQCalendar.h"

CLQPlatformHolder::~CLQPlatformHolder()
{
    // Nodes remain here only when no platform arrived; deleting one drops the reference its RefPtr
    // holds.
    while (QueuedSerializer* node = m_queue) {
        m_queue = node->next;
        delete node;
    }
}

void CLQPlatformHolder::SetPlatform(ICOPlatform* platform)
{
    if (platform == nullptr)
        return;
    IBDSerialCluster* cluster = platform->GetSerialCluster();
    // Each node is unlinked before the cluster is called and deleted afterwards, so its reference
    // keeps the serializer alive during Add. Without a cluster the nodes are freed all the same,
    // and those serializers are not offered again.
    while (QueuedSerializer* node = m_queue) {
        m_queue = node->next;
        if (cluster != nullptr)
            cluster->Add(node->serializer.Get());
        delete node;
    }
    if (m_platform == nullptr)
        m_platform = platform;
}

void CLQPlatformHolder::RegisterSerializer(IBDSerializer* serializer)
{
    if (serializer == nullptr)
        return;
    if (m_platform != nullptr) {
        if (IBDSerialCluster* cluster = m_platform->GetSerialCluster())
            cluster->Add(serializer);
        return;
    }
    auto* node = new (std::nothrow) QueuedSerializer{serializer, m_queue};
    if (node == nullptr)
        return; // out of memory: the serializer stays unregistered
    m_queue = node;
}

CLQPlatformHolder& GetPlatformHolder()
{
    // Built on the first call, so static initializers in other source files can register
    // serializers whatever order they run in.
    static CLQPlatformHolder holder;
    return holder;
}

ICOPlatform* GetPlatform()
{
    return GetPlatformHolder().GetPlatform();
}
void SetPlatform(ICOPlatform* platform)
{
    GetPlatformHolder().SetPlatform(platform);
}
IGPResource* GetGPResource()
{
    return GetPlatformHolder().GetGPResource();
}
void SetGPResource(IGPResource* resource)
{
    GetPlatformHolder().SetGPResource(resource);
}
void RegisterSerializer(IBDSerializer* serializer)
{
    GetPlatformHolder().RegisterSerializer(serializer);
}

ICOFileSystem* GetPlatformFileSystem()
{
    ICOPlatform* platform = GetPlatform();
    return platform != nullptr ? platform->GetFileSystem() : nullptr;
}

ICOAssembler* GetPlatformAssembler()
{
    ICOPlatform* platform = GetPlatform();
    return platform != nullptr ? platform->GetAssembler() : nullptr;
}

int GetPlatformDpi(bool horizontal)
{
    ICOPlatform* platform = GetPlatform();
    return platform != nullptr ? platform->GetDpi(horizontal) : 96;
}

ICOEventSystem* GetPlatformEventSystem()
{
    ICOPlatform* platform = GetPlatform();
    return platform != nullptr ? platform->GetEventSystem() : nullptr;
}

IEVPublisher* GetRootEventPublisher(bool addReference)
{
    ICOEventSystem* events = GetPlatformEventSystem();
    return events != nullptr ? events->GetRootPublisher(addReference) : nullptr;
}

namespace {

struct Date
{
    int year;
    int month;
    int day;

    bool operator==(const Date&) const = default;
    // Compares in member order: year, month and day must stay in this sequence for < to mean
    // earlier.
    auto operator<=>(const Date&) const = default;
};

bool GetToday(Date& today)
{
    ICOPlatform* platform = GetPlatform();
    int32_t year = 0, month = 0, day = 0;
    if (platform == nullptr || !platform->GetUtcDate(&year, &month, &day))
        return false;
    today = {year, month, day};
    return true;
}

// 1 March 2024 steps back to month 2 with that month's length, 29, as the day; 1 January 2024
// becomes 31 December 2023.
Date DayBefore(Date date)
{
    if (date.day > 1)
        return {date.year, date.month, date.day - 1};
    if (date.month > 1)
        return {date.year, date.month - 1, DaysInMonth(date.year, date.month - 1)};
    return {date.year - 1, 12, 31};
}

Date DayAfter(Date date)
{
    if (date.day < DaysInMonth(date.year, date.month))
        return {date.year, date.month, date.day + 1};
    if (date.month < 12)
        return {date.year, date.month + 1, 1};
    return {date.year + 1, 1, 1};
}

} // namespace

bool IsToday(int year, int month, int day)
{
    Date today{};
    return GetToday(today) && Date{year, month, day} == today;
}

bool IsBeforeToday(int year, int month, int day)
{
    Date today{};
    return GetToday(today) && Date{year, month, day} < today;
}

bool IsTomorrow(int year, int month, int day)
{
    Date today{};
    return GetToday(today) && DayBefore({year, month, day}) == today;
}

bool IsYesterday(int year, int month, int day)
{
    Date today{};
    return GetToday(today) && DayAfter({year, month, day}) == today;
}

void ExpandTwoDigitYear(int* year)
{
    ICOPlatform* platform = GetPlatform();
    CODateTime now{};
    if (year == nullptr || *year > 100 || platform == nullptr || !platform->GetUtcDateTime(&now))
        return;
    // Compares the distance within the current century with the distance through its neighbour. If
    // the current year is 2024, r is 24: 80 lies 56 ahead but only 44 back, giving 1980, while 74
    // is 50 either way and gives 2074. In 2080, 10 becomes 2110.
    int current = now.year;
    int r = current % 100;
    int century = current - r;
    if (*year > r && (*year - r) > (r - *year + 100))
        century -= 100;
    else if (*year < r && (r - *year) > (*year - r + 100))
        century += 100;
    *year += century;
}

int64_t DateTimeToTime(int year, int month, int day, int hour, int minute, int second, bool utc)
{
    ExpandTwoDigitYear(&year);
    std::tm fields{};
    // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
    // Out-of-range fields roll over in the conversion: 31 April is read as 1 May.
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1; // the fields carry no daylight-saving flag: let the library decide
#ifdef _WIN32
    __time64_t time = utc ? _mkgmtime64(&fields) : _mktime64(&fields);
#else
    std::time_t time = utc ? timegm(&fields) : std::mktime(&fields);
#endif
    return static_cast<int64_t>(time);
}
