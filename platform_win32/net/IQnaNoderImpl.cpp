/*
 * Keeps a node's address texts and its table of peers. Setting an address discards the resolved
 * one. A peer is removed by a key rebuilt from its current transport, resolved address and port,
 * which must match the key it was stored under.
 */
#include "platform_win32/net/IQnaNoderImpl.h"

#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "platform_win32/net/QnaAddress.h"

IQnaNoderImpl::~IQnaNoderImpl() = default;

void IQnaNoderImpl::SetAddress(const char* address)
{
    m_address = address != nullptr ? address : "";
    m_resolved.clear();
}

void IQnaNoderImpl::ReplaceLoopback(const char* address)
{
    if (!m_tcp && m_address == "127.0.0.1" && address != nullptr && *address != '\0')
        SetAddress(address);
}

const char* IQnaNoderImpl::GetResolvedAddress(QnaResolve resolve)
{
    if (resolve == QnaResolve::Now)
        Resolve();
    return m_resolved.c_str();
}

void IQnaNoderImpl::RemovePeer(IQnaNoder* peer)
{
    if (peer == nullptr)
        return;
    // The cached address is asked for, so that removing a peer does not request a new resolve.
    DropPeer(PeerKey(peer->IsTcp(), peer->GetResolvedAddress(QnaResolve::Cached), peer->GetPort()));
}

int IQnaNoderImpl::GetPeerCount() const
{
    return m_peers ? m_peers->GetCount() : 0;
}

IQnaNoderImpl* IQnaNoderImpl::FindPeer(const std::string& key) const
{
    // Only this class stores peers, and only nodes of its own kind.
    return m_peers ? static_cast<IQnaNoderImpl*>(m_peers->GetObject(key.c_str())) : nullptr;
}

bool IQnaNoderImpl::StorePeer(const std::string& key, IQnaNoderImpl* peer)
{
    if (!m_peers)
        m_peers = MakeRef<CLQBDPropBag>(CaseFold::Off);
    // A full table refuses even a key it already holds.
    if (!m_peers || m_peers->GetCount() >= kQnaMaxPeers)
        return false;
    m_peers->SetObject(key.c_str(), peer);
    return m_peers->GetObject(key.c_str()) == peer;
}

void IQnaNoderImpl::DropPeer(const std::string& key)
{
    if (IQnaNoderImpl* peer = FindPeer(key)) {
        // Marked before removal, because dropping the table's reference may destroy the peer.
        peer->MarkGone();
        m_peers->Remove(key.c_str());
    }
}
