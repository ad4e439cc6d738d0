/*
 * Resolves a node's address once and caches the text, holds its socket, and files peers under a
 * key of transport, dotted address and port. The handle sits in a shared holder, so closing it
 * through the owner invalidates it for the UDP peers sharing it. Taking a socket and destroying
 * the node both go through DropSocket first.
 */
#include "platform_win32/win32/net/CQXVNetNoder.h"

#include <windows.h>
#include <winsock2.h>

#include "QNA/QnaTypes.h"
#include "common/object/MakeRef.h"
#include "platform_win32/net/QnaAddress.h"
#include "platform_win32/win32/net/QnaWinSock.h"

// One socket handle, closed when its last holder lets go unless it was closed before.
struct CQXVNetNoder::Socket
{
    explicit Socket(SOCKET socket) : handle(socket) {}
    ~Socket() { Close(); }
    void Close()
    {
        if (handle != INVALID_SOCKET)
            ::closesocket(handle);
        // The destructor closes again after DropSocket, when Windows may have given the same
        // number to another socket.
        handle = INVALID_SOCKET;
    }

    SOCKET handle;
};

CQXVNetNoder::~CQXVNetNoder()
{
    DropSocket();
}

bool CQXVNetNoder::Resolve()
{
    if (!GetResolved().empty())
        return true;
    if (IsIPv4Text(GetAddress())) {
        SetResolved(GetAddress());
        return true;
    }
    char address[kQnaAddressTextSize] = {};
    if (!ResolveHostName(GetAddress(), address)) {
        // Empty means unresolved, so the next call tries the lookup again.
        SetResolved("");
        return false;
    }
    SetResolved(address);
    return true;
}

uintptr_t CQXVNetNoder::GetSocket() const
{
    return m_socket && m_socket->handle != INVALID_SOCKET ? m_socket->handle : 0;
}

void CQXVNetNoder::TakeSocket(uintptr_t socket, QnaTransport transport)
{
    DropSocket();
    SetTransport(transport);
    m_socket = std::make_shared<Socket>(static_cast<SOCKET>(socket));
    m_ownsSocket = true;
}

void CQXVNetNoder::DropSocket()
{
    if (m_socket && m_ownsSocket)
        m_socket->Close();
    m_socket.reset();
    m_ownsSocket = false;
}

CQXVNetNoder* CQXVNetNoder::FindOrAddPeer(QnaTransport transport, uintptr_t socket, uint32_t address,
                                          uint16_t port)
{
    bool tcp = transport == QnaTransport::Tcp;
    std::string dotted = DottedQuad(address);
    std::string key = PeerKey(tcp, dotted.c_str(), port);
    // Only this class stores peers in a platform node's table.
    auto* peer = static_cast<CQXVNetNoder*>(FindPeer(key));
    if (peer == nullptr) {
        RefPtr<CQXVNetNoder> made = MakeRef<CQXVNetNoder>(transport);
        if (made && StorePeer(key, made.Get()))
            peer = made.Get();
    }
    if (peer == nullptr) {
        if (tcp)
            ::closesocket(static_cast<SOCKET>(socket));
        return nullptr;
    }
    peer->SetPort(port);
    peer->SetResolved(dotted);
    // TakeSocket closes the old socket first, so passing the handle the peer already holds would
    // close it.
    if (tcp && peer->GetSocket() != socket) {
        peer->TakeSocket(socket, transport);
    } else if (!tcp) {
        // Repeated for a known peer too, so it follows this node to a new socket after a reopen.
        peer->m_socket = m_socket;
        peer->m_ownsSocket = false;
    }
    return peer;
}

void CQXVNetNoder::PeerLeft(uint32_t address, uint16_t port)
{
    // False selects the UDP key, built as in FindOrAddPeer; a TCP peer at the same address and
    // port is not looked up.
    DropPeer(PeerKey(false, DottedQuad(address).c_str(), port));
}
