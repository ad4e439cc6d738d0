#pragma once

#include <cstdint>
#include <memory>

#include "platform_win32/net/IQnaNoderImpl.h"

// The platform's node: a node with a WinSock socket and the system's resolver.
//
// A node owns the socket a surface opened, connected or accepted for it, and closes it
// when the socket is closed, replaced or the node goes. The peers a UDP node meets answer
// through the node's own socket: they share it, and closing a peer only lets go of that
// share, while closing the node closes the socket for every sharer.
class CQXVNetNoder final : public IQnaNoderImpl
{
public:
    // Count 1, owned by the creator.
    explicit CQXVNetNoder(QnaTransport transport) : IQnaNoderImpl(transport) {}

    bool Resolve() override;

    // The socket handle; 0 when none.
    uintptr_t GetSocket() const;
    // Takes a socket of its own and the transport, closing the socket it had.
    void TakeSocket(uintptr_t socket, QnaTransport transport);
    // Closes an own socket; a shared one is only let go of.
    void DropSocket();

    // The peer at the address (host order) and port: found in the table, or made and
    // stored. A TCP peer takes socket as its own (an earlier one is closed); a UDP peer
    // shares this node's socket. Null, with a TCP socket closed, when the table is full.
    CQXVNetNoder* FindOrAddPeer(QnaTransport transport, uintptr_t socket, uint32_t address, uint16_t port);
    // The UDP peer at the address and port left: it is marked gone and dropped.
    void PeerLeft(uint32_t address, uint16_t port);

private:
    struct Socket;

    ~CQXVNetNoder() override;

    std::shared_ptr<Socket> m_socket; // null when none
    bool m_ownsSocket = false;
};
