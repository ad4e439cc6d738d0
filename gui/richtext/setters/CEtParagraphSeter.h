#pragma once

#include <cstdint>

#include "gui/richtext/setters/IGPTextParaSeter.h"

class CExTexter;
class CExTextRowHeaderRichEx;

// The setter over one paragraph header of a texter. Alignment and indents go through
// undoable commands while the texter has an edit state; without one, and for every other
// property, the header changes directly. Texter and header must outlive the setter.
class CEtParagraphSeter final : public IGPTextParaSeter
{
public:
    CEtParagraphSeter(CExTexter* texter, CExTextRowHeaderRichEx* paragraph);
    CEtParagraphSeter(const CEtParagraphSeter&) = delete;
    CEtParagraphSeter& operator=(const CEtParagraphSeter&) = delete;
    ~CEtParagraphSeter() override;

    int32_t GetAlign(int which) override;
    void SetAlign(int which, int32_t value) override;
    int32_t GetScanMode() override;
    void SetScanMode(int32_t mode) override;
    int32_t GetIndent(int index) override;
    void SetIndents(int index, int32_t value) override;
    void StepIndent(int index, bool increase) override;
    int32_t GetBulletType() override;
    void SetBulletType(int32_t type) override;
    bool GetHangingBullet() override;
    void SetHangingBullet(bool hanging) override;
    CGPFont* GetBulletFont() override;
    void SetBulletFont(const CGPFont* font) override;
    IQXVObject* GetPlacer() override;
    void SetPlacer(IQXVObject* placer) override;
    bool GetJustifyHeader() override;
    void SetJustifyHeader(bool takesPart) override;
    bool GetKeepHeader() override;
    void SetKeepHeader(bool keep) override;
    int32_t GetSpacing(int which) override;
    void SetSpacing(int which, int32_t value) override;
    int32_t GetUserNibble1() override;
    void SetUserNibble1(int32_t value) override;
    bool GetKeepLetterSpacing() override;
    void SetKeepLetterSpacing(bool keep) override;
    int32_t GetOpenshut() override;
    void SetOpenshut(int32_t nibble) override;
    int32_t GetUserNibble2() override;
    void SetUserNibble2(int32_t nibble) override;
    int32_t GetTabWidth() override;
    void SetTabWidth(int32_t width) override;
    int32_t GetTabMode() override;
    void SetTabMode(int32_t mode) override;
    int32_t GetTabStyle() override;
    void SetTabStyle(int32_t style) override;
    CGPFont* GetParagraphFont() override;
    void ResetParagraphFont() override;
    CGPBorderPens* NewBorder() override;
    void ClearBorder() override;
    int32_t GetBorderSide(int side) override;
    void SetBorderSide(int side, int32_t value) override;
    CGPBrush* NewShading() override;
    void ClearShading() override;
    CGPBrush* NewCover() override;
    void ClearCover() override;
    void CopyFormat(IExParagraphFormatSource* source) override;
    bool EqualsFormat(IExParagraphFormatSource* source) override;
    void Destroy() override;

private:
    CExTexter* m_texter;                 // not owned
    CExTextRowHeaderRichEx* m_paragraph; // not owned
};

// A setter over the paragraph that holds the caret, else over the last paragraph of the
// texter; null for a plain or single-line texter or without memory. The caller destroys it.
IGPTextParaSeter* CreateCurrentParagraphSeter(CExTexter* texter);
