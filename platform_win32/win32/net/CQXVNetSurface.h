#pragma once

#include "QNA/IQnaSurface.h"

class CQXVNetNoder;

// The platform's socket endpoint kind over WinSock; see note [receiving] in the .cpp.
class CQXVNetSurface final : public IQnaSurface
{
public:
    explicit CQXVNetSurface(QnaTransport transport) : m_tcp(transport == QnaTransport::Tcp) {}

    bool Open(IQnaNoder* local) override;
    IQnaNoder* Accept(IQnaNoder* listener) override;
    int Connect(IQnaNoder* node, const char* localAddress, uint16_t localPort) override;
    bool Send(IQnaNoder* node, const void* data, int length) override;
    bool Receive(IQnaNoder* node, uint8_t** buffer, int* length, IQnaNoder** sender) override;
    void Close(IQnaNoder* node, QnaLeave leave) override;
    void FreeBuffer(void* buffer) override;
    void Release() override { delete this; }

private:
    // A new socket of this surface's transport with its buffer sizes, given to the node;
    // false when it cannot be made.
    bool GiveSocket(CQXVNetNoder* node);
    bool ReceiveStream(CQXVNetNoder* node, uint8_t** buffer, int* length);
    bool ReceiveDatagram(CQXVNetNoder* node, uint8_t** buffer, int* length, IQnaNoder** sender);

    bool m_tcp;
};
