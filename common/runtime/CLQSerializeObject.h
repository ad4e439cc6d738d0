#pragma once

#include <cstdint>

#include "common/runtime/IBDSerializerImpl.h"

class CLQBDPropBag;
class CLQSerialNesting;

// Writes an object, its properties and its children recursively as an object tree, and
// reads such a tree back; see note [object tree] in the .cpp for the format. What a node's
// identifier makes, which object stands for a child, and how a child joins its parent are
// the derived class's choices (CreateObject, MapChild, AddChildHook).
//
// Trees are at most kMaxDepth nodes deep, counting nested property objects: deeper nodes
// are written as "could not be written" and skipped by the reader, so a hostile stream
// cannot exhaust the stack and anything written reads back. Reader and writer count the
// whole tree, whichever serializers take part in it (see CLQSerialNesting).
class CLQSerializeObject : public IBDSerializerImpl
{
public:
    static constexpr int kMaxDepth = 256;

    // Count 1, owned by the creator.
    CLQSerializeObject() = default;

    // The root of the tree, with one reference for the caller; null when the root's
    // identifier cannot be read or makes no object, or memory ran out for the properties of
    // a node of the tree. A short read ends the list being read and answers the tree built
    // so far. A node that makes no object is skipped whole. The serializers of nested nodes
    // are handed a CLQSerialNesting over the cluster.
    IQXVObject* Read(ICOByteStream* stream, IBDSerialCluster* cluster) override;
    void ReadInto(IQXVObject*, ICOByteStream*, IBDSerialCluster*, intptr_t, intptr_t, intptr_t, intptr_t,
                  intptr_t) override
    {
    } // not supported
    // False for a null object or stream, when the stream refused bytes of the tree, or
    // when memory ran out for the properties of a node of the tree. The serializers of
    // nested nodes are handed a CLQSerialNesting over the cluster.
    bool Write(IQXVObject* object, ICOByteStream* stream, IBDSerialCluster* cluster) override;

    // The object a node's identifier names, with one reference for the caller; null when
    // it names none.
    virtual IQXVObject* CreateObject(const char* identifier) = 0;
    // The object to write for a child the object's child iterator yields (borrowed); null
    // writes the child as "could not be written". The base writes the child itself.
    virtual IQXVObject* MapChild(IQXVObject* child) { return child; }
    // Attaches a child read from the stream (both borrowed; a parent that keeps the child
    // takes a reference); false lets the reader call the parent's "AddChild" by name. The
    // base answers false.
    virtual bool AddChildHook(IQXVObject*, IQXVObject*) { return false; }
    // Adds what the writer knows of the object to the properties its SaveProperties wrote
    // (both borrowed). The base adds nothing.
    virtual void AddProperties(IQXVObject*, CLQBDPropBag*) {}

protected:
    ~CLQSerializeObject() override = default;

private:
    // A node at the depth the nesting carries, one level below the node writing it; false
    // when the stream refused bytes.
    [[nodiscard]] bool WriteNode(IQXVObject* object, ICOByteStream* stream, CLQSerialNesting* nesting);
    // Writes the property records and the terminator; false when the stream refused bytes.
    [[nodiscard]] bool WriteProperties(IQXVObject* object, ICOByteStream* stream, CLQSerialNesting* nesting);
    // Writes the child records of the object's child iterator (null: none); false when the
    // stream refused bytes.
    [[nodiscard]] bool WriteChildren(IQXVObjectIterator* children, ICOByteStream* stream,
                                     CLQSerialNesting* nesting);
    // WriteTyped of a nested object, or 'n' when it cannot be written or lies too deep.
    [[nodiscard]] bool WriteNested(IQXVObject* object, ICOByteStream* stream, CLQSerialNesting* nesting,
                                   bool raw);
    // A node at the depth the nesting carries, one level below the node reading it.
    IQXVObject* ReadNode(ICOByteStream* stream, CLQSerialNesting* nesting);
    void ReadProperties(ICOByteStream* stream, IBDSerialCluster* cluster, CLQBDPropBag* properties);
    void ReadChildren(ICOByteStream* stream, IBDSerialCluster* cluster, IQXVObject* parent);
};
