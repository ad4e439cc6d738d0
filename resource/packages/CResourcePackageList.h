#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CLQResourceRead;
class CResourcePackage;
class ICOByteStream;
struct BDResourceCell;

// The packages a resource manager opened, by index in opening order and by name (exact).
class CResourcePackageList
{
public:
    CResourcePackageList();
    ~CResourcePackageList();
    CResourcePackageList(const CResourcePackageList&) = delete;
    CResourcePackageList& operator=(const CResourcePackageList&) = delete;

    // Adds a package over the stream (a reference is taken; null or a stream that is not
    // open gives a package without table) and maps a non-empty name to it, replacing an
    // earlier package of that name; answers its index, -1 when memory ran out.
    int Open(ICOByteStream* stream, const char* name, const char* platform, const char* language);
    // -1 for a null, empty or unknown name.
    int FindPackage(const char* name) const;
    // -1 for an unknown package, category or name.
    int FindItemIndex(int package, int category, const char* name);
    // The item's cell (see CResourcePackage::FindItem); null for an unknown package.
    BDResourceCell* FindItem(int package, int category, int index, CLQResourceRead** table);
    void SetLanguage(const char* language);
    // The package at the index; null outside.
    CResourcePackage* GetPackage(int package);

private:
    std::vector<std::unique_ptr<CResourcePackage>> m_packages;
    std::unordered_map<std::string, int> m_byName;
};
