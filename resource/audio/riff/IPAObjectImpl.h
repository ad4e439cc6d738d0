#pragma once

#include "resource/audio/riff/IPAObject.h"

// The leaf every chunk object starts from: it keeps the header fields and its container,
// takes no content (complete at once) and finishes by handing its size to the container.
class IPAObjectImpl : public IPAObject
{
public:
    IPAObjectImpl() = default;
    IPAObjectImpl(const IPAObjectImpl&) = delete;
    IPAObjectImpl& operator=(const IPAObjectImpl&) = delete;

    uint32_t GetId() const override { return m_id; }
    void SetId(uint32_t id) override { m_id = id; }
    uint32_t GetSize() const override { return m_size; }
    void SetSize(uint32_t size) override { m_size = size; }
    uint32_t GetHeaderSize() const override { return m_headerSize; }
    void SetHeaderSize(uint32_t size) override { m_headerSize = size; }
    void AddChild(IPAObject* child) override { child->Release(); }
    bool Consume(const uint8_t* bytes, uint32_t length, PAObjectCursor& cursor) override;
    void OnBegin() override {}
    void Finish(IPAObject*& current) override;
    void Release() override { delete this; }
    void OnChildDone(uint64_t) override {}
    void SetContainer(IPAObject* container) override { m_container = container; }

protected:
    IPAObject* GetContainer() const { return m_container; }

private:
    IPAObject* m_container = nullptr; // borrowed: the container owns this object
    uint32_t m_id = 0;
    uint32_t m_size = 0;
    uint32_t m_headerSize = 0;
};
