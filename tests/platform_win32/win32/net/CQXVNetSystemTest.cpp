#include "platform_win32/win32/net/CQXVNetSystem.h"

#include <windows.h>
#include <winsock2.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDStringArray.h"
#include "QNA/IQnaNoder.h"
#include "QNA/IQnaSurface.h"
#include "common/object/RefPtr.h"
#include "platform_win32/win32/net/CQXVNetNoder.h"
#include "platform_win32/win32/support/LoopbackPort.h"

namespace {

// Gives the surface back through Release instead of delete, also when a failed ASSERT leaves the
// test early.
struct SurfaceDeleter
{
    void operator()(IQnaSurface* surface) const { surface->Release(); }
};
using Surface = std::unique_ptr<IQnaSurface, SurfaceDeleter>;

class CQXVNetSystemTest : public ::testing::Test
{
protected:
    RefPtr<CQXVNetNoder> Node(QnaTransport transport, uint16_t port, const char* address = nullptr)
    {
        auto node = RefPtr<CQXVNetNoder>::Adopt(static_cast<CQXVNetNoder*>(net.CreateNoder(transport)));
        node->SetPort(port);
        // A null address leaves the node's address unset, as the listening nodes need; an empty
        // text is still passed on, which the failed connect test uses.
        if (address != nullptr)
            node->SetAddress(address);
        return node;
    }
    Surface MakeSurface(QnaTransport transport) { return Surface(net.CreateSurface(transport)); }

    // One block received from node; "" with *answer false when none came.
    std::string ReceiveText(IQnaSurface* surface, IQnaNoder* node, bool* answer, int* length = nullptr,
                            IQnaNoder** sender = nullptr)
    {
        // Junk start values: Receive must write both outputs even when it fails, because the
        // buffer is read and freed below. An untouched output would show up instead of passing for
        // an empty block.
        uint8_t* buffer = reinterpret_cast<uint8_t*>(1);
        int received = 12345;
        *answer = surface->Receive(node, &buffer, &received, sender);
        if (length != nullptr)
            *length = received;
        // A length of 0 or -1 gives "" here, so a test that must tell the end of a stream from an
        // error has to look at *length.
        std::string text =
            buffer != nullptr && received > 0 ? std::string(reinterpret_cast<char*>(buffer), received) : "";
        surface->FreeBuffer(buffer);
        return text;
    }

    // Made anew for each test, and outlives the surfaces and nodes, which are locals of the test
    // bodies.
    CQXVNetSystem net;
};

TEST_F(CQXVNetSystemTest, RecognisesIPv4Texts)
{
    // Fewer than four parts are accepted, and so is an empty part between two dots.
    for (const char* text : {"10.0.0.1", "10", "1.2", "1..2"})
        EXPECT_TRUE(net.IsIPv4Text(text)) << text;
    // Refused are a fifth part, a part above 255, a part of four digits, a dot at the end and the
    // empty text.
    for (const char* text : {"1.2.3.4.5", "256.1.1.1", "1234.1.1.1", "1.", ""})
        EXPECT_FALSE(net.IsIPv4Text(text)) << text;
}

TEST_F(CQXVNetSystemTest, AddressTextsAndLocalAddresses)
{
    char buffer[16];
    // With no zero byte in the buffer beforehand, the text comparisons hold only if the terminator
    // is written too.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(net.AddressToText(0x7F000001, buffer, QnaByteOrder::Host), buffer);
    EXPECT_STREQ(buffer, "127.0.0.1");
    EXPECT_STREQ(net.AddressToText(htonl(0xC0A80102), buffer, QnaByteOrder::Network), "192.168.1.2");
    EXPECT_STREQ(net.AddressToText(0xFFFFFFFF, buffer, QnaByteOrder::Host), "255.255.255.255");

    IBDStringArray* addresses = nullptr;
    // The answer is the number of addresses; the array then belongs to the caller, who releases
    // it.
    ASSERT_EQ(net.GetLocalAddresses(&addresses), 1);
    ASSERT_NE(addresses, nullptr);
    EXPECT_EQ(addresses->GetCount(), 1);
    EXPECT_STREQ(addresses->GetAt(0), "127.0.0.1");
    addresses->Release();
    EXPECT_EQ(net.GetLocalAddresses(nullptr), 0);
}

TEST_F(CQXVNetSystemTest, ResolvesLocalhostAndPrintsEachAddress)
{
    char address[kQnaAddressTextSize];
    std::memset(address, 'x', sizeof address);
    testing::internal::CaptureStdout();
    bool resolved = net.ResolveHost("localhost", address);
    // The capture ends before the first ASSERT, as a test that returned earlier would leave stdout
    // captured for the tests after it.
    std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(resolved);
    EXPECT_STREQ(address, "127.0.0.1");
    EXPECT_EQ(printed, "ip=127.0.0.1\r\n");
    EXPECT_FALSE(net.ResolveHost("", address));
    EXPECT_FALSE(net.ResolveHost(nullptr, address));

    // A node resolves a name through the same resolver, and a dotted quad as it is.
    testing::internal::CaptureStdout();
    auto node = Node(QnaTransport::Udp, 1, "localhost");
    EXPECT_STREQ(node->GetResolvedAddress(QnaResolve::Now), "127.0.0.1");
    testing::internal::GetCapturedStdout();
    auto quad = Node(QnaTransport::Udp, 1, "10.1.2.3");
    EXPECT_TRUE(quad->Resolve());
    EXPECT_STREQ(quad->GetResolvedAddress(QnaResolve::Cached), "10.1.2.3");
}

TEST_F(CQXVNetSystemTest, TcpCarriesBytesInBlocks)
{
    Surface surface = MakeSurface(QnaTransport::Tcp);
    uint16_t port = FreeLoopbackPort(SOCK_STREAM);
    auto listener = Node(QnaTransport::Udp, port); // Open gives it the surface's transport
    ASSERT_TRUE(surface->Open(listener.Get()));
    EXPECT_TRUE(listener->IsTcp());
    auto client = Node(QnaTransport::Tcp, port, "127.0.0.1");
    // A connect that worked answers 2, and one that failed answers 0. It can finish before Accept
    // is called because the system completes the handshake for a listening socket, so one thread
    // is enough.
    ASSERT_EQ(surface->Connect(client.Get(), "", 0), 2);
    IQnaNoder* peer = surface->Accept(listener.Get());
    ASSERT_NE(peer, nullptr);
    EXPECT_TRUE(peer->IsTcp());
    EXPECT_TRUE(peer->IsAlive());
    EXPECT_STREQ(peer->GetResolvedAddress(QnaResolve::Cached), "127.0.0.1");
    EXPECT_EQ(listener->GetPeerCount(), 1);
    EXPECT_TRUE(surface->Send(client.Get(), nullptr, 0));

    std::string sent(20 * 1024, '\0');
    // The added i / 256 shifts the pattern by one for each 256 bytes: byte 0 is 0, byte 256 is
    // 1793, cut to 1. A lost or swapped block therefore changes the text.
    for (size_t i = 0; i < sent.size(); ++i)
        sent[i] = static_cast<char>(i * 7 + i / 256);
    bool sendAnswer = false;
    // Send may block until the other side has read enough, so sending all 20 KB on the reading
    // thread could hang.
    std::thread sender(
        [&] { sendAnswer = surface->Send(client.Get(), sent.data(), static_cast<int>(sent.size())); });
    std::string received;
    int largest = 0;
    // TCP keeps no message borders, so a receive may bring any part of the bytes; the limit of 50
    // tries ends the loop if some never arrive.
    for (int tries = 0; received.size() < sent.size() && tries < 50; ++tries) {
        bool answer = false;
        int length = 0;
        received += ReceiveText(surface.get(), peer, &answer, &length);
        EXPECT_TRUE(answer);
        largest = std::max(largest, length);
    }
    // sendAnswer is written by the other thread and may be read only after the join.
    sender.join();
    EXPECT_TRUE(sendAnswer);
    // Compared inside EXPECT_TRUE so that a failure doesn't print 20 KB of raw bytes twice.
    EXPECT_TRUE(received == sent);
    EXPECT_LE(largest, kQnaReceiveBlock);

    surface->Close(client.Get(), QnaLeave::Tell);
    EXPECT_EQ(client->GetSocket(), 0u);
    bool answer = false;
    int length = 99;
    EXPECT_EQ(ReceiveText(surface.get(), peer, &answer, &length), ""); // nothing extra: the end
    // True with length 0 means the peer closed in order; an error gives false with -1, and a quiet
    // socket false with 0.
    EXPECT_TRUE(answer);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(surface->Accept(Node(QnaTransport::Tcp, 0).Get()), nullptr); // no socket
}

// Receive errors: recv on a listening socket with a connection pending, and a datagram
// longer than a block.
TEST_F(CQXVNetSystemTest, ReceiveErrorsAnswerFalse)
{
    Surface tcp = MakeSurface(QnaTransport::Tcp);
    uint16_t port = FreeLoopbackPort(SOCK_STREAM);
    auto listener = Node(QnaTransport::Tcp, port);
    ASSERT_TRUE(tcp->Open(listener.Get()));
    auto client = Node(QnaTransport::Tcp, port, "127.0.0.1");
    ASSERT_EQ(tcp->Connect(client.Get(), "", 0), 2);
    bool answer = true;
    int length = 0;
    // The pending connection makes the listening socket readable, so a wait for data ends at once;
    // recv then fails because this socket is not itself connected.
    ReceiveText(tcp.get(), listener.Get(), &answer, &length);
    EXPECT_FALSE(answer);
    EXPECT_EQ(length, -1);

    Surface udp = MakeSurface(QnaTransport::Udp);
    uint16_t udpPort = FreeLoopbackPort(SOCK_DGRAM);
    auto server = Node(QnaTransport::Udp, udpPort);
    ASSERT_TRUE(udp->Open(server.Get()));
    auto sender = Node(QnaTransport::Udp, udpPort, "127.0.0.1");
    ASSERT_EQ(udp->Connect(sender.Get(), "", 0), 2);
    // Winsock reports a datagram larger than the buffer as an error instead of quietly cutting it,
    // so the block must not arrive as a shortened text.
    std::string oversized(kQnaReceiveBlock + 100, 'o');
    ASSERT_TRUE(udp->Send(sender.Get(), oversized.data(), static_cast<int>(oversized.size())));
    answer = true;
    ReceiveText(udp.get(), server.Get(), &answer, &length);
    EXPECT_FALSE(answer);
    EXPECT_EQ(length, -1);
}

TEST_F(CQXVNetSystemTest, UdpDatagramsPeersAndTheLeaveByte)
{
    Surface surface = MakeSurface(QnaTransport::Udp);
    uint16_t port = FreeLoopbackPort(SOCK_DGRAM);
    // Made as TCP on purpose: Open must turn it into a UDP node.
    auto server = Node(QnaTransport::Tcp, port);
    ASSERT_TRUE(surface->Open(server.Get()));
    EXPECT_FALSE(server->IsTcp());
    auto client = Node(QnaTransport::Udp, port, "127.0.0.1");
    ASSERT_EQ(surface->Connect(client.Get(), "", 0), 2);

    ASSERT_TRUE(surface->Send(client.Get(), "hello", 5));
    bool answer = false;
    IQnaNoder* sender = nullptr;
    EXPECT_EQ(ReceiveText(surface.get(), server.Get(), &answer, nullptr, &sender), "hello");
    EXPECT_TRUE(answer);
    ASSERT_NE(sender, nullptr);
    RefPtr<IQnaNoder> kept = sender; // kept beyond the leave datagram
    EXPECT_STREQ(sender->GetResolvedAddress(QnaResolve::Cached), "127.0.0.1");
    EXPECT_TRUE(sender->IsAlive());

    // The peer answers through the server's socket.
    ASSERT_TRUE(surface->Send(sender, "reply", 5));
    EXPECT_EQ(ReceiveText(surface.get(), client.Get(), &answer), "reply");
    EXPECT_TRUE(answer);

    auto other = Node(QnaTransport::Udp, port, "127.0.0.1");
    ASSERT_EQ(surface->Connect(other.Get(), "127.0.0.1", 0), 2);
    // Only a datagram of exactly one 0x08 byte means leaving; two of them are plain data and add
    // their sender as the second peer.
    const char twoLeaveBytes[2] = {0x08, 0x08};
    ASSERT_TRUE(surface->Send(other.Get(), twoLeaveBytes, 2));
    int length = 0;
    EXPECT_EQ(ReceiveText(surface.get(), server.Get(), &answer, &length), std::string(twoLeaveBytes, 2));
    EXPECT_TRUE(answer);
    EXPECT_EQ(server->GetPeerCount(), 2);

    surface->Close(client.Get(), QnaLeave::Tell); // the one byte 0x08
    // Receive is called directly because ReceiveText would hide whether the buffer came back null.
    uint8_t* buffer = reinterpret_cast<uint8_t*>(1);
    length = 0;
    EXPECT_FALSE(surface->Receive(server.Get(), &buffer, &length, &sender));
    EXPECT_EQ(length, -1);
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(sender, nullptr);
    // The server has dropped the peer from its table, but the reference in kept lets the test
    // still ask the node.
    EXPECT_FALSE(kept->IsAlive());
    EXPECT_EQ(server->GetPeerCount(), 1);

    // Closing a peer that shares the server's socket leaves the server's socket open.
    surface->Close(other.Get(), QnaLeave::Silent);
    RefPtr<CQXVNetNoder> shared = static_cast<CQXVNetNoder*>(kept.Get());
    surface->Close(shared.Get(), QnaLeave::Silent);
    EXPECT_NE(server->GetSocket(), 0u);
}

TEST_F(CQXVNetSystemTest, QuietReceiveTimesOutAfterASecond)
{
    Surface surface = MakeSurface(QnaTransport::Udp);
    auto server = Node(QnaTransport::Udp, FreeLoopbackPort(SOCK_DGRAM));
    ASSERT_TRUE(surface->Open(server.Get()));
    DWORD start = ::GetTickCount();
    bool answer = true;
    int length = 7;
    EXPECT_EQ(ReceiveText(surface.get(), server.Get(), &answer, &length), "");
    // The unsigned difference stays right when the tick count wraps. The count moves in coarse
    // steps of 10 to 16 ms, so the bound lies below a full second.
    DWORD waited = ::GetTickCount() - start;
    EXPECT_FALSE(answer);
    EXPECT_EQ(length, 0);
    // It waited its second (a lower bound), then came back empty-handed; how soon after the
    // second it came back is no matter for a test on a busy machine.
    EXPECT_GE(waited, 900u);
    // Never opened, so it has no socket, and Receive must answer false even with null buffer and
    // sender pointers.
    auto closed = Node(QnaTransport::Udp, 0);
    EXPECT_FALSE(surface->Receive(closed.Get(), nullptr, &length, nullptr));
}

// Datagrams from many source ports: the peer table holds at most kQnaMaxPeers peers,
// and further unknown senders are dropped.
TEST_F(CQXVNetSystemTest, PeerTableStaysBoundedUnderManySenders)
{
    Surface surface = MakeSurface(QnaTransport::Udp);
    uint16_t port = FreeLoopbackPort(SOCK_DGRAM);
    auto server = Node(QnaTransport::Udp, port);
    ASSERT_TRUE(surface->Open(server.Get()));
    constexpr int kSenders = 1250;
    constexpr int kEach = 8;
    // Ports are collected because the system may give a later client a port used before; such a
    // client counts as a known peer.
    std::set<uint16_t> sourcePorts;
    int accepted = 0;
    int dropped = 0;
    for (int s = 0; s < kSenders; ++s) {
        auto client = Node(QnaTransport::Udp, port, "127.0.0.1");
        ASSERT_EQ(surface->Connect(client.Get(), "", 0), 2);
        for (int d = 0; d < kEach; ++d) {
            ASSERT_TRUE(surface->Send(client.Get(), "x", 1));
            bool answer = false;
            IQnaNoder* sender = nullptr;
            // Reading after each single send keeps the server's socket buffer from filling up,
            // which would lose datagrams before the peer table sees them.
            std::string text = ReceiveText(surface.get(), server.Get(), &answer, nullptr, &sender);
            (answer ? accepted : dropped) += 1;
            if (sender != nullptr)
                sourcePorts.insert(sender->GetPort());
        }
    }
    EXPECT_EQ(accepted + dropped, kSenders * kEach);
    EXPECT_EQ(server->GetPeerCount(), kQnaMaxPeers);
    // Were old peers pushed out to make room for new ones, more ports than the table has places
    // would have been seen.
    EXPECT_EQ(static_cast<int>(sourcePorts.size()), kQnaMaxPeers);
    EXPECT_GT(dropped, 0);
}

TEST_F(CQXVNetSystemTest, FailedOpenAndConnectKeepNoSocket)
{
    Surface tcp = MakeSurface(QnaTransport::Tcp);
    uint16_t port = FreeLoopbackPort(SOCK_STREAM);
    auto first = Node(QnaTransport::Tcp, port);
    ASSERT_TRUE(tcp->Open(first.Get()));
    auto second = Node(QnaTransport::Tcp, port); // the port is taken
    EXPECT_FALSE(tcp->Open(second.Get()));
    EXPECT_EQ(second->GetSocket(), 0u);

    // Nothing listens on this port, so the connection is refused.
    auto nobody = Node(QnaTransport::Tcp, FreeLoopbackPort(SOCK_STREAM), "127.0.0.1");
    EXPECT_EQ(tcp->Connect(nobody.Get(), "", 0), 0);
    EXPECT_EQ(nobody->GetSocket(), 0u);
    // The port does have a listener, so the empty address alone makes this connect fail.
    auto unnamed = Node(QnaTransport::Tcp, port, "");
    EXPECT_EQ(tcp->Connect(unnamed.Get(), "", 0), 0);

    Surface udp = MakeSurface(QnaTransport::Udp);
    // A UDP connect needs no listener; what fails here is the local address, whose first part is
    // above 255.
    auto badLocal = Node(QnaTransport::Udp, port, "127.0.0.1");
    EXPECT_EQ(udp->Connect(badLocal.Get(), "999.1.1.1", 0), 0);
    EXPECT_EQ(badLocal->GetSocket(), 0u);
    EXPECT_EQ(udp->Accept(first.Get()), nullptr); // UDP surfaces accept nothing
    EXPECT_FALSE(udp->Send(badLocal.Get(), "x", 1));
}

// A TCP peer accepted again under a known key takes the new socket and closes the old.
TEST_F(CQXVNetSystemTest, KnownTcpPeerTakesTheNewSocket)
{
    // Needs no socket of its own, since only its peer table is used.
    auto listener = Node(QnaTransport::Tcp, 0);
    SOCKET first = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    SOCKET second = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    CQXVNetNoder* peer = listener->FindOrAddPeer(QnaTransport::Tcp, first, 0x7F000001, 5000);
    ASSERT_NE(peer, nullptr);
    // Same address and port, so the peer found is the one made above, now with the second socket.
    EXPECT_EQ(listener->FindOrAddPeer(QnaTransport::Tcp, second, 0x7F000001, 5000), peer);
    EXPECT_EQ(peer->GetSocket(), second);
    int type = 0;
    int size = sizeof type;
    // Asking for the type works on an open socket even when it is unconnected, so an error shows
    // that the first one was closed.
    EXPECT_EQ(::getsockopt(first, SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&type), &size), SOCKET_ERROR);
    EXPECT_EQ(listener->GetPeerCount(), 1);
}

} // namespace
