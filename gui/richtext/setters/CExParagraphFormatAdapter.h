#pragma once

#include <cstdint>

#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "gui/richtext/paragraphs/IExParagraphFormatSource.h"

class CExTextRowHeaderRichEx;

// Another paragraph's format as a source to copy from or compare with: every operation
// reads or writes the header, which must outlive the adapter. Counted, one reference at
// creation.
class CExParagraphFormatAdapter final
    : public CLQRefCountImpl<CExParagraphFormatAdapter, CLQObjectImpl<IExParagraphFormatSource>>
{
public:
    explicit CExParagraphFormatAdapter(CExTextRowHeaderRichEx* header) : m_header(header) {}
    CExParagraphFormatAdapter(const CExParagraphFormatAdapter&) = delete;
    CExParagraphFormatAdapter& operator=(const CExParagraphFormatAdapter&) = delete;

    int32_t GetAlign(int which) override;
    void SetAlign(int which, int32_t value) override;
    int32_t GetIndent(int index) override;
    void SetIndent(int index, int32_t value) override;
    int32_t GetSpacing(int which) override;
    void SetSpacing(int which, int32_t value) override;
    int32_t GetBulletType() override;
    void SetBulletType(int32_t type) override;
    CGPFont* GetParagraphFont() override;
    void SetParagraphFont(const CGPFont* font) override;
    CGPBorderPens* GetBorder() override;
    void SetBorder(CGPBorderPens* border) override;
    CGPBrush* GetShading() override;
    void SetShading(CGPBrush* shading) override;
    CGPBrush* GetCover() override;
    void SetCover(CGPBrush* cover) override;

private:
    friend CLQRefCountImpl<CExParagraphFormatAdapter, CLQObjectImpl<IExParagraphFormatSource>>;
    ~CExParagraphFormatAdapter() = default;

    int m_count = 1;
    CExTextRowHeaderRichEx* m_header; // not owned
};
