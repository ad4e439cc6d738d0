#pragma once

#include <cstdint>

#include "PA/IPAParser.h"
#include "QUI/IQuiWindow.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/RefPtr.h"

// The common part of the form readers: a counted IPAParser with the target window (held
// with a reference while the reader lives) and the parse parameter. A prototype reader only
// probes; every form is parsed by a fresh instance. The user-interface thread only.
class CLQQuiFormParser : public CLQObjectImpl<IPAParser>
{
public:
    CLQQuiFormParser(const CLQQuiFormParser&) = delete;
    CLQQuiFormParser& operator=(const CLQQuiFormParser&) = delete;

    void AddRef() override { ++m_count; }
    int Release() override;
    bool IsUsable() override { return true; }

protected:
    CLQQuiFormParser() = default;
    virtual ~CLQQuiFormParser() = default;

    // window: borrowed, a reference is kept; may be null.
    void SetTarget(IQuiWindow* window, intptr_t parameter);
    IQuiWindow* GetWindow() const { return m_window.Get(); }

private:
    int m_count = 1;
    RefPtr<IQuiWindow> m_window;
    intptr_t m_parameter = 0;
};

// Whether the stream begins with the signature, letters compared without regard to case,
// reading exactly as many bytes as it has: when it does the stream stays after it; else it is
// moved back to offset 0.
[[nodiscard]] bool ProbeFormSignature(ICOByteStream* stream, const char* signature);
