#pragma once

#include <cstdint>

#include "QNA/QnaTypes.h"

class IQnaNoder;

// A socket endpoint kind, TCP or UDP, that opens, connects and drives nodes made by the
// same net system (other nodes are refused). Bytes go out unchanged and come back in
// blocks of at most kQnaReceiveBlock bytes. Owned by whoever made it with
// IQnaNetSystem::CreateSurface; a surface and its nodes are driven from one thread.
class IQnaSurface
{
public:
    // A new socket for the local node (borrowed), bound to any local address at its port;
    // TCP listens. The node takes the surface's transport. False when the socket cannot
    // be made, bound or set listening; the node then has no socket.
    virtual bool Open(IQnaNoder* local) = 0;
    // TCP: the next connection on the listening node (borrowed), as a peer in its table,
    // borrowed (no reference added). Null for UDP, on failure or with the table full.
    virtual IQnaNoder* Accept(IQnaNoder* listener) = 0;
    // A new socket for node (borrowed). TCP connects it to the node's address and port;
    // UDP binds it to localAddress (any address when "" or null) and localPort. Answers
    // 2 on success, 0 on failure (the node then has no socket).
    virtual int Connect(IQnaNoder* node, const char* localAddress, uint16_t localPort) = 0;
    // Hands length bytes (borrowed) to the system: TCP on the node's connection, UDP as one
    // datagram to its address and port. True when all of them went; a length of 0 or less
    // answers true.
    virtual bool Send(IQnaNoder* node, const void* data, int length) = 0;
    // Waits about a second for one block. *buffer gets a new block (free it with
    // FreeBuffer) when *length is 1 or more, else null. TCP: true with length 0 when the
    // peer closed; false on a time-out or an error. UDP: true with the data and *sender
    // (when given) the sending peer, borrowed from the node's table; false on a time-out,
    // an error, a full peer table, or a leave datagram (length -1, the peer dropped).
    virtual bool Receive(IQnaNoder* node, uint8_t** buffer, int* length, IQnaNoder** sender) = 0;
    // Ends the node's connection: TCP shuts it down; UDP with Tell first sends the leave
    // datagram to the node's address. A peer that shares its node's UDP socket only lets
    // go of it.
    virtual void Close(IQnaNoder* node, QnaLeave leave) = 0;
    virtual void FreeBuffer(void* buffer) = 0;
    // Deletes the surface.
    virtual void Release() = 0;

    virtual ~IQnaSurface() = default;
};
