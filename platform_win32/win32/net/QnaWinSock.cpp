/*
 * Keeps one process-wide flag for whether WinSock was started, and turns host names and address
 * texts into IPv4 addresses. Name lookup starts WinSock itself, formats the addresses found up to
 * a fixed limit and returns one of them as text. ParseAddress gives a number instead.
 */
#include "platform_win32/win32/net/QnaWinSock.h"

#include <windows.h>
#include <winsock2.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "QNA/QnaTypes.h"
#include "platform_win32/net/QnaAddress.h"

namespace {

constexpr int kMostAddresses = 16;

std::atomic<bool> s_started{false};

} // namespace

bool StartWinSock()
{
    if (s_started)
        return true;
    WSADATA data{};
    // A failed start leaves the flag false, so the next call tries again.
    if (::WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return false;
    s_started = true;
    return true;
}

void StopWinSock()
{
    // The exchange lets one caller alone see true, so a second stop does not call WSACleanup
    // again.
    if (s_started.exchange(false))
        ::WSACleanup();
}

bool ResolveHostName(const char* name, char* address)
{
    if (name == nullptr || *name == '\0' || address == nullptr || !StartWinSock())
        return false;
    const hostent* host = ::gethostbyname(name);
    if (host == nullptr || host->h_addrtype != AF_INET || host->h_addr_list == nullptr)
        return false;
    std::string found[kMostAddresses];
    int count = 0;
    for (; count < kMostAddresses && host->h_addr_list[count] != nullptr; ++count) {
        in_addr entry{};
        std::memcpy(&entry, host->h_addr_list[count], sizeof entry);
        found[count] = DottedQuad(ntohl(entry.s_addr));
        // The one output the platform writes: each address the name resolved to.
        std::printf("ip=%s\r\n", found[count].c_str());
    }
    std::fflush(stdout);
    if (count == 0)
        return false;
    // With 3 addresses a rand of 7 picks index 1; the return above for 0 keeps the division valid.
    const std::string& chosen = found[std::rand() % count];
    std::strncpy(address, chosen.c_str(), kQnaAddressTextSize - 1);
    address[kQnaAddressTextSize - 1] = '\0';
    return true;
}

bool ParseAddress(const char* text, uint32_t& networkOrderAddress)
{
    if (text == nullptr || *text == '\0')
        return false;
    // inet_addr already answers in network order, so the value is stored without a swap.
    unsigned long address = ::inet_addr(text);
    // INADDR_NONE is also the broadcast address, taken only when written out.
    if (address == INADDR_NONE && std::strcmp(text, "255.255.255.255") != 0)
        return false;
    networkOrderAddress = static_cast<uint32_t>(address);
    return true;
}
