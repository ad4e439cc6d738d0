/*
 * Keeps opened packages in a vector and hands out their positions as package numbers, which
 * callers get from Open or FindPackage and pass to the item lookups. Packages are only appended,
 * so a number stays valid for the list's lifetime. The lookups resolve the number through
 * GetPackage and forward to that package.
 */
#include "resource/packages/CResourcePackageList.h"

#include <new>

#include "BD/IBDResourceRead.h"
#include "resource/packages/CLQResourceRead.h"
#include "resource/packages/CResourcePackage.h"

CResourcePackageList::CResourcePackageList() = default;
// Defaulted here, where CResourcePackage is complete, as destroying its unique_ptr requires.
CResourcePackageList::~CResourcePackageList() = default;

int CResourcePackageList::Open(ICOByteStream* stream, const char* name, const char* platform,
                               const char* language)
{
    auto package =
        std::unique_ptr<CResourcePackage>(new (std::nothrow) CResourcePackage(stream, platform, language));
    if (!package)
        return -1;
    try {
        m_packages.push_back(std::move(package));
        const int index = static_cast<int>(m_packages.size()) - 1;
        // A repeated name moves to the new package; the earlier one stays reachable by its index.
        if (name != nullptr && *name != '\0')
            m_byName[name] = index;
        return index;
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

int CResourcePackageList::FindPackage(const char* name) const
{
    if (name == nullptr || *name == '\0')
        return -1;
    auto found = m_byName.find(name);
    return found != m_byName.end() ? found->second : -1;
}

CResourcePackage* CResourcePackageList::GetPackage(int package)
{
    // A -1 from FindPackage or Open can be passed straight on: it gives null.
    return package >= 0 && static_cast<size_t>(package) < m_packages.size()
               ? m_packages[static_cast<size_t>(package)].get()
               : nullptr;
}

int CResourcePackageList::FindItemIndex(int package, int category, const char* name)
{
    CResourcePackage* record = GetPackage(package);
    return record != nullptr ? record->FindItemIndex(category, name) : -1;
}

BDResourceCell* CResourcePackageList::FindItem(int package, int category, int index, CLQResourceRead** table)
{
    if (table != nullptr)
        *table = nullptr;
    CResourcePackage* record = GetPackage(package);
    return record != nullptr ? record->FindItem(category, index, table) : nullptr;
}

void CResourcePackageList::SetLanguage(const char* language)
{
    for (std::unique_ptr<CResourcePackage>& package : m_packages)
        package->SetLanguage(language);
}
