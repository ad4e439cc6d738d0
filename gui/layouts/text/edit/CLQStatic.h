#pragma once

#include <cstdint>
#include <string>

#include "gui/layouts/text/base/CBaseStatic.h"
#include "gui/layouts/text/base/TextInput.h"

// The static text widget. Its text is kept as given; the engine gets it with the prefix
// character's marks taken out (only the marks: no underline, no access key). Counted as
// the widget base; user-interface thread only.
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

    // 0 for none; texts set afterwards are handed to the engine without the marks.
    void SetPrefixCharacter(char prefix) { m_prefix = prefix; }
    char GetPrefixCharacter() const { return m_prefix; }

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
        engine->AppendText(DropPrefixCharacters(m_text, m_prefix).c_str(), false);
        this->SetCachedSize(-1, -1, false);
        (void)this->RequestArrange();
    }

protected:
    CLQStatic(CLQStatic& source)
        : CBaseStatic<Engine>(source, 1), m_text(source.m_text), m_prefix(source.m_prefix)
    {
    }
    ~CLQStatic() override = default;

private:
    std::string m_text;
    char m_prefix = 0;
};
