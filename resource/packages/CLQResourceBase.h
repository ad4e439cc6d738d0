#pragma once

#include "BD/IBDResourceRead.h"
#include "common/object/CLQDataObjectImpl.h"
#include "resource/packages/CLQResourceNames.h"

// The name lists of a resource table: platform names and language names, each unique
// without regard to case (a name found twice answers its first position).
class CLQResourceBase : public CLQDataObjectImpl<IBDResourceRead>
{
public:
    int GetPlatformCount() override { return m_platforms.GetCount(); }
    const char* GetPlatformName(int position) override { return m_platforms.GetAt(position); }
    int GetLanguageCount() override { return m_languages.GetCount(); }
    const char* GetLanguageName(int position) override { return m_languages.GetAt(position); }
    int FindPlatform(const char* name) override;
    bool SetPlatformCount(int count) override { return m_platforms.SetCount(count); }
    void SetPlatformName(int position, const char* name) override { (void)m_platforms.SetAt(position, name); }
    int FindLanguage(const char* name) override;
    bool SetLanguageCount(int count) override { return m_languages.SetCount(count); }
    void SetLanguageName(int position, const char* name) override { (void)m_languages.SetAt(position, name); }

protected:
    // Count 1, owned by the creator.
    CLQResourceBase() : CLQDataObjectImpl<IBDResourceRead>(1) {}
    ~CLQResourceBase() override = default;

    // Empties both lists.
    void ClearNames();

    CLQResourceNames m_platforms{CLQResourceNames::Match::IgnoreCase,
                                 CLQResourceNames::Duplicates::FirstWins};
    CLQResourceNames m_languages{CLQResourceNames::Match::IgnoreCase,
                                 CLQResourceNames::Duplicates::FirstWins};
};
