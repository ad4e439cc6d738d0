#pragma once

#include <cstdint>
#include <string>

#include "BD/IBDPropBag.h"
#include "QNA/IQnaNoder.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"

// What every node keeps, whatever carries its bytes: transport, alive flag, address texts,
// port, attachment, and the table of the peers this node met, keyed by PeerKey and
// bounded by kQnaMaxPeers. The platform's node adds the socket and the resolver.
class IQnaNoderImpl : public CLQRefCountImpl<IQnaNoderImpl, CLQObjectImpl<IQnaNoder>>
{
public:
    using CLQObjectImpl<IQnaNoder>::GetAttachment;
    using CLQObjectImpl<IQnaNoder>::SetAttachment;

    const char* GetAddress() override { return m_address.c_str(); }
    void SetAddress(const char* address) override;
    void ReplaceLoopback(const char* address) override;
    uint16_t GetPort() override { return m_port; }
    void SetPort(uint16_t port) override { m_port = port; }
    IQXVObject* GetAttachment() override { return m_attachment.Get(); }
    void SetAttachment(IQXVObject* object) override { m_attachment = object; }
    bool IsStream() override { return m_tcp; }
    bool IsAlive() override { return m_alive; }
    bool IsTcp() override { return m_tcp; }
    const char* GetResolvedAddress(QnaResolve resolve) override;
    void RemovePeer(IQnaNoder* peer) override;

    int GetPeerCount() const;
    void MarkGone() { m_alive = false; }

protected:
    // Count 1, owned by the creator.
    explicit IQnaNoderImpl(QnaTransport transport) : m_tcp(transport == QnaTransport::Tcp) {}
    ~IQnaNoderImpl() override;

    void SetTransport(QnaTransport transport) { m_tcp = transport == QnaTransport::Tcp; }
    void SetResolved(std::string dottedQuad) { m_resolved = std::move(dottedQuad); }
    const std::string& GetResolved() const { return m_resolved; }

    // The peer under the key, borrowed; null when none.
    IQnaNoderImpl* FindPeer(const std::string& key) const;
    // The table takes a reference; false, with nothing stored, when it is full or cannot
    // be made.
    [[nodiscard]] bool StorePeer(const std::string& key, IQnaNoderImpl* peer);
    // Marks the peer under the key gone and drops it; nothing when there is none.
    void DropPeer(const std::string& key);

private:
    friend CLQRefCountImpl;

    CLQRefCount m_count{1};
    bool m_tcp;
    bool m_alive = true;
    std::string m_address;
    std::string m_resolved; // dotted quad; empty until resolved
    uint16_t m_port = 0;
    RefPtr<IBDPropBag> m_peers; // made on the first peer
    RefPtr<IQXVObject> m_attachment;
};
