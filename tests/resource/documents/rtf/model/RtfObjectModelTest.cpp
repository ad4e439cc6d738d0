/*
 * Reads small RTF strings through RtfReading and checks the object tree each read leaves behind:
 * header words and tables, the style sheet, and the document part with its settings, numbering and
 * separator records. Each test takes the root from the reading, asserts that it exists, then walks
 * down to the object under test. Each also compares the document's items with a single text run,
 * which shows that the words and names inside table groups never reach the body text.
 */
#include "resource/documents/rtf/model/CRtfFile.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resource/documents/DocumentElements.h"
#include "resource/documents/rtf/RtfReading.h"
#include "resource/documents/rtf/model/CRtfObjDCharText.h"
#include "resource/documents/rtf/model/CRtfObjDTextParam.h"
#include "resource/documents/rtf/model/CRtfObjDXmlnsTable.h"
#include "resource/documents/rtf/model/CRtfObjDocument.h"
#include "resource/documents/rtf/model/CRtfObjHCharProperity.h"
#include "resource/documents/rtf/model/CRtfObjHMath.h"
#include "resource/documents/rtf/model/CRtfObjHParaProperity.h"
#include "resource/documents/rtf/model/CRtfObjHRsidTable.h"
#include "resource/documents/rtf/model/CRtfObjHStyleSheet.h"
#include "resource/documents/rtf/model/CRtfObjHeader.h"
#include "resource/documents/rtf/model/CRtfObjProjNumber.h"
#include "resource/documents/rtf/reader/RtfControlWords.h"

namespace {

TEST(RtfObjectModelTest, TheHeaderRecordsItsWordsAndTables)
{
    // "dbch", "mbrkBin" and the last "rsid" carry no parameter on purpose, to pin what is recorded
    // for a bare word. The "x" before the last brace is the only body text.
    RtfReading reading("{\\rtf1\\mac\\ansicpg1252\\deff3\\stshfdbch31505\\noqfpromote"
                       "{\\*\\defchp \\fs22\\dbch}{\\*\\defpap \\ql \\li0\\ri5\\widctlpar}"
                       "{\\*\\mmathPr\\mmathFont34\\mbrkBin}{\\*\\rsidtbl \\rsid123\\rsid456\\rsid}x}");
    CRtfFile* root = reading.GetRoot();
    ASSERT_NE(root, nullptr);
    CRtfObjHeader* header = root->GetHeader();
    EXPECT_EQ(header->GetCharacterSet(), kRtfWordMac);
    EXPECT_EQ(header->GetCodePage(), 1252);
    EXPECT_EQ(header->GetDefaultFont(), 3);
    const CRtfObjHCharProperity* character = header->GetCharProperties();
    EXPECT_TRUE(character->IsDestination());
    // No value expected from these lookups is -1, so a result of -1 cannot pass for a recorded 0
    // or 1.
    EXPECT_EQ(character->GetWords().Get(kRtfWordFs, -1), 22);
    EXPECT_EQ(character->GetWords().Get(kRtfWordDbch, -1), 1) << "1 without a parameter";
    const CRtfObjHParaProperity* paragraph = header->GetParaProperties();
    EXPECT_EQ(paragraph->GetWords().Get(kRtfWordQl, -1), 1);
    EXPECT_EQ(paragraph->GetWords().Get(kRtfWordLi, -1), 0);
    EXPECT_EQ(paragraph->GetWords().Get(kRtfWordRi, -1), 5);
    EXPECT_EQ(header->GetMath()->GetWords().Get(kRtfWordMmathFont, -1), 34);
    // The value of a bare word depends on where it stands: "dbch" among the character defaults
    // gives 1, "mbrkBin" among the math properties gives 0.
    EXPECT_EQ(header->GetMath()->GetWords().Get(kRtfWordMbrkBin, -1), 0) << "0 without a parameter";
    const CRtfObjHRsidTable* rsids = header->GetRsidTable();
    // The bare "rsid" counts as an entry with id 0 and is not dropped. The count is asserted
    // because the lines below index up to 2.
    ASSERT_EQ(rsids->GetCount(), 3);
    EXPECT_EQ(rsids->GetId(0), 123);
    EXPECT_EQ(rsids->GetId(1), 456);
    EXPECT_EQ(rsids->GetId(2), 0);
    EXPECT_EQ(ItemsOf(reading.GetDocument()), std::vector<DocumentItem>{TextItem(kGPDocText, "x")});
}

TEST(RtfObjectModelTest, TheStyleSheetKeepsTheFirstStyleOfANumber)
{
    // Two styles share number 1, "heading 1" and "copy", so the name found tells which one was
    // kept. The semicolon ends a name and is not part of it.
    RtfReading reading("{\\rtf1{\\stylesheet{\\s1\\qc\\li100\\sbasedon0\\snext1 heading 1;}{\\s1\\qj copy;}"
                       "{\\*\\cs10\\additive Default;}{\\*\\ts11\\tsrowd\\trpaddl108\\trpaddr Table;}}x}");
    CRtfFile* root = reading.GetRoot();
    ASSERT_NE(root, nullptr);
    const CRtfObjHStyleSheet* styles = root->GetHeader()->GetStyleSheet();
    // The first argument picks the kind of style and the second its number: 2 finds the "s" style,
    // 3 the "cs" one and 5 the "ts" one.
    const CRtfObjHStyleSheet::Style* heading = styles->FindStyle(2, 1);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->m_name, "heading 1");
    EXPECT_EQ(heading->m_alignment, 0) << "qc";
    EXPECT_EQ(heading->m_words.Get(kRtfWordLi, -1), 100);
    EXPECT_EQ(heading->m_words.Get(kRtfWordSbasedon, -1), 0);
    const CRtfObjHStyleSheet::Style* character = styles->FindStyle(3, 10);
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->m_name, "Default");
    EXPECT_EQ(character->m_words.Get(kRtfWordAdditive, -1), 1);
    const CRtfObjHStyleSheet::Style* table = styles->FindStyle(5, 11);
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->m_tableStyle);
    // Row words of a table style are looked up in m_tableWords, apart from m_words. There the bare
    // "trpaddr" gives 0, while the bare "additive" above gives 1 in m_words.
    EXPECT_EQ(table->m_tableWords.Get(kRtfWordTrpaddl, -1), 108);
    EXPECT_EQ(table->m_tableWords.Get(kRtfWordTrpaddr, -1), 0);
    EXPECT_EQ(styles->FindStyle(2, 2), nullptr);
    EXPECT_EQ(ItemsOf(reading.GetDocument()), std::vector<DocumentItem>{TextItem(kGPDocText, "x")});
}

TEST(RtfObjectModelTest, TheDocumentPartRecordsItsTables)
{
    RtfReading reading(
        "{\\rtf1\\paperw12240\\margl1800\\gutter\\trackmoves\\viewkind1"
        "{\\*\\wgrffmtfilter 2450}"
        "{\\*\\xmlnstbl {\\xmlns1 http://example.org/word/2003/ml}{\\xmlns1 again}}"
        "{\\*\\pnseclvl1\\pnucrm\\pnstart1\\pnindent720\\pnhang{\\pntxta .}{\\pntxtb\\dbch (}}"
        "{\\*\\pnseclvl1\\pndec}"
        "{\\*\\ftnsep \\ltrpar \\pard\\plain \\pararsid77{\\rtlch\\fcs1 \\af0\\hich\\chftnsep\\par x}}y}");
    CRtfFile* root = reading.GetRoot();
    ASSERT_NE(root, nullptr);
    CRtfObjDocument* part = root->GetDocumentPart();
    EXPECT_EQ(part->GetSettings().Get(kRtfWordPaperw, -1), 12240);
    EXPECT_EQ(part->GetSettings().Get(kRtfWordMargl, -1), 1800);
    // Bare settings differ by word too: "gutter" gives 1 and "trackmoves" gives 0.
    EXPECT_EQ(part->GetSettings().Get(kRtfWordGutter, -1), 1);
    EXPECT_EQ(part->GetSettings().Get(kRtfWordTrackmoves, -1), 0);
    EXPECT_EQ(part->GetSettings().Get(kRtfWordViewkind, -1), 1);
    EXPECT_EQ(part->GetFormatFilter(), "2450");
    // Number 1 is declared twice in the table; the first text stays and "again" does not replace
    // it.
    EXPECT_STREQ(part->GetXmlnsTable()->FindNamespace(1), "http://example.org/word/2003/ml");
    const CRtfObjProjNumber::Level* level = part->GetNumbering()->FindLevel(1);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->m_style, 3) << "pnucrm, the first of the two levels 1";
    EXPECT_EQ(level->m_start, 1);
    EXPECT_EQ(level->m_indent, 720);
    EXPECT_EQ(level->m_hang, 1);
    EXPECT_EQ(level->m_textAfter, ".");
    EXPECT_EQ(level->m_textBefore, "(");
    // "dbch" stands only in the "pntxtb" group, so the double-byte flag is set for the text before
    // the number and not for the text after it.
    EXPECT_TRUE(level->m_beforeDoubleByte);
    EXPECT_FALSE(level->m_afterDoubleByte);
    const CRtfObjDTextParam::Record& separator = part->GetTextParam()->GetRecord(0);
    EXPECT_TRUE(separator.m_ltrpar);
    EXPECT_TRUE(separator.m_pard);
    EXPECT_TRUE(separator.m_plain);
    EXPECT_EQ(separator.m_paraRsid, 77);
    // The footnote separator's character text only records: nothing but "y" is appended.
    EXPECT_EQ(ItemsOf(reading.GetDocument()), std::vector<DocumentItem>{TextItem(kGPDocText, "y")});
}

} // namespace
