/*
 * Tests a network node's own state (address, resolved text, port, attachment) and its table of
 * peers. TestNode supplies a resolver that needs no name lookup, and its Meet and Leave reach the
 * table through the same keys. The table keeps a stored peer alive; once removed, the peer reports
 * that it is no longer alive, even while a caller still holds a reference to it.
 */
#include "platform_win32/net/IQnaNoderImpl.h"

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "platform_win32/net/QnaAddress.h"

namespace {

// A node whose resolver takes dotted quads only, with its peer table reachable.
class TestNode final : public IQnaNoderImpl
{
public:
    explicit TestNode(QnaTransport transport) : IQnaNoderImpl(transport) {}

    // A refused address leaves the resolved text as it was; the result tells whether there is any.
    bool Resolve() override
    {
        ++resolves;
        if (IsIPv4Text(GetAddress()))
            SetResolved(GetAddress());
        return !GetResolved().empty();
    }

    // A peer met at address and port, made and stored when new.
    IQnaNoderImpl* Meet(const char* address, uint16_t port)
    {
        std::string key = PeerKey(IsTcp(), address, port);
        if (IQnaNoderImpl* known = FindPeer(key))
            return known;
        auto peer = MakeRef<TestNode>(IsTcp() ? QnaTransport::Tcp : QnaTransport::Udp);
        peer->SetAddress(address);
        peer->SetPort(port);
        peer->Resolve();
        // The local reference ends on return, so the raw pointer is valid only because the table
        // holds the peer. One that the table refuses is released here, and the caller gets null.
        return StorePeer(key, peer.Get()) ? peer.Get() : nullptr;
    }
    void Leave(const char* address, uint16_t port) { DropPeer(PeerKey(IsTcp(), address, port)); }

    int resolves = 0;
};

TEST(IQnaNoderImplTest, AddressesPortsAndAttachment)
{
    auto node = MakeRef<TestNode>(QnaTransport::Udp);
    EXPECT_STREQ(node->GetAddress(), "");
    EXPECT_FALSE(node->IsTcp());
    EXPECT_FALSE(node->IsStream());
    EXPECT_TRUE(node->IsAlive());
    node->SetAddress("127.0.0.1");
    // Cached returns what an earlier resolve stored, which is nothing yet; Now runs the resolver
    // first.
    EXPECT_STREQ(node->GetResolvedAddress(QnaResolve::Cached), "");
    EXPECT_STREQ(node->GetResolvedAddress(QnaResolve::Now), "127.0.0.1");
    node->SetAddress("10.1.1.1"); // forgets the resolved text
    EXPECT_STREQ(node->GetResolvedAddress(QnaResolve::Cached), "");

    struct Case
    {
        const char* name;
        QnaTransport transport;
        const char* address;
        const char* replacement;
        const char* expected;
    };
    // The replacement needs three things at once: UDP, a loopback address and a text that is not
    // empty. Each later row breaks one of them.
    const Case cases[] = {
        {"udp loopback", QnaTransport::Udp, "127.0.0.1", "10.0.0.7", "10.0.0.7"},
        {"udp loopback, empty text", QnaTransport::Udp, "127.0.0.1", "", "127.0.0.1"},
        {"udp other address", QnaTransport::Udp, "10.0.0.1", "10.0.0.7", "10.0.0.1"},
        {"tcp loopback", QnaTransport::Tcp, "127.0.0.1", "10.0.0.7", "127.0.0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto replaced = MakeRef<TestNode>(c.transport);
        replaced->SetAddress(c.address);
        replaced->ReplaceLoopback(c.replacement);
        EXPECT_STREQ(replaced->GetAddress(), c.expected);
    }

    node->SetPort(65535);
    EXPECT_EQ(node->GetPort(), 65535);
    auto attachment = MakeRef<TestNode>(QnaTransport::Tcp);
    node->SetAttachment(attachment.Get());
    EXPECT_EQ(node->GetAttachment(), attachment.Get());
    node->SetAttachment(nullptr);
    EXPECT_EQ(node->GetAttachment(), nullptr);
    EXPECT_EQ(node->GetAttachment("any"), nullptr); // the object model's named attachments stay neutral
}

TEST(IQnaNoderImplTest, PeersLiveInTheTableUntilTheyLeave)
{
    auto node = MakeRef<TestNode>(QnaTransport::Udp);
    IQnaNoderImpl* first = node->Meet("10.0.0.1", 4000);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(node->Meet("10.0.0.1", 4000), first); // known: the same peer
    EXPECT_NE(node->Meet("10.0.0.1", 4001), first);
    EXPECT_EQ(node->GetPeerCount(), 2);

    RefPtr<IQnaNoderImpl> kept = first; // a caller that keeps a peer adds a reference
    node->Leave("10.0.0.1", 4000);
    EXPECT_FALSE(kept->IsAlive());
    EXPECT_EQ(node->GetPeerCount(), 1);
    node->Leave("10.0.0.9", 1); // unknown: nothing

    IQnaNoderImpl* second = node->Meet("10.0.0.1", 4001);
    // Without this reference, the check after RemovePeer could read a peer already freed.
    RefPtr<IQnaNoderImpl> keptSecond = second;
    node->RemovePeer(second);
    EXPECT_FALSE(keptSecond->IsAlive());
    EXPECT_EQ(node->GetPeerCount(), 0);
    node->RemovePeer(nullptr);
}

// Any source address can claim to be a new peer; the table stays bounded.
TEST(IQnaNoderImplTest, PeerTableIsBounded)
{
    auto node = MakeRef<TestNode>(QnaTransport::Udp);
    int stored = 0;
    // Each port must give a new key. The upper end therefore has to stay within 65535, or the cast
    // would wrap to ports already met and count known peers as stored.
    for (int port = 1; port <= kQnaMaxPeers + 500; ++port)
        stored += node->Meet("10.0.0.1", static_cast<uint16_t>(port)) != nullptr ? 1 : 0;
    EXPECT_EQ(stored, kQnaMaxPeers);
    EXPECT_EQ(node->GetPeerCount(), kQnaMaxPeers);
    EXPECT_NE(node->Meet("10.0.0.1", 1), nullptr); // known peers are still found
    // One departure frees one place, which a different address can take.
    node->Leave("10.0.0.1", 1);
    EXPECT_NE(node->Meet("10.0.0.2", 1), nullptr); // room again
}

} // namespace
