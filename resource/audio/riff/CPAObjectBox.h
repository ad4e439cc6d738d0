#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "resource/audio/riff/CPAObject.h"

// A container chunk: it owns the chunks that follow it as children and goes on being the
// reader's current object until the bytes it has accounted for equal its size. With a
// buffer it first takes its own content as CPAObject does; without one that is complete at
// once.
class CPAObjectBox : public CPAObject
{
public:
    explicit CPAObjectBox(uint32_t capacity = 0) : CPAObject(capacity) {}

    void AddChild(IPAObject* child) override;
    bool Consume(const uint8_t* bytes, uint32_t length, PAObjectCursor& cursor) override;
    void Finish(IPAObject*& current) override;
    IPAObject* NewInstance() const override;
    void OnChildDone(uint64_t size) override { m_accounted += size; }

    size_t GetChildCount() const { return m_children.size(); }
    uint64_t GetAccounted() const { return m_accounted; }

private:
    std::vector<std::unique_ptr<IPAObject, PAObjectRelease>> m_children;
    uint64_t m_accounted = 0;
};
