#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "common/support/RefVectorIterator.h"
#include "common/support/TreeProperty.h"

// A node of the trees that the object-tree fuzz targets read. It keeps every property and
// child it is given while read and gives them back, in that order, when written, so that a
// tree read can be written again; Describe and Depth let a target compare and measure trees.
class FuzzTreeNode final : public CLQRefCountImpl<FuzzTreeNode, CLQObjectImpl<IQXVObject>>
{
public:
    // Seats of GUI trees answer IsTypeOf with this number.
    static constexpr int kSeatType = 13;

    // Made with one reference, the creator's.
    static RefPtr<FuzzTreeNode> Make(std::string identifier, bool seat = false)
    {
        return RefPtr<FuzzTreeNode>::Adopt(new FuzzTreeNode(std::move(identifier), seat));
    }

    // The node an object of these trees is; null for any other object.
    static FuzzTreeNode* From(IQXVObject* object)
    {
        return object != nullptr && object->IsKindOf("FuzzTreeNode") ? static_cast<FuzzTreeNode*>(object)
                                                                     : nullptr;
    }

    bool IsKindOf(const char* kind) override { return std::string(kind) == "FuzzTreeNode"; }
    bool IsTypeOf(int type) override { return m_seat && type == kSeatType; }
    const char* GetObjectId(char* buffer, uint32_t bufferSize, uint32_t) override
    {
        std::snprintf(buffer, bufferSize, "%s", m_identifier.c_str());
        return buffer;
    }
    void SaveProperties(IBDPropBag* bag) override { SaveTreeProperties(m_properties, bag); }
    IQXVObjectIterator* CreateChildIterator() override
    {
        return m_children.empty() ? nullptr : new RefVectorIterator(m_children);
    }
    void SetPropertyText(const char* name, const char* text) override
    {
        m_properties.push_back({name, text != nullptr ? text : "", {}});
    }
    int SetProperty(const char* name, IQXVObject* value, uintptr_t, uintptr_t) override
    {
        m_properties.push_back({name, "", RefPtr<IQXVObject>(value)});
        return kCallDone;
    }
    int Call(const char* name, IBDValueList*, IBDValue*, IQXVObject* extra, uintptr_t) override
    {
        if (std::string(name) == "AddChild" && extra != nullptr)
            AddChild(extra);
        return kCallDone;
    }

    void AddChild(IQXVObject* child) { m_children.emplace_back(child); }

    // identifier(name=text; name={node}; ...)[child, child]
    std::string Describe() const
    {
        std::string text = m_identifier + "(";
        for (size_t i = 0; i < m_properties.size(); ++i) {
            const TreeProperty& property = m_properties[i];
            text += (i > 0 ? "; " : "") + property.name + "=";
            text += property.object ? "{" + DescribeObject(property.object.Get()) + "}" : property.text;
        }
        text += ")";
        for (size_t i = 0; i < m_children.size(); ++i)
            text += (i == 0 ? "[" : ", ") + DescribeObject(m_children[i].Get());
        return m_children.empty() ? text : text + "]";
    }

    // Nodes on the longest path down through children and object properties, this one
    // included.
    int Depth() const
    {
        int below = 0;
        for (const TreeProperty& property : m_properties)
            below = std::max(below, DepthOf(property.object.Get()));
        for (const RefPtr<IQXVObject>& child : m_children)
            below = std::max(below, DepthOf(child.Get()));
        return below + 1;
    }

    static int DepthOf(IQXVObject* object)
    {
        const FuzzTreeNode* node = From(object);
        return node != nullptr ? node->Depth() : 0;
    }

private:
    friend class CLQRefCountImpl<FuzzTreeNode, CLQObjectImpl<IQXVObject>>;

    FuzzTreeNode(std::string identifier, bool seat) : m_identifier(std::move(identifier)), m_seat(seat) {}
    ~FuzzTreeNode() = default;

    static std::string DescribeObject(IQXVObject* object)
    {
        const FuzzTreeNode* node = From(object);
        return node != nullptr ? node->Describe() : "?";
    }

    int m_count = 1;
    std::string m_identifier;
    bool m_seat;
    std::vector<TreeProperty> m_properties;
    std::vector<RefPtr<IQXVObject>> m_children;
};
