#pragma once

#include <cstdint>
#include <vector>

#include "GP/IGPGraphObject.h"
#include "common/object/RefPtr.h"
#include "common/patterns/IPATCommandImpl.h"

class IGPGraphSelection;

// The base of the graph editor's commands: the layer they work in (counted, or null).
// Commands start with no reference; the history takes the first.
class CGraphCommand : public IPATCommandImpl
{
public:
    // The subclass gives it its meaning; the base ignores the object.
    virtual void AddObject(IGPGraphObject*) {}

protected:
    explicit CGraphCommand(IGPGraphObject* layer) : m_layer(layer) {}
    ~CGraphCommand() override = default;

    IGPGraphObject* GetLayer() const { return m_layer.Get(); }
    // The layer's selection; null without a layer.
    IGPGraphSelection* GetLayerSelection() const;

private:
    RefPtr<IGPGraphObject> m_layer;
};

// Every selected object of the layer that is not marked deleted, in selection order.
std::vector<RefPtr<IGPGraphObject>> CollectGraphSelection(IGPGraphObject* layer);

// A command over a list of objects, each done and undone in list order.
class CGraphCommandObjs : public CGraphCommand
{
public:
    void Do() override;
    void Undo() override;
    bool IsEmpty() override { return m_objects.empty(); }
    // Appends the object (null is ignored).
    void AddObject(IGPGraphObject* object) override;

protected:
    // With a layer and collect, the layer's selection is taken.
    CGraphCommandObjs(IGPGraphObject* layer, bool collect);
    ~CGraphCommandObjs() override = default;

    virtual void DoOne(IGPGraphObject*) {}
    virtual void UndoOne(IGPGraphObject*) {}

    const std::vector<RefPtr<IGPGraphObject>>& GetObjects() const { return m_objects; }

private:
    std::vector<RefPtr<IGPGraphObject>> m_objects;
};

// A command over one object; never empty.
class CGraphCommandObject : public CGraphCommand
{
public:
    // Replaces the object.
    void AddObject(IGPGraphObject* object) override { m_object = RefPtr<IGPGraphObject>(object); }

protected:
    CGraphCommandObject(IGPGraphObject* layer, IGPGraphObject* object)
        : CGraphCommand(layer), m_object(object)
    {
    }
    ~CGraphCommandObject() override = default;

    IGPGraphObject* GetTarget() const { return m_object.Get(); }

private:
    RefPtr<IGPGraphObject> m_object;
};

// A command over entries of an object and two values, each done and undone in entry order.
class CGraphCommandObjParams : public CGraphCommand
{
public:
    void Do() override;
    void Undo() override;
    bool IsEmpty() override { return m_entries.empty(); }

    struct Entry
    {
        RefPtr<IGPGraphObject> object;
        int32_t a;
        int32_t b;
    };
    const std::vector<Entry>& GetEntries() const { return m_entries; }

protected:
    explicit CGraphCommandObjParams(IGPGraphObject* layer) : CGraphCommand(layer) {}
    ~CGraphCommandObjParams() override = default;

    virtual void DoOne(IGPGraphObject* object, int32_t a, int32_t b) = 0;
    virtual void UndoOne(IGPGraphObject* object, int32_t a, int32_t b) = 0;

    void AddEntry(IGPGraphObject* object, int32_t a, int32_t b);
    std::vector<Entry>& Entries() { return m_entries; }

private:
    std::vector<Entry> m_entries;
};
