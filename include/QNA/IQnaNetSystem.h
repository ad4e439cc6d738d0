#pragma once

#include <cstdint>

#include "QNA/QnaTypes.h"

class IBDStringArray;
class IQnaNoder;
class IQnaSurface;

// The platform's IPv4 socket service (ICOPlatform::GetNetSystem): owned by the platform,
// not counted. WinSock 2.2 is started on first use and ended when the platform library
// unloads. Texts are UTF-8, borrowed for the call.
class IQnaNetSystem
{
public:
    // A new surface owned by the caller (ReleaseSurface or IQnaSurface::Release); its
    // socket calls fail when WinSock could not be started. Null when memory runs out.
    virtual IQnaSurface* CreateSurface(QnaTransport transport) = 0;
    // Deletes the surface; null is ignored.
    virtual void ReleaseSurface(IQnaSurface* surface) = 0;
    // *addresses gets a new string array (one reference for the caller) holding only
    // "127.0.0.1"; answers its count, 0 for a null out pointer or when memory runs out.
    virtual int GetLocalAddresses(IBDStringArray** addresses) = 0;
    // A dotted IPv4 text: at most three dots, groups of at most three digits up to 255,
    // ending in a group; shorter forms ("10", "1.2") count.
    virtual bool IsIPv4Text(const char* text) = 0;
    // The IPv4 address of a host name, one of its first 16 chosen at random, written to
    // address (kQnaAddressTextSize bytes); each of those 16 is also printed to standard
    // output as "ip=<address>\r\n". False when the name has none.
    virtual bool ResolveHost(const char* name, char* address) = 0;
    // The dotted quad of an address written to buffer (16 bytes or more); answers buffer.
    virtual char* AddressToText(uint32_t address, char* buffer, QnaByteOrder order) = 0;
    // A new node with one reference for the caller; null when memory runs out.
    virtual IQnaNoder* CreateNoder(QnaTransport transport) = 0;

    virtual ~IQnaNetSystem() = default;
};
