#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "common/object/RefPtr.h"

class CLQBDPropBag;

// The identity part that activities, windows and sashes share: a window GUID of at most 64
// characters, a name of at most 128, each kept zero-terminated in a fixed buffer, and a
// user bag made on first request. Longer text is cut; null clears.
class CQuiBaseImpl
{
public:
    static constexpr uint32_t kGuidLength = 64;
    static constexpr uint32_t kNameLength = 128;

    CQuiBaseImpl();
    ~CQuiBaseImpl();
    CQuiBaseImpl(const CQuiBaseImpl&) = delete;
    CQuiBaseImpl& operator=(const CQuiBaseImpl&) = delete;

    const char* GetGuid() const { return m_guid; }
    void SetGuid(const char* guid);
    const char* GetBaseName() const { return m_name; }
    void SetBaseName(const char* name);
    // Borrowed; made (folding case) when create is set, else null until made.
    IBDPropBag* GetBaseUserBag(bool create);

private:
    char m_guid[kGuidLength + 1];
    char m_name[kNameLength + 1];
    RefPtr<CLQBDPropBag> m_userBag;
};
