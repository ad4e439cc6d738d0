/*
 * Answers the platform's network requests by passing them to the WinSock and address helpers or by
 * making new objects. Surfaces go back through ReleaseSurface, while nodes and the address list
 * leave with their reference handed to the caller. The class has no fields, so its calls share
 * only the process-wide WinSock start.
 */
#include "platform_win32/win32/net/CQXVNetSystem.h"

#include <windows.h>
#include <winsock2.h>

#include <cstring>
#include <new>
#include <string>

#include "common/object/MakeRef.h"
#include "common/runtime/CLQDebugChannel.h"
#include "common/tables/CLQStringArray.h"
#include "platform_win32/net/QnaAddress.h"
#include "platform_win32/win32/net/CQXVNetNoder.h"
#include "platform_win32/win32/net/CQXVNetSurface.h"
#include "platform_win32/win32/net/QnaWinSock.h"

QXV_DEBUG_CHANNEL("platform")

IQnaSurface* CQXVNetSystem::CreateSurface(QnaTransport transport)
{
    QXV_TRACE("transport %d", static_cast<int>(transport));
    StartWinSock(); // without it the surface's socket calls fail
    return new (std::nothrow) CQXVNetSurface(transport);
}

void CQXVNetSystem::ReleaseSurface(IQnaSurface* surface)
{
    if (surface != nullptr)
        surface->Release();
}

int CQXVNetSystem::GetLocalAddresses(IBDStringArray** addresses)
{
    if (addresses == nullptr)
        return 0;
    RefPtr<IBDStringArray> list = MakeRef<CLQStringArray>(
        CLQStringArray::Uniqueness::Any, CLQStringArray::LetterCase::Sensitive, nullptr, nullptr);
    // On failure the caller gets null and 0, and the RefPtr drops the list.
    if (!list || list->Add("127.0.0.1") < 0) {
        *addresses = nullptr;
        return 0;
    }
    *addresses = list.Leak();
    return 1;
}

bool CQXVNetSystem::IsIPv4Text(const char* text)
{
    // The leading :: picks the free function; without it the method would call itself without end.
    return ::IsIPv4Text(text);
}

bool CQXVNetSystem::ResolveHost(const char* name, char* address)
{
    QXV_TRACE("name %s", name != nullptr ? name : "(null)");
    return ResolveHostName(name, address);
}

char* CQXVNetSystem::AddressToText(uint32_t address, char* buffer, QnaByteOrder order)
{
    if (buffer == nullptr)
        return nullptr;
    std::string text = DottedQuad(order == QnaByteOrder::Host ? address : ntohl(address));
    std::memcpy(buffer, text.c_str(), text.size() + 1); // at most 16 bytes with the terminator
    return buffer;
}

IQnaNoder* CQXVNetSystem::CreateNoder(QnaTransport transport)
{
    return MakeRef<CQXVNetNoder>(transport).Leak();
}
