/*
 * Keeps a small list of named objects, searched in order by both lookup and change. Set updates a
 * match in place, so a name has one entry.
 */
#include "gui/toolkit/content/QuiNamedAttachments.h"

#include "QXV/IQXVObject.h"
#include "common/text/LQText.h"

IQXVObject* QuiNamedAttachments::Get(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    for (const auto& [key, object] : m_entries) {
        if (StrEqualNoCase(key.c_str(), name))
            return object.Get();
    }
    return nullptr;
}

void QuiNamedAttachments::Set(const char* name, IQXVObject* object)
{
    if (name == nullptr)
        return;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        // The first spelling stays as key: setting "ICON" after "Icon" replaces only the object.
        if (StrEqualNoCase(it->first.c_str(), name)) {
            if (object != nullptr)
                it->second = object;
            else
                m_entries.erase(it);
            return;
        }
    }
    if (object != nullptr)
        m_entries.emplace_back(name, RefPtr<IQXVObject>(object));
}
