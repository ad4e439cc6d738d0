#pragma once

#include <string>
#include <vector>

#include "BD/IBDPropBag.h"
#include "common/object/RefPtr.h"

// A property that a test tree node gives its writer: a text, or an object when one is set.
struct TreeProperty
{
    std::string name;
    std::string text;
    RefPtr<IQXVObject> object;
};

// SaveProperties of a test node: each property in order, texts replacing earlier ones.
inline void SaveTreeProperties(const std::vector<TreeProperty>& properties, IBDPropBag* bag)
{
    for (const TreeProperty& property : properties) {
        if (property.object)
            bag->SetObject(property.name.c_str(), property.object.Get());
        else
            bag->SetString(property.name.c_str(), property.text.c_str(), BDSetMode::Replace);
    }
}
