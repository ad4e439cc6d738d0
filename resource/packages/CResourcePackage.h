#pragma once

#include <string>

#include "common/object/RefPtr.h"

class CLQResourceRead;
class CLQSerialCluster;
class ICOByteStream;
struct BDResourceCell;

// One open package: its stream until every item group is loaded, and the resource table
// read from it on first use. Each package has its own serial cluster, holding the
// package's table reader and the bag and value serializers its items are made of.
class CResourcePackage
{
public:
    // Takes a reference on the stream (null: a package without table); the names are
    // copied (null: none).
    CResourcePackage(ICOByteStream* stream, const char* platform, const char* language);
    ~CResourcePackage();
    CResourcePackage(const CResourcePackage&) = delete;
    CResourcePackage& operator=(const CResourcePackage&) = delete;

    // Reads the table on the first call while the stream exists; never tried again.
    void EnsureOpen();
    // The cell of the item for the package's platform and language, falling back to the
    // default language, then to no platform; null when there is none. The items' group
    // is loaded first when it has not been. *table (when asked) receives the table, null
    // without one.
    BDResourceCell* FindItem(int category, int index, CLQResourceRead** table);
    // The item's index by name within the category; -1 without a table or for an unknown
    // name.
    int FindItemIndex(int category, const char* name);
    // Keeps a copy (null: none) and looks up its position when the table exists.
    void SetLanguage(const char* language);

    // For tests: whether the package still holds its stream.
    bool HasStream() const { return static_cast<bool>(m_stream); }

private:
    bool m_tried = false;
    int m_platformId = -1;
    int m_languageId = -1;
    std::string m_platform;
    std::string m_language;
    RefPtr<ICOByteStream> m_stream; // null once every item group is loaded
    RefPtr<CLQResourceRead> m_table;
    RefPtr<CLQSerialCluster> m_cluster;
};
