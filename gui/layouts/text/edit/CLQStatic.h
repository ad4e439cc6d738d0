#pragma once

#include <cstdint>
#include <string>

#include "gui/layouts/text/base/CBaseStatic.h"
#include "gui/layouts/text/base/LabelAccessKey.h"
#include "gui/layouts/text/base/TextInput.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"

// The static text widget. Its text is kept as given and handed to the engine whole, with
// the prefix character: the engine splits each mark out as a prefix element, which hides
// itself and underlines the letter after it. An access key filed for the static acts on
// the control it labels (see FindLabelledWidget). Counted as the widget base;
// user-interface thread only.
template <typename Engine> class CLQStatic : public CBaseStatic<Engine>
{
public:
    // option: the layouter's first value. control: the public control, held by the layouter
    // when given. The engine starts single-line.
    CLQStatic(uintptr_t option, IQXVObject* control, uint32_t initialCount)
        : CBaseStatic<Engine>(option, true, 0, control, initialCount)
    {
    }

    IQXVObject* Clone(uint32_t) override { return new CLQStatic(*this); }

    // 0 for none; texts set afterwards are split with it. The engine refuses the characters
    // it cannot take as a prefix (tab, line ends, bytes above 126): they stay text.
    void SetPrefixCharacter(char prefix) { this->GetTexter()->SetPrefix(prefix); }
    char GetPrefixCharacter() { return this->GetTexter()->GetPrefix(); }

    // A key the window's key handlers offer goes on to the labelled widget; other keys go to
    // the widgets standing in the text.
    bool OnKey(uint32_t code, uint32_t flags, uint32_t state, CWidgetKeyEvent* record) override
    {
        if (record != nullptr && record->dispatch != 0)
            return OfferLabelAccessKey(this, code, flags, state, record);
        return CBaseStatic<Engine>::OnKey(code, flags, state, record);
    }

    void GetText(std::string* out) override
    {
        if (out != nullptr)
            *out = m_text;
    }

    // The engine is cleared and given the text, the cached size is unset and the widget
    // asks for arrangement. A null text is an empty one; bad UTF-8 is repaired.
    void SetText(const char* text) override
    {
        m_text = RepairUtf8(text);
        Engine* engine = this->GetTexter();
        engine->Clear();
        engine->AppendText(m_text.c_str(), false);
        this->SetCachedSize(-1, -1, false);
        (void)this->RequestArrange();
    }

protected:
    CLQStatic(CLQStatic& source) : CBaseStatic<Engine>(source, 1), m_text(source.m_text) {}
    ~CLQStatic() override = default;

private:
    std::string m_text;
};
