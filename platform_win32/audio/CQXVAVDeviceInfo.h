#pragma once

#include <cstdint>
#include <string>

// What a device is called and what its owner keeps on it: an id and a tag for the owner,
// the product name the system gave ("unknown" until then), and a description and label
// that nothing sets.
class CQXVAVDeviceInfo
{
public:
    uint32_t GetId() const { return m_id; }
    void SetId(uint32_t id) { m_id = id; }
    uint64_t GetTag() const { return m_tag; }
    void SetTag(uint64_t tag) { m_tag = tag; }
    const char* GetProductName() const { return m_productName.empty() ? "unknown" : m_productName.c_str(); }
    void SetProductName(const char* name) { m_productName = name != nullptr ? name : ""; }
    const char* GetDescription() const { return m_description.c_str(); }
    const char* GetLabel() const { return m_label.c_str(); }

private:
    uint32_t m_id = 0;
    uint64_t m_tag = 0;
    std::string m_productName;
    std::string m_description;
    std::string m_label;
};
