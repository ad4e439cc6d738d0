#pragma once

#include "QNA/IQnaNetSystem.h"

// The platform's socket service over WinSock 2.2. It keeps nothing itself: WinSock's
// start is process-wide (QnaWinSock), and surfaces and nodes belong to their callers.
class CQXVNetSystem final : public IQnaNetSystem
{
public:
    IQnaSurface* CreateSurface(QnaTransport transport) override;
    void ReleaseSurface(IQnaSurface* surface) override;
    int GetLocalAddresses(IBDStringArray** addresses) override;
    bool IsIPv4Text(const char* text) override;
    bool ResolveHost(const char* name, char* address) override;
    char* AddressToText(uint32_t address, char* buffer, QnaByteOrder order) override;
    IQnaNoder* CreateNoder(QnaTransport transport) override;
};
