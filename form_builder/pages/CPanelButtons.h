#pragma once

#include <vector>

#include "form_builder/pages/CPanelBase.h"

// A page whose body is a column of big buttons (the welcome and folder pages).
class CPanelButtons : public CPanelBase
{
public:
    ~CPanelButtons() override;

    // A button with the id and this page as its handler, around a framed picture of the
    // image and the caption of the key (common string file), in a background inset 12 at
    // the top. With one reference for the caller; null without a toolkit object.
    RefPtr<IQuiControl> MakeBigButton(IQXVGui* gui, int32_t id, const char* imageName,
                                      const char* captionKey);

protected:
    // The body: a vertical box, items centred horizontally, of the two big buttons.
    void BuildBody(IQXVGui* gui, int32_t firstId, const char* firstKey, int32_t secondId,
                   const char* secondKey);

private:
    std::vector<RefPtr<IQuiControl>> m_buttons; // each has this page as a handler
};
