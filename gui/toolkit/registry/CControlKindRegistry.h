#pragma once

#include "QUI/QuiHandlers.h"
#include "common/values/CLQBDPropBag.h"

class CQuiConfiger;

// The domain after the "@" of every shared base table's name; no kind name holds an "@",
// and the object domain of attachment names is another.
#define QUI_TABLE_DOMAIN "tables.qxv"

// The shared base tables, each registered without creator when the registry is made.
inline constexpr const char* kQuiWindowTable = "qwindow@" QUI_TABLE_DOMAIN;
inline constexpr const char* kQuiControlTable = "qcontrol@" QUI_TABLE_DOMAIN;
inline constexpr const char* kQuiBoxBaseTable = "qboxbase@" QUI_TABLE_DOMAIN;
inline constexpr const char* kQuiTextXTable = "qtextx@" QUI_TABLE_DOMAIN;
inline constexpr const char* kQuiTextBaseTable = "qtextbase@" QUI_TABLE_DOMAIN;
inline constexpr const char* kQuiBuddyTable = "qbuddy@" QUI_TABLE_DOMAIN;
inline constexpr const char* kQuiFlipBaseTable = "qflipbase@" QUI_TABLE_DOMAIN;
inline constexpr const char* kQuiNoteBookTable = "qnotebook@" QUI_TABLE_DOMAIN;

// The process-wide map from kind names to their configers and from creator names to kind
// names. Both tables keep names with their letter case: "Button" finds nothing where
// "button" was registered. User-interface thread only.
class CControlKindRegistry
{
public:
    CControlKindRegistry();

    CControlKindRegistry(const CControlKindRegistry&) = delete;
    CControlKindRegistry& operator=(const CControlKindRegistry&) = delete;

    // Maps the creator name to the kind (replacing an earlier entry); with a creator, also
    // stores a new configer holding it under the kind name, releasing an earlier one.
    void RegisterKind(const char* kind, QuiCreator creator, const char* creatorName);
    // Borrowed; null for an unknown kind.
    CQuiConfiger* FindConfiger(const char* kind);
    // FindConfiger(kQuiControlTable) without the search: every control asks it when made.
    CQuiConfiger* GetControlTable() const { return m_controlTable; }
    // The kind name registered under the creator name, borrowed; null when none.
    const char* FindKindOfCreator(const char* creatorName);
    // A new walk over the creator names, in their stored form (see note [registry names]),
    // in the order they were first registered; owned by the caller; null when memory runs
    // out.
    IQXVObjectIterator* CreateCreatorIterator();

private:
    CLQBDPropBag m_kinds{CaseFold::Off};
    CLQBDPropBag m_creators{CaseFold::Off};
    CQuiConfiger* m_controlTable = nullptr; // the one m_kinds holds under kQuiControlTable
};

// The registry, made on first use with the shared base tables and every kind registered
// at load (see note [load rows]); null when it cannot be made.
CControlKindRegistry* GetControlKindRegistry();
// Releases every configer the registry held and frees it; the next use makes a new one
// holding the base tables and the kinds registered at load again, but no kind registered
// later by hand.
void FreeControlKindRegistry();

// A static registration object: registers one kind while the library loads, and keeps its
// row for every registry made while it lives (see note [load rows]). Its going takes the
// row out of that list, not the kind out of a registry that exists.
class RegisterControlKind
{
public:
    RegisterControlKind(const char* kind, QuiCreator creator, const char* creatorName);
    ~RegisterControlKind();

    RegisterControlKind(const RegisterControlKind&) = delete;
    RegisterControlKind& operator=(const RegisterControlKind&) = delete;

    void RegisterInto(CControlKindRegistry* registry) const;
    const RegisterControlKind* GetNext() const { return m_next; }

private:
    const char* m_kind; // borrowed: the caller's text outlives the object
    QuiCreator m_creator;
    const char* m_creatorName; // borrowed, as m_kind
    // The neighbours in the list; mutable, since the rows are const objects whose links
    // change as later rows come and go.
    mutable const RegisterControlKind* m_previous = nullptr;
    mutable const RegisterControlKind* m_next = nullptr;
};
