#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "BD/IBDPropBag.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/RefPtr.h"
#include "common/support/RefVectorIterator.h"
#include "common/support/TreeProperty.h"

// A node of a test object tree. It saves the properties a test gives it, in that order,
// iterates the children a test gives it, and records every property, method call and
// child it receives when read, so that a test can compare what a reader did with a table.
class TestTreeNode final : public CLQObjectImpl<IQXVObject>
{
public:
    using Property = TreeProperty;

    // Made with one reference, the creator's.
    static RefPtr<TestTreeNode> Make(std::string identifier, int type = 0)
    {
        return RefPtr<TestTreeNode>::Adopt(new TestTreeNode(std::move(identifier), type));
    }

    void AddRef() override { ++m_count; }
    int Release() override
    {
        const int remaining = --m_count;
        if (remaining == 0)
            delete this;
        return remaining;
    }
    int GetCount() const { return m_count; }

    const char* GetObjectId(char* buffer, uint32_t bufferSize, uint32_t) override
    {
        if (onGetObjectId)
            onGetObjectId();
        std::snprintf(buffer, bufferSize, "%s", identifier.c_str());
        return buffer;
    }
    bool IsTypeOf(int type) override { return type != 0 && type == m_type; }
    void SaveProperties(IBDPropBag* bag) override
    {
        if (onSaveProperties)
            onSaveProperties();
        SaveTreeProperties(saved, bag);
    }
    IQXVObjectIterator* CreateChildIterator() override
    {
        if (onCreateChildIterator)
            onCreateChildIterator();
        return children.empty() ? nullptr : new RefVectorIterator(children);
    }
    void SetPropertyText(const char* name, const char* text) override
    {
        log.push_back(std::string(name) + "=" + (text != nullptr ? text : "(null)"));
    }
    int SetProperty(const char* name, IQXVObject* value, uintptr_t word1, uintptr_t word2) override
    {
        char id[256] = {};
        log.push_back(std::string(name) + "=object " + value->GetObjectId(id, sizeof id, 0) + " " +
                      std::to_string(word1) + " " + std::to_string(word2));
        objects.emplace_back(value);
        return kCallDone;
    }
    int Call(const char* name, IBDValueList* arguments, IBDValue* result, IQXVObject* extra,
             uintptr_t word) override
    {
        char id[256] = {};
        log.push_back(std::string(name) + "(" + (arguments != nullptr ? "args" : "null") + ", " +
                      (result != nullptr ? "result" : "null") + ", " +
                      (extra != nullptr ? extra->GetObjectId(id, sizeof id, 0) : "null") + ", " +
                      std::to_string(word) + ")");
        if (std::string(name) == "AddChild" && extra != nullptr)
            children.emplace_back(extra);
        return kCallDone;
    }

    void AddText(std::string name, std::string text)
    {
        saved.push_back({std::move(name), std::move(text), {}});
    }
    void AddObject(std::string name, IQXVObject* object)
    {
        saved.push_back({std::move(name), "", RefPtr(object)});
    }
    void AddChild(IQXVObject* child) { children.emplace_back(child); }

    std::string identifier;
    std::vector<Property> saved;              // what SaveProperties gives
    std::vector<RefPtr<IQXVObject>> children; // what the child iterator walks
    std::vector<std::string> log;             // what was set and called when read
    std::vector<RefPtr<IQXVObject>> objects;  // object properties set when read
    std::function<void()> onSaveProperties;
    std::function<void()> onGetObjectId;
    std::function<void()> onCreateChildIterator;

private:
    TestTreeNode(std::string id, int type) : identifier(std::move(id)), m_type(type) {}
    ~TestTreeNode() = default;

    int m_count = 1;
    int m_type;
};
