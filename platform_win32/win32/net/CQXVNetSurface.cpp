#include "platform_win32/win32/net/CQXVNetSurface.h"

#include <windows.h>
#include <winsock2.h>

#include <cstdlib>

#include "common/runtime/CLQDebugChannel.h"
#include "platform_win32/win32/net/CQXVNetNoder.h"
#include "platform_win32/win32/net/QnaWinSock.h"

QXV_DEBUG_CHANNEL("platform")

// note [receiving]
// Receive waits up to 1 s 800 us for one block, then reads at most kQnaReceiveBlock bytes
// into a new zeroed block of one byte more:
//
//   | case                                   | *length          | answer                      |
//   | time-out                               | 0                | false                       |
//   | select fails, or the socket has an     | 0                | false                       |
//   |   exception (TCP)                      |                  |                             |
//   | TCP: recv answers data, or 0 (closed)  | what recv gave   | true                        |
//   | TCP: recv fails                        | -1               | false                       |
//   | UDP: the one byte kQnaLeaveByte        | -1               | false; the sender's peer is |
//   |                                        |                  |   marked gone and dropped   |
//   | UDP: a datagram from a known sender,   | its length       | true; *sender the peer      |
//   |   or a new one while the table has room|                  |                             |
//   | UDP: a new sender, the table full      | 0                | false; the datagram dropped |
//   | UDP: recvfrom fails                    | -1               | false                       |
//
// The block goes to the caller only with a length of 1 or more.

namespace {

constexpr int kSocketBufferBytes = kQnaReceiveBlock + 1;
constexpr long kWaitMicroseconds = 1000800;

CQXVNetNoder* PlatformNode(IQnaNoder* node)
{
    return dynamic_cast<CQXVNetNoder*>(node);
}

// 1 when the socket can be read, 0 after the time-out, -1 on an error or an exception.
int WaitReadable(SOCKET socket, bool watchExceptions)
{
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(socket, &readable);
    fd_set exceptions;
    FD_ZERO(&exceptions);
    FD_SET(socket, &exceptions);
    timeval wait{kWaitMicroseconds / 1000000, kWaitMicroseconds % 1000000};
    int ready = ::select(0, &readable, nullptr, watchExceptions ? &exceptions : nullptr, &wait);
    if (ready == SOCKET_ERROR || (watchExceptions && FD_ISSET(socket, &exceptions)))
        return -1;
    return ready > 0 ? 1 : 0;
}

// The node's resolved address and port; false when it does not resolve.
bool NodeAddress(CQXVNetNoder* node, sockaddr_in& address)
{
    uint32_t host = 0;
    if (!node->Resolve() || !ParseAddress(node->GetResolvedAddress(QnaResolve::Cached), host))
        return false;
    address = sockaddr_in{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = host;
    address.sin_port = htons(node->GetPort());
    return true;
}

// A new zeroed block of one more byte than a receive takes, once the socket can be read;
// null after the time-out, on an error or when memory runs out.
uint8_t* WaitForBlock(SOCKET socket, bool watchExceptions)
{
    if (WaitReadable(socket, watchExceptions) != 1)
        return nullptr;
    return static_cast<uint8_t*>(std::calloc(kQnaReceiveBlock + 1, 1));
}

// Hands the block to the caller when it holds something, else frees it.
void HandOver(uint8_t* block, int received, uint8_t** buffer, int* length)
{
    *length = received;
    if (received >= 1)
        *buffer = block;
    else
        std::free(block);
}

} // namespace

bool CQXVNetSurface::GiveSocket(CQXVNetNoder* node)
{
    SOCKET socket = ::socket(AF_INET, m_tcp ? SOCK_STREAM : SOCK_DGRAM, m_tcp ? IPPROTO_TCP : IPPROTO_UDP);
    if (socket == INVALID_SOCKET) {
        node->DropSocket();
        return false;
    }
    int size = kSocketBufferBytes;
    ::setsockopt(socket, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&size), sizeof size);
    ::setsockopt(socket, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&size), sizeof size);
    node->TakeSocket(socket, m_tcp ? QnaTransport::Tcp : QnaTransport::Udp);
    return true;
}

bool CQXVNetSurface::Open(IQnaNoder* local)
{
    QXV_TRACE("node %p, port %u, tcp %d", static_cast<void*>(local), local != nullptr ? local->GetPort() : 0,
              m_tcp);
    CQXVNetNoder* node = PlatformNode(local);
    if (node == nullptr || !GiveSocket(node))
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(node->GetPort());
    SOCKET socket = node->GetSocket();
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == SOCKET_ERROR ||
        (m_tcp && ::listen(socket, SOMAXCONN) == SOCKET_ERROR)) {
        node->DropSocket();
        return false;
    }
    return true;
}

IQnaNoder* CQXVNetSurface::Accept(IQnaNoder* listener)
{
    QXV_TRACE("listener %p", static_cast<void*>(listener));
    CQXVNetNoder* node = PlatformNode(listener);
    if (!m_tcp || node == nullptr || node->GetSocket() == 0)
        return nullptr;
    sockaddr_in from{};
    int fromLength = sizeof from;
    SOCKET socket = ::accept(node->GetSocket(), reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (socket == INVALID_SOCKET)
        return nullptr;
    return node->FindOrAddPeer(QnaTransport::Tcp, socket, ntohl(from.sin_addr.s_addr), ntohs(from.sin_port));
}

int CQXVNetSurface::Connect(IQnaNoder* target, const char* localAddress, uint16_t localPort)
{
    QXV_TRACE("node %p, local %s:%u, tcp %d", static_cast<void*>(target),
              localAddress != nullptr ? localAddress : "(null)", localPort, m_tcp);
    constexpr int kConnected = 2;
    CQXVNetNoder* node = PlatformNode(target);
    if (node == nullptr || !GiveSocket(node))
        return 0;
    SOCKET socket = node->GetSocket();
    sockaddr_in address{};
    bool done = false;
    if (m_tcp) {
        done = NodeAddress(node, address) &&
               ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != SOCKET_ERROR;
    } else {
        uint32_t local = htonl(INADDR_ANY);
        address.sin_family = AF_INET;
        address.sin_port = htons(localPort);
        done = (localAddress == nullptr || *localAddress == '\0' || ParseAddress(localAddress, local));
        address.sin_addr.s_addr = local;
        done = done &&
               ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != SOCKET_ERROR;
    }
    if (!done) {
        node->DropSocket();
        return 0;
    }
    return kConnected;
}

bool CQXVNetSurface::Send(IQnaNoder* target, const void* data, int length)
{
    CQXVNetNoder* node = PlatformNode(target);
    if (node == nullptr || node->GetSocket() == 0)
        return false;
    if (length <= 0)
        return true;
    if (data == nullptr)
        return false;
    SOCKET socket = node->GetSocket();
    const char* bytes = static_cast<const char*>(data);
    if (!node->IsTcp()) {
        sockaddr_in address{};
        return NodeAddress(node, address) &&
               ::sendto(socket, bytes, length, 0, reinterpret_cast<const sockaddr*>(&address),
                        sizeof address) != SOCKET_ERROR;
    }
    while (length > 0) {
        int sent = ::send(socket, bytes, length, 0);
        if (sent == SOCKET_ERROR)
            return false;
        bytes += sent;
        length -= sent;
    }
    return true;
}

bool CQXVNetSurface::Receive(IQnaNoder* target, uint8_t** buffer, int* length, IQnaNoder** sender)
{
    if (sender != nullptr)
        *sender = nullptr;
    if (buffer == nullptr || length == nullptr)
        return false;
    *buffer = nullptr;
    *length = 0;
    CQXVNetNoder* node = PlatformNode(target);
    if (node == nullptr || node->GetSocket() == 0)
        return false;
    return node->IsTcp() ? ReceiveStream(node, buffer, length)
                         : ReceiveDatagram(node, buffer, length, sender);
}

bool CQXVNetSurface::ReceiveStream(CQXVNetNoder* node, uint8_t** buffer, int* length)
{
    SOCKET socket = node->GetSocket();
    uint8_t* block = WaitForBlock(socket, true);
    if (block == nullptr)
        return false;
    int received = ::recv(socket, reinterpret_cast<char*>(block), kQnaReceiveBlock, 0);
    HandOver(block, received, buffer, length);
    return received != SOCKET_ERROR;
}

bool CQXVNetSurface::ReceiveDatagram(CQXVNetNoder* node, uint8_t** buffer, int* length, IQnaNoder** sender)
{
    SOCKET socket = node->GetSocket();
    uint8_t* block = WaitForBlock(socket, false);
    if (block == nullptr)
        return false;
    sockaddr_in from{};
    int fromLength = sizeof from;
    int received = ::recvfrom(socket, reinterpret_cast<char*>(block), kQnaReceiveBlock, 0,
                              reinterpret_cast<sockaddr*>(&from), &fromLength);
    uint32_t address = ntohl(from.sin_addr.s_addr);
    uint16_t port = ntohs(from.sin_port);
    if (received == 1 && block[0] == kQnaLeaveByte) {
        std::free(block);
        *length = -1;
        node->PeerLeft(address, port);
        return false;
    }
    if (received == SOCKET_ERROR) {
        HandOver(block, received, buffer, length);
        return false;
    }
    CQXVNetNoder* peer = node->FindOrAddPeer(QnaTransport::Udp, 0, address, port);
    if (peer == nullptr) {
        std::free(block); // a new sender while the table is full
        return false;
    }
    if (sender != nullptr)
        *sender = peer;
    HandOver(block, received, buffer, length);
    return true;
}

void CQXVNetSurface::Close(IQnaNoder* target, QnaLeave leave)
{
    QXV_TRACE("node %p, leave %d", static_cast<void*>(target), static_cast<int>(leave));
    CQXVNetNoder* node = PlatformNode(target);
    if (node == nullptr || node->GetSocket() == 0)
        return;
    SOCKET socket = node->GetSocket();
    if (node->IsTcp()) {
        ::shutdown(socket, SD_BOTH);
    } else if (leave == QnaLeave::Tell) {
        sockaddr_in address{};
        const char leaveByte = static_cast<char>(kQnaLeaveByte);
        if (NodeAddress(node, address))
            ::sendto(socket, &leaveByte, 1, 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }
    node->DropSocket();
}

void CQXVNetSurface::FreeBuffer(void* buffer)
{
    std::free(buffer);
}
