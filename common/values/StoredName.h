#pragma once

#include <string>

// note [registry names]
// The property bag compares names without regard to case within a bucket, and its buckets
// keep case apart only usually: "gtb" and "GtB" share one. Tables that must keep case
// exactly (the prototype registry and the control-kind registry) store a capital letter as
// kCapital followed by its small letter, and kCapital itself doubled, so stored names hold
// no capitals and two of them match only when the names are spelled alike. Names without capitals, the
// painter keys among them, are stored as given.

// The name as such a table keeps it; see note [registry names]. Null for a null name, and
// when memory for the escaped form runs out. Borrows the name: it must outlive this object.
class StoredName
{
public:
    explicit StoredName(const char* name);

    StoredName(const StoredName&) = delete;
    StoredName& operator=(const StoredName&) = delete;

    const char* Get() const { return m_name; }

private:
    const char* m_name;
    std::string m_escaped;
};
