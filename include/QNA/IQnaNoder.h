#pragma once

#include <cstdint>

#include "QNA/QnaTypes.h"
#include "QXV/IQXVObject.h"

// A network node: a local endpoint that an IQnaSurface opened or connected, or a remote
// peer it met. Counted (IQnaNetSystem::CreateNoder hands out one reference). A local node
// keeps its peers in a table, each with the table's one reference: a caller that keeps a
// peer beyond RemovePeer, a leave datagram or the node's end adds a reference. Texts are
// UTF-8, borrowed for the call and copied; texts handed back belong to the node and stay
// valid until they change. Used on one thread at a time.
class IQnaNoder : public IQXVObject
{
public:
    using IQXVObject::GetAttachment;
    using IQXVObject::SetAttachment;

    // The host name or dotted quad the owner set; "" when unset.
    virtual const char* GetAddress() = 0;
    // Sets the address and forgets the resolved one.
    virtual void SetAddress(const char* address) = 0;
    // For a UDP node whose address is "127.0.0.1": SetAddress(address) when it is not empty.
    virtual void ReplaceLoopback(const char* address) = 0;
    // Host byte order.
    virtual uint16_t GetPort() = 0;
    virtual void SetPort(uint16_t port) = 0;
    // The owner's object, borrowed; null when none.
    virtual IQXVObject* GetAttachment() = 0;
    // Keeps a reference of its own; null lets go of the old one.
    virtual void SetAttachment(IQXVObject* object) = 0;
    // Turns the address into a dotted quad (a dotted quad is taken as it is); true when
    // the node has one. Only a local node asks the system's resolver.
    virtual bool Resolve() = 0;
    virtual bool IsStream() = 0;
    // False once the peer left (a leave datagram or RemovePeer).
    virtual bool IsAlive() = 0;
    virtual bool IsTcp() = 0;
    // The dotted quad, "" when not resolved; with Now it resolves first.
    virtual const char* GetResolvedAddress(QnaResolve resolve) = 0;
    // Marks the peer (borrowed) gone and drops it from this node's peer table, releasing
    // the table's reference.
    virtual void RemovePeer(IQnaNoder* peer) = 0;

protected:
    virtual ~IQnaNoder() = default;
};
