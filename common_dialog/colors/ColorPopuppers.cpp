/*
 * Owns the links handed to it in one list, created on first use, and destroys them together when
 * freed; null links are ignored.
 */
#include "common_dialog/colors/ColorPopuppers.h"

#include <vector>

namespace {

std::vector<std::unique_ptr<QcdColorPopupperLink>>& ColorPopupperLinks()
{
    static std::vector<std::unique_ptr<QcdColorPopupperLink>> links;
    return links;
}

} // namespace

void QcdKeepColorPopupperLink(std::unique_ptr<QcdColorPopupperLink> link)
{
    if (link)
        ColorPopupperLinks().push_back(std::move(link));
}

void QcdFreeColorPopuppers()
{
    ColorPopupperLinks().clear();
}
