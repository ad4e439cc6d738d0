#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"
#include "gui/richtext/elements/CExTextElement.h"

// A tab setting of the text: the tabs up to its end advance by its width (0: six average
// character widths) and mode (0 left, 1 centre, 2 right); the style goes to the painter.
class CExTextTabSetting final : public CExTextElement
{
public:
    CExTextTabSetting(uint8_t width, uint8_t mode, uint8_t style)
        : m_width(width), m_mode(mode), m_style(style)
    {
    }
    int32_t GetKind() override { return kExKindTabSetting; }
    IQXVObject* Clone(uint32_t) override;
    void Measure(IGPSurface* surface, CEtCalcInfo* pass) override;
    void Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;
    uint8_t GetTabWidth() const { return m_width; }
    uint8_t GetTabMode() const { return m_mode; }
    uint8_t GetTabStyle() const { return m_style; }

private:
    uint8_t m_width;
    uint8_t m_mode;
    uint8_t m_style;
};

class CExTextUntabSetting final : public CExTextElement
{
public:
    int32_t GetKind() override { return kExKindUntabSetting; }
    IQXVObject* Clone(uint32_t) override;
    void Measure(IGPSurface* surface, CEtCalcInfo* pass) override;
    void Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;
};

// Pause (value 1) or resume (value 0) of the justification's spreading: the elements in
// between get no share of the row's extra room.
class CExTextPauseDistribute final : public CExTextElement
{
public:
    explicit CExTextPauseDistribute(bool pause) : m_pause(pause ? 1 : 0) {}
    int64_t GetValue() override { return m_pause; }
    IQXVObject* Clone(uint32_t) override;
    void Measure(IGPSurface* surface, CEtCalcInfo* pass) override;
    void Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;
    bool IsPause() const { return m_pause != 0; }

private:
    uint8_t m_pause;
};

// Pause (value 1) or resume (value 0) of letter spacing: the elements in between are
// measured and drawn without it.
class CExTextPauseInterval final : public CExTextElement
{
public:
    explicit CExTextPauseInterval(bool pause) : m_pause(pause ? 1 : 0) {}
    int64_t GetValue() override { return m_pause; }
    IQXVObject* Clone(uint32_t) override;
    void Measure(IGPSurface* surface, CEtCalcInfo* pass) override;
    void Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;
    bool IsPause() const { return m_pause != 0; }

private:
    uint8_t m_pause;
};

// The start of a link: the text up to its end is drawn in the link colour, underlined,
// and a click on it opens the target.
class CExTextHyperLink final : public CExTextParent
{
public:
    static constexpr uint32_t kLinkColor = 0xffc60062;
    // Kinds: 0 a document, folder or address; 1 a mail address; 3 no shell action.
    static constexpr int32_t kNoAction = 3;

    CExTextHyperLink(int32_t kind, const char* target);
    CExTextHyperLink(const CExTextHyperLink& other);
    CExTextHyperLink& operator=(const CExTextHyperLink&) = delete;
    ~CExTextHyperLink() override;
    int32_t GetKind() override { return kExKindHyperLink; }
    IQXVObject* Clone(uint32_t) override;
    void Measure(IGPSurface* surface, CEtCalcInfo* pass) override;
    void Resume(CExFlowInfo* pass) override;
    // Applies the link colour and underline as temporaries the end deletes (and the
    // pass, when the draw stops inside the link).
    void Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;
    // A click (event 2) asks the platform to open the target with the link kind, unless
    // the kind is 3; never consumed.
    bool OnAction(uint32_t event, const CGPPoint* point, uintptr_t value, CExFlowInfo* pass) override;
    int32_t GetLinkKind() const { return m_kind; }
    const char* GetTarget() const { return m_target != nullptr ? m_target : ""; }

private:
    int32_t m_kind;
    char* m_target; // owned
};

class CExTextUnhyperLink final : public CExTextElement
{
public:
    int32_t GetKind() override { return kExKindUnhyperLink; }
    IQXVObject* Clone(uint32_t) override;
    void Measure(IGPSurface* surface, CEtCalcInfo* pass) override;
    void Resume(CExFlowInfo* pass) override;
    void Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;
};

// The start of a tooltip's text: the pass records it as open; what the host shows is the
// host's.
class CExTextTooltip final : public CExTextParent
{
public:
    explicit CExTextTooltip(IQXVObject* tooltip) : m_tooltip(tooltip) {}
    CExTextTooltip(const CExTextTooltip&) = default;
    int32_t GetKind() override { return kExKindTooltip; }
    IQXVObject* Clone(uint32_t) override;
    IQXVObject* GetSeatObject() override { return m_tooltip.Get(); }
    void Measure(IGPSurface* surface, CEtCalcInfo* pass) override;
    void Resume(CExFlowInfo* pass) override;

private:
    RefPtr<IQXVObject> m_tooltip;
};

class CExTextUntooltip final : public CExTextElement
{
public:
    int32_t GetKind() override { return kExKindUntooltip; }
    IQXVObject* Clone(uint32_t) override;
    void Measure(IGPSurface* surface, CEtCalcInfo* pass) override;
    void Resume(CExFlowInfo* pass) override;
};
