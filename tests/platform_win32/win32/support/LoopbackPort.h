#pragma once

#include <windows.h>
#include <winsock2.h>

#include <cstdint>

// A loopback port of the socket type (SOCK_STREAM, SOCK_DGRAM) that nobody uses now: the
// system picks it for a probe socket that is closed again. WinSock must be started.
inline uint16_t FreeLoopbackPort(int type)
{
    SOCKET probe = ::socket(AF_INET, type, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::closesocket(probe);
    return ntohs(address.sin_port);
}
