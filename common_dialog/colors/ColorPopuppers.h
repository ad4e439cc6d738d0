#pragma once

#include <memory>

// What a palette popupper leaves behind it: the colour dialog its button opens.
class QcdColorPopupperLink
{
public:
    virtual ~QcdColorPopupperLink() = default;
};

// Kept until the library's detach: the toolkit's popupper cannot own an object of this
// library.
void QcdKeepColorPopupperLink(std::unique_ptr<QcdColorPopupperLink> link);
// Frees the colour dialogs the palette popuppers made (the library's detach).
void QcdFreeColorPopuppers();
