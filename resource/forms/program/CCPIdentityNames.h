#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "CP/ICPIdentityNames.h"

// Whether a names table compares names without regard to the case of ASCII letters.
enum class NameCase : uint8_t
{
    Kept,
    Folded,
};

// Keyword and element numbers of grammar robots and form semantics: bags of name-to-number
// maps and a fixed table from numbers back to names. Not counted: Destroy deletes it.
class CCPIdentityNames final : public ICPIdentityNames
{
public:
    // capacity: the size of the number-to-name table (0: none).
    CCPIdentityNames(NameCase nameCase, int32_t capacity);

    void SetBagCount(int32_t count) override;
    void Add(int32_t bag, const char* name, int32_t number) override;
    int32_t Find(int32_t bag, const char* name) override;
    int32_t FindInAny(const char* name, int32_t* outBag) override;
    const char* GetName(int32_t number) override;
    void Destroy() override;

private:
    ~CCPIdentityNames() override = default;
    std::string Key(const char* name) const;

    NameCase m_case;
    std::vector<std::unordered_map<std::string, int32_t>> m_bags;
    std::vector<std::string> m_names; // by number, below the capacity
};
