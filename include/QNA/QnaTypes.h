#pragma once

#include <cstdint>

// Whether a surface or node speaks TCP (a byte stream) or UDP (datagrams).
enum class QnaTransport : uint8_t
{
    Udp = 0,
    Tcp = 1,
};

// Whether IQnaSurface::Close tells a UDP peer that this side leaves.
enum class QnaLeave : uint8_t
{
    Silent,
    Tell,
};

// The byte order of an IPv4 address handed to IQnaNetSystem::AddressToText.
enum class QnaByteOrder : uint8_t
{
    Network,
    Host,
};

// Whether IQnaNoder::GetResolvedAddress resolves an address not yet resolved.
enum class QnaResolve : uint8_t
{
    Cached,
    Now,
};

// Room for a host name's address text (IQnaNetSystem::ResolveHost) and for dotted quads.
constexpr uint32_t kQnaAddressTextSize = 256;
// Received blocks hold at most this many bytes.
constexpr int kQnaReceiveBlock = 8192;
// A UDP datagram of exactly this one byte tells that its sender left. It carries no proof
// of its sender: any host that can send to the port can end a peer this way, as peers
// of this protocol expect.
constexpr uint8_t kQnaLeaveByte = 0x08;
// A node keeps at most this many peers; datagrams and connections from further unknown
// senders are refused.
constexpr int kQnaMaxPeers = 1024;
