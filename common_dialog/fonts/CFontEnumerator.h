#pragma once

#include <optional>

#include "CO/ICOFontEnumerator.h"
#include "common/object/RefPtr.h"

class IQXVGui;
class IQuiControl;

// Fills the face list with one placeholder per usable TrueType family; the supply room
// above the list makes their controls when they show. Keeps the toolkit object and a
// reference on the list. User-interface thread only.
class CFontEnumerator final : public ICOFontEnumerator
{
public:
    CFontEnumerator(IQXVGui* gui, IQuiControl* list);

    // The size a family is shown at: points x 3 / 4, held to 8..12. None for a null or
    // empty name, one starting with "@" (a vertical-writing face) or longer than 15
    // characters, and above 32 points.
    static std::optional<int> DisplaySizeOf(const char* name, int points);

    void OnFont(const char* name, int size, bool bold) override;

private:
    IQXVGui* m_gui; // the process's toolkit object
    RefPtr<IQuiControl> m_list;
};
