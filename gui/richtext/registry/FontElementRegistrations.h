#pragma once

#include "gui/richtext/registry/CExTextDynamicObjs.h"

// Registers the rich-text font attribute elements, each made with its neutral value, while
// it is constructed (in row order); kinds 10 and 11 stay unregistered. The toolkit holds one
// while the library is loaded; a program without the toolkit holds its own.
class FontElementRegistrations final
{
public:
    FontElementRegistrations() noexcept;
    FontElementRegistrations(const FontElementRegistrations&) = delete;
    FontElementRegistrations& operator=(const FontElementRegistrations&) = delete;

private:
    static constexpr int kRowCount = 19;
    const ElementRegistration m_rows[kRowCount];
};
