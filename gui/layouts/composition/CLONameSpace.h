#pragma once

#include <cstdint>
#include <string>

#include "gui/widgets/core/CLQWidgetIncarnate.h"
#include "gui/widgets/names/CWidgetNameTable.h"

// A scope for ids and names: the widgets inside register here instead of in the window,
// and searches by id, name or path start here. Answers the kind test for kind 7.
class CLONameSpace : public CLQWidgetIncarnate
{
public:
    explicit CLONameSpace(uint32_t initialCount);

    bool IsTypeOf(int type) override;

    // IGPWidget2
    // The own table for every mode; the tree above is not asked.
    CWidgetNameTable* GetNameSpace(uint8_t) override { return &m_names; }
    // The widget and its subtree join or leave the own table; not passed up.
    void OnChildAttached(IGPWidgetImpl* newcomer) override;
    void OnChildDetached(IGPWidgetImpl* widget) override;
    // Request 13 gets the name space's id and name, each followed by "/", appended to the
    // record's id path and name path, then goes on up.
    void BubbleRequest(uint8_t code, CWidgetRequest* request) override;

    // IGPWidgetImpl
    // The name space is on the arrange context's widget path during the inner pass.
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override;
    void DoVertArrange(ArrangeContext* context, ArrangeContext* parent) override;
    // Only the own table reaches the widgets inside; a table above stops at the name space.
    void RegisterChildNames(CWidgetNameTable* table, uint8_t mode, bool remove) override;
    // See note [name-space search] in CLONameSpace.cpp.
    IGPWidgetImpl* FindChild(uint32_t id, const char* name, const char* path, uint32_t flags) override;

    // 0 ids, 1 names, 2 both.
    uint8_t GetLookupMode() const { return m_lookupMode; }
    void SetLookupMode(uint8_t mode) { m_lookupMode = mode; }

protected:
    ~CLONameSpace() override;

private:
    uint8_t m_lookupMode = kNamesIds;
    CWidgetNameTable m_names;
    // The location record's extended paths point here until the next request 13.
    std::string m_locationPaths[2];
};
