// Writes the seed inputs of every fuzz target with the project's own writers, so that the
// fuzzers start from what real files hold:
//   fuzz_seed_writer <tests/fuzz folder>
// Each seed goes to <folder>/<target>/seeds/<name>; existing seeds of the same name are
// replaced, others are left alone.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "LEX/ILexScannerManual.h"
#include "LEX/ILexScannerRegular.h"
#include "LEX/LexScannerFactory.h"
#include "bench/parsing/MarkupText.h"
#include "common/graphics/CGPFont.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/support/TestMemoryStream.h"
#include "common/tables/CLQRecordData.h"
#include "common/tables/CLQStringArray.h"
#include "common/tables/CLQTableData.h"
#include "common/text/LQByteEncoding.h"
#include "common/text/LQSerialString.h"
#include "common/text/LQText.h"
#include "common/text/LQUnicode.h"
#include "common/values/CLQBDPropBag.h"
#include "common/values/LQValueText.h"
#include "graph_tree/GraphTreeKinds.h"
#include "platform_win32/transfer/QXVTransferBlocks.h"
#include "resource/compression/framework/CLQCompress.h"
#include "resource/compression/framework/CodecFactory.h"
#include "resource/compression/zlib/Checksums.h"
#include "resource/serial/CLQSerialCluster.h"
#include "resource/serial/CLQSerializePropBag.h"
#include "resource/serial/CLQSerializeStringArray.h"
#include "resource/support/DibSeeds.h"
#include "resource/support/GifFileBytes.h"
#include "resource/support/ImageFileFixtures.h"
#include "resource/support/JpegFileWriter.h"
#include "resource/support/MetafileBytes.h"
#include "resource/support/PackageWriter.h"
#include "resource/support/RasterFileBytes.h"
#include "resource/support/RtfSamples.h"
#include "resource/support/StoredPng.h"
#include "resource/support/WaveFileBytes.h"
#include "serializer/CLQSerializeTableData.h"
#include "serializer/support/CsvTableText.h"
#include "serializer/xml/CLQBDXml.h"
#include "serializer/xml/XmlTestDocuments.h"
#include "support/FuzzSerializers.h"

namespace {

std::string g_folder;
int g_failures = 0;

// The bytes of a literal, zero bytes included, without its terminator.
template <size_t N> std::string Bytes(const char (&literal)[N])
{
    return std::string(literal, N - 1);
}

void Seed(const char* target, const char* name, const std::string& bytes)
{
    const std::string folder = g_folder + "/" + target + "/seeds";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string path = folder + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        ++g_failures;
    }
}

// Root X with a = 1 and b = 2, the object property p (node P with q = 3, of another type),
// and the children Y (with its child Z) and W.
RefPtr<FuzzTreeNode> ExampleTree(const char* rootId = "X")
{
    RefPtr<FuzzTreeNode> root = FuzzTreeNode::Make(rootId);
    root->SetPropertyText("a", "1");
    root->SetPropertyText("b", "2");
    RefPtr<FuzzTreeNode> property = FuzzTreeNode::Make("P");
    property->SetPropertyText("q", "3");
    (void)root->SetProperty("p", property.Get(), 0, 0);
    RefPtr<FuzzTreeNode> y = FuzzTreeNode::Make("Y");
    y->AddChild(FuzzTreeNode::Make("Z").Get());
    root->AddChild(y.Get());
    root->AddChild(FuzzTreeNode::Make("W").Get());
    return root;
}

// A chain of nodes, each the child (or, every other one, the object property) of the last.
RefPtr<FuzzTreeNode> Chain(int length)
{
    RefPtr<FuzzTreeNode> root = FuzzTreeNode::Make("N0");
    FuzzTreeNode* last = root.Get();
    for (int i = 1; i < length; ++i) {
        RefPtr<FuzzTreeNode> next = FuzzTreeNode::Make("N" + std::to_string(i));
        if (i % 2 == 0)
            last->AddChild(next.Get());
        else
            (void)last->SetProperty("n", next.Get(), 0, 0);
        last = next.Get();
    }
    return root;
}

std::string WriteTree(IBDSerializer* serializer, IQXVObject* root, IBDSerialCluster* cluster)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
    if (!serializer->Write(root, stream.Get(), cluster))
        ++g_failures;
    return stream->GetBytes();
}

void ObjectTreeSeeds()
{
    FuzzCluster cluster;
    FuzzTreeSerializer* serializer = cluster.GetSerializer(0);
    Seed("object_tree", "example", WriteTree(serializer, ExampleTree().Get(), &cluster));
    Seed("object_tree", "empty-node", WriteTree(serializer, FuzzTreeNode::Make("").Get(), &cluster));
    Seed("object_tree", "chain-of-12", WriteTree(serializer, Chain(12).Get(), &cluster));
    // The GUI target's first byte chooses its target: none, a control, a seat.
    const std::string tree = WriteTree(serializer, ExampleTree().Get(), &cluster);
    Seed("object_tree_gui", "example-no-target", "\x00" + tree);
    Seed("object_tree_gui", "example-into-control", "\x01" + tree);
    Seed("object_tree_gui", "example-into-seat", "\x03" + tree);
    RefPtr<FuzzTreeNode> seated = FuzzTreeNode::Make("form");
    seated->AddChild(FuzzTreeNode::Make("s.seat", true).Get());
    seated->AddChild(FuzzTreeNode::Make("button").Get());
    Seed("object_tree_gui", "seat-and-control", "\x00" + WriteTree(serializer, seated.Get(), &cluster));
    // With bit 2 the bytes load through the toolkit object: its test kinds, boxes ("testbox",
    // "b") holding controls in seats and a behaviour ("testwrap", "w").
    auto control = [](const char* kind, const char* id, const char* name) {
        RefPtr<FuzzTreeNode> node = FuzzTreeNode::Make(kind);
        node->SetPropertyText("id", id);
        node->SetPropertyText("name", name);
        return node;
    };
    auto seatHolding = [](IQXVObject* child) {
        RefPtr<FuzzTreeNode> seat = FuzzTreeNode::Make("s.list", true);
        seat->AddChild(child);
        return seat;
    };
    RefPtr<FuzzTreeNode> inner = control("b", "2", "inner");
    inner->AddChild(seatHolding(control("w", "3", "wrapped").Get()).Get());
    RefPtr<FuzzTreeNode> controls = control("testbox", "1", "root");
    controls->AddChild(seatHolding(inner.Get()).Get());
    controls->AddChild(seatHolding(control("testwrap", "4", "").Get()).Get());
    controls->AddChild(seatHolding(control("nosuchkind", "5", "skipped").Get()).Get());
    const std::string controlTree = WriteTree(serializer, controls.Get(), &cluster);
    Seed("object_tree_gui", "controls-no-target", "\x04" + controlTree);
    Seed("object_tree_gui", "controls-into-control", "\x05" + controlTree);
    Seed("object_tree_gui", "controls-into-seat", "\x07" + controlTree);
}

void SerialClusterSeeds()
{
    RefPtr<CLQSerialCluster> cluster = MakeRef<CLQSerialCluster>();
    const char* const kinds[][2] = {{"A", ""}, {"B", ""}, {"A", "v"}, {"", ""}};
    for (const auto& kind : kinds)
        cluster->Add(FuzzTreeSerializer::Make(kind[0], kind[1]).Get());
    const char* const frames[][3] = {
        {"example-A", "A", ""}, {"example-B", "B", ""}, {"example-A-v", "A", "v"}};
    for (const auto& frame : frames) {
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
        if (!cluster->Write(ExampleTree(frame[1]).Get(), stream.Get(), frame[2]))
            ++g_failures;
        Seed("serial_cluster", frame[0], stream->GetBytes());
    }
    // The library's own serializers: a string array, and a bag holding a nested bag and
    // the array.
    cluster->Add(MakeRef<CLQSerializeStringArray>().Get());
    cluster->Add(MakeRef<CLQSerializePropBag>().Get());
    RefPtr<CLQStringArray> array = MakeRef<CLQStringArray>(
        CLQStringArray::Uniqueness::Any, CLQStringArray::LetterCase::Insensitive, nullptr, nullptr);
    array->Add("alpha");
    array->Add("\xE4\xBA\x8C");
    RefPtr<CLQBDPropBag> inner = MakeRef<CLQBDPropBag>(CaseFold::Off);
    inner->SetString(" ", "default", BDSetMode::Replace);
    RefPtr<CLQBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    bag->SetString("title", "Main", BDSetMode::Replace);
    bag->SetObject("inner", inner.Get());
    bag->SetObject("list", array.Get());
    // A tree whose root holds the array among its properties, whose lines end where the next
    // property begins.
    RefPtr<FuzzTreeNode> tree = ExampleTree("A");
    (void)tree->SetProperty("list", array.Get(), 0, 0);
    const std::pair<const char*, IQXVObject*> objects[] = {
        {"string-array", array.Get()}, {"bag", bag.Get()}, {"tree-with-array", tree.Get()}};
    for (const auto& [name, object] : objects) {
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
        if (!cluster->Write(object, stream.Get(), ""))
            ++g_failures;
        Seed("serial_cluster", name, stream->GetBytes());
    }
}

// A package of two platforms and two languages with images in entries of two items,
// strings and a form; some items hold only default entries.
PackageWriter ExamplePackage()
{
    auto full = [](const std::string& name, const std::string& bytes) {
        PackageItem item{name, {}};
        for (const char* platform : {"", "win32", "mac"}) {
            for (const char* language : {"", "en", "zh"})
                item.variants.push_back({platform, language, name + "/" + platform + "/" + language, bytes});
        }
        return item;
    };
    PackageWriter writer;
    writer.platforms = {"win32", "mac"};
    writer.languages = {"en", "zh"};
    const std::vector<uint8_t> png = StoredPng(2, 2, 2, std::vector<uint8_t>(12, 0x40));
    const std::string picture(png.begin(), png.end());
    writer.categories = {
        {"image", {full("logo", picture), full("icon", ""), {"plain", {{"", "", "", picture}}}}, 2},
        {"string", {full("title", ""), {"plain", {{"", "", "text", ""}}}}, 0},
        {"form", {full("main", "<form/>")}, 0},
    };
    return writer;
}

void ResourcePackageSeeds()
{
    PackageWriter writer = ExamplePackage();
    const std::string package = writer.Build();
    Seed("resource_package", "example", package);
    Seed("serial_cluster", "package", package);
    PackageWriter single;
    single.platforms = {"win32"};
    single.categories = {{"doc", {{"readme", {{"", "", "", "hello"}}}}, 0}};
    Seed("resource_package", "one-document", single.Build());
}

void SerialStringSeeds()
{
    const std::vector<std::vector<std::string>> lists = {
        {"", "a", "hello world"}, {std::string(300, 'q'), "", "x"}, {"end of list follows"}};
    int number = 0;
    for (const std::vector<std::string>& texts : lists) {
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
        for (const std::string& text : texts)
            (void)WriteSerialString(text.c_str(), stream.Get());
        Seed("serial_string", ("strings-" + std::to_string(++number)).c_str(), stream->GetBytes());
    }
    Seed("serial_string", "end-of-list", Bytes("\x05\x00\x00\x00hello\xFF\xFF\xFF\xFF"));
}

void TextSeeds()
{
    ValueTextBuffer text;
    const uint32_t colors[] = {0xFF000000u, 0x80FF8040u, 0x00000000u, 0xFFFFFFFFu};
    int number = 0;
    for (uint32_t color : colors) {
        for (char separator : {'\0', ',', ';'}) {
            FormatColorText(color, separator, text);
            Seed("color_text", ("formatted-" + std::to_string(++number)).c_str(),
                 std::string(1, '\0') + text);
        }
    }
    const char* const written[][2] = {
        {"hex", "#FF8040"},          {"hex-alpha", "#FF804080"}, {"rgb", "rgb(255,128,64)"},
        {"hsl", "hsl(120,50%,50%)"}, {"name", "darkslategray"},  {"percent", "50%,25%,0,128"},
    };
    for (const auto& seed : written)
        Seed("color_text", seed[0], std::string(1, '\x0F') + seed[1]);

    FormatQuadText(-5, 10, 2147483647, -2147483647 - 1, text);
    Seed("value_text", "rectangle", std::string(1, '\0') + text);
    FormatPairText(320, -240, text);
    Seed("value_text", "point", std::string(1, '\1') + text);
    FormatFloatText(3.25f, 3, text);
    Seed("value_text", "float", std::string(1, '\2') + text);
    FormatDoubleText(-1.5e300, text);
    Seed("value_text", "double", std::string(1, '\3') + text);
    FormatInt64Text(-9007199254740993LL, text);
    Seed("value_text", "int64", std::string(1, '\4') + text);
    Seed("value_text", "bool", std::string(1, '\0') + BoolText(true));

    CGPFont font;
    font.SetFace("Sans Serif");
    font.SetFace2("Fallback");
    font.SetBold(true);
    font.SetTextColor(0xFF336699u);
    font.SetCarve(3, 2, 0x80808080u);
    char form[512];
    Seed("font_text", "text-form", font.WriteText(form, sizeof form));
    Seed("font_text", "faces-and-attributes",
         Bytes("Courier\\\\Mono\\\x00\x10\x20\x30\x40\x50\x60\x70\x80\x90\xA0\xB0\xFF\xFF\x07\x00"));
}

// Small texts of every UTF-8 length for the texter: the choice byte (editable, rich, single
// line), the prefix character and the insertion point, then the text.
void TexterTextSeeds()
{
    Seed("texter_text", "ascii",
         Bytes("\x01\x26\x01"
               "a\r\nb &&x &File\tend"));
    Seed("texter_text", "two-byte",
         Bytes("\x03\x00\x02"
               "gr\xC3\xBC\xC3\x9F\n\xC3\xA9"));
    Seed("texter_text", "three-byte",
         Bytes("\x02\x00\x05"
               "\xE2\x82\xAC \xE6\x97\xA5\n\xE6\x9C\xAC"));
    Seed("texter_text", "four-byte",
         Bytes("\x07\x26\x03"
               "\xF0\x9F\x98\x80 \xF0\x9F\x8E\x89\n"));
    Seed("texter_text", "cut-short",
         Bytes("\x00\x0A\x09"
               "x\xC3\xE2\x28\xA1\xF0\x9F\x80\xFF"));
    // Bold 1, the text "ab", two high characters, a null picture, an unknown type.
    Seed("texter_text", "document",
         Bytes("\x01\x00\x00\x03\x01\x16"
               "ab\x01\x17\x81\x40\x01\x18\x04\x19"));
}

void UnicodeSeeds()
{
    const std::u16string texts[] = {
        u"plain ASCII text",
        u"Gr\u00FC\u00DFe \u00E0 la cr\u00E8me",
        u"\u65E5\u672C\u8A9E\u30C6\u30AD\u30B9\u30C8",
        u"\U0001F600 and \U0001F389",
        std::u16string(u"lone ") + char16_t{0xD83D} + u" surrogate " + char16_t{0xDE00},
    };
    int number = 0;
    for (const std::u16string& units : texts) {
        char* text = Utf16TextToUtf8(units.c_str());
        Seed("unicode", ("utf8-" + std::to_string(++number)).c_str(), text != nullptr ? text : "");
        FreeAndNull(text);
        std::string bytes;
        for (char16_t unit : units)
            bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
        Seed("unicode", ("utf16-" + std::to_string(number)).c_str(), bytes);
        Seed("text_encoding", ("utf16le-bom-" + std::to_string(number)).c_str(), "\xFF\xFE" + bytes);
    }
    Seed("text_encoding", "utf8-bom", "\xEF\xBB\xBFtext");
    Seed("text_encoding", "utf32le-bom", Bytes("\xFF\xFE\0\0t\0\0\0"));
    Seed("text_encoding", "utf32be-bom", Bytes("\0\0\xFE\xFF\0\0\0t"));
    Seed("text_encoding", "utf16be-bom", Bytes("\xFE\xFF\0t"));
}

void ByteEncodingSeeds()
{
    const std::string bytes = Bytes("\x00\x01\x7F\x80\xFE\xFF the quick brown fox");
    std::vector<char> text(Base64EncodedSize(static_cast<int>(bytes.size()), Base64Padding::Add, 8));
    (void)Base64Encode(bytes.data(), static_cast<int>(bytes.size()), text.data(), text.size(), '/',
                       Base64Padding::Add, 8);
    Seed("byte_encoding", "base64", text.data());
    std::vector<char> hex(2 * bytes.size() + 1);
    (void)BytesToHex(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()),
                     hex.data(), hex.size(), true);
    Seed("byte_encoding", "hex", hex.data());
}

void StringArraySeeds()
{
    const char* const lists[][4] = {{"alpha", "beta", "Alpha", "gamma"}, {"one", "", "one", "two"}};
    int number = 0;
    for (const auto& items : lists) {
        RefPtr<CLQStringArray> array = MakeRef<CLQStringArray>(
            CLQStringArray::Uniqueness::Any, CLQStringArray::LetterCase::Sensitive, "\n", "\n");
        for (const char* item : items)
            (void)array->Add(item);
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
        array->WriteText(stream.Get(), 0);
        Seed("string_array", ("lines-" + std::to_string(++number)).c_str(),
             stream->GetBytes() + "\n\x01\x01");
    }
}

void TableAndPlatformSeeds()
{
    Seed("table_data", "names-and-cells",
         Bytes("people\0title\0name\0n\0x\0some text\0more\0\x12\x34\x56\x78"
               "\x9A\xBC\xDE\xF0\x01\x02\x03\x04\x00\x01\x02\x03\x04\x05"));
    Seed("platform_services", "plugin-path", Bytes("C:\\home\\\0plugins\\\0editor"));
    Seed("platform_services", "web-link", "https://example.org/a?b=c");
    Seed("platform_services", "mail-link", "mailto:someone@example.org");
    Seed("platform_services", "document", "C:\\docs\\letter.txt");
    Seed("platform_services", "program", "..\\tools\\run.exe. ");
}

// The lexer table stream as the scanners write it: a hand-made scanner in the table form,
// the same bytes read as the machine form, and regular-expression rules whose classes
// reach beyond 0x7F, which only the machine form holds.
std::string LexerTable(ILexScanner& scanner)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
    if (!scanner.WriteTable(stream.Get(), 0)) {
        std::fprintf(stderr, "a lexer table was not written\n");
        ++g_failures;
    }
    return stream->GetBytes();
}

void LexerTableSeeds()
{
    ILexScannerManual* manual = CreateLexScanner(nullptr);
    const char* const patterns[][3] = {
        {"S", "[a-z]", "I"}, {"I", "[a-z0-9]", "I"},        {"I", "@other_\n:ID<1", "D"}, {"S", "[0-9]", "N"},
        {"N", "[0-9]", "N"}, {"N", "@other_\n:NUM<1", "D"}, {"S", "+\n:PLUS+1=2", "D"},   {"S", "<=", "D"},
    };
    for (const auto& pattern : patterns)
        (void)manual->AddPatternTransition(pattern[0], pattern[1], pattern[2]);
    std::string table = LexerTable(*manual);
    Seed("lexer_table", "hand-made-table", table);
    if (table.size() > 3)
        table[3] = '0';
    Seed("lexer_table", "hand-made-machine", table);
    ReleaseLexScanner(manual);
    ILexScannerRegular* regular = CreateLexScannerRegular(LexOptimize::Off);
    const char* const rules[] = {"[a-zA-Z_][a-zA-Z0-9_]*", "[0-9]+('.'[0-9]+)?", "'<='|'<'|/+", "[ \t\r\n]+",
                                 "[^ -~]+"};
    for (int token = 1; token <= 5; ++token)
        (void)regular->AddRule(rules[token - 1], token);
    Seed("lexer_table", "expressions-machine", LexerTable(*regular));
    ReleaseLexScanner(regular);
}

// Documents that other XML readers take whole, each read by both markup parsers: percent
// signs, equals signs, closers and quotes in text and values, names beyond ASCII, an
// internal subset, instructions of every kind, a leading byte-order mark, and one cut
// inside a token.
const char* const kOrdinaryMarkup[][2] = {
    {"percent-signs", "<r><a>%d</a><b>x</b></r><a>5 % off</a><r>x% <b/></r><r>%name <b/></r><a x=\"%b\"/>"},
    {"text-characters", "<r><a>x = y</a><a>it's</a><a>1 > 0</a><d>''</d><l>unix:tmpdir=/tmp</l></r>"},
    {"value-characters", "<r><a href=\"p?q=1\"/><a x=\"it's\"/><a x='say \"hi\"'/></r>"},
    {"names-beyond-ascii", "<gr\xC3\xBC\xC3\x9F"
                           "e \xC3\xA9t\xC3\xA9=\"1\">\xC3\xBC</gr\xC3\xBC\xC3\x9F"
                           "e>"},
    {"internal-subset", "<!DOCTYPE r [ <!ENTITY e \"v\"> <!-- ] --> ]><r/>"},
    {"instructions", "<?pi k=\"v\"?><?xml-stylesheet href=\"a.xsl\"?><r/>"},
    {"byte-order-mark", "\xEF\xBB\xBF<a/>"},
    {"cut-inside-a-token", "<r><a>x</a>&am"},
};

// The markup parsers start from the benchmark's generated documents, cut short, and from
// the form the XML serializer writes: an element per line, text on a line of its own; the
// ABNF reader from the style-sheet reader's grammar and from rules of every form it reads.
void MarkupSeeds()
{
    for (const auto& [name, text] : kOrdinaryMarkup) {
        Seed("xml_parser", name, text);
        Seed("html_parser", name, text);
    }
    Seed("xml_parser", "generated-document", MakeXmlDocument(3000, nullptr));
    Seed("xml_parser", "serializer-form",
         "<?xml version=\"1.0\" ?>\r\n<form caption=\"Main\" width=\"200\" >\r\n<button id=\"ok\" />\r\n"
         "<label >\r\nName &amp; place\r\n</label>\r\n<memo >\r\n<![CDATA[ padded "
         "]]>\r\n</memo>\r\n</form>\r\n");
    Seed("html_parser", "generated-soup", MakeHtmlText(3000));
    Seed("abnf_reader", "style-sheet-grammar",
         "rulelist =/ \"for\" 1*( rule / ttt / sss / (*c-wsp c-nl) )\r\n");
    Seed("abnf_reader", "every-form",
         "start = \"a\" 1*\"b\" / (c d)\r\nc = \"for\" ; note\r\n  / *\"x\"\r\nd =/ 2*3c <prose>\r\n"
         "e = [b] %x41.42 %d1-9 %b01 %s\"q\" %i\"r\"\r\n");
}

void WritePackedDibSeeds()
{
    for (const auto& [name, bytes] : PackedDibSeeds())
        Seed("packed_dib", name.c_str(), std::string(bytes.begin(), bytes.end()));
}

void WriteImageReaderSeeds()
{
    for (const ImageFileFixture& fixture : AllImageFileFixtures())
        Seed("image_bmp_ico", fixture.name.c_str(), std::string(fixture.bytes.begin(), fixture.bytes.end()));
    for (const StoredPngFixture& fixture : StoredPngFixtures())
        Seed("image_png", fixture.name, std::string(fixture.bytes.begin(), fixture.bytes.end()));
    for (const JpegFixture& fixture : JpegFixtures())
        Seed("image_jpeg", fixture.name, std::string(fixture.bytes.begin(), fixture.bytes.end()));
    for (const GifFixture& fixture : GifFixtures())
        Seed("image_gif", fixture.name, std::string(fixture.bytes.begin(), fixture.bytes.end()));
    for (const ImageFileFixture& fixture : RasterFileFixtures())
        Seed("image_tiff_pcx_raw", fixture.name.c_str(),
             std::string(fixture.bytes.begin(), fixture.bytes.end()));
    for (const ImageFileFixture& fixture : WmfFixtures())
        Seed("vector_wmf", fixture.name.c_str(), std::string(fixture.bytes.begin(), fixture.bytes.end()));
    for (const ImageFileFixture& fixture : EmfFixtures())
        Seed("vector_emf", fixture.name.c_str(), std::string(fixture.bytes.begin(), fixture.bytes.end()));
}

} // namespace

// The generators' input: the values FuzzedDataProvider reads from the back, each a byte
// (value minus the range's least), the first read last.
std::string GeneratorSeed(const std::vector<uint8_t>& values)
{
    return std::string(values.rbegin(), values.rend());
}

void SyntaxGeneratorSeeds()
{
    // S -> E; E -> E PLUS T | T; T -> ID over the terminals PLUS (0) and ID (1), fed
    // "ID PLUS ID".
    Seed("syntax_generators", "expressions",
         GeneratorSeed({1, 2, 4, 0, 1, 3, 1, 3, 3, 0, 5, 1, 1, 5, 2, 1, 2, 3, 3, 2, 3}));
    // S -> A | B; A -> x y; B -> x z: LL needs a nested table; fed "x z".
    Seed("syntax_generators", "nested-lookahead",
         GeneratorSeed({2, 2, 4, 0, 1, 3, 0, 1, 5, 1, 2, 0, 2, 2, 2, 0, 4, 2, 2, 4}));
    // S -> S a | ε and S -> a S | ε over the terminal a (0): a nullable start symbol on a
    // right side; fed "a a a". With one non-terminal a left side takes no byte.
    Seed("syntax_generators", "nullable-start-left", GeneratorSeed({0, 0, 2, 2, 1, 0, 0, 3, 2, 2, 2}));
    Seed("syntax_generators", "nullable-start-right", GeneratorSeed({0, 0, 2, 2, 0, 1, 0, 3, 2, 2, 2}));
    // S -> ε | N; N -> S N | ε | b N b over the terminal b (0): N derives N, so tables that
    // keep its conflicts cycle; fed "b", and "b b".
    Seed("syntax_generators", "cyclic-grammar-b",
         GeneratorSeed({0, 1, 5, 0, 0, 0, 1, 3, 1, 2, 1, 3, 1, 0, 1, 3, 0, 3, 0, 1, 2}));
    Seed("syntax_generators", "cyclic-grammar-bb",
         GeneratorSeed({0, 1, 5, 0, 0, 0, 1, 3, 1, 2, 1, 3, 1, 0, 1, 3, 0, 3, 0, 2, 2, 2}));
}

// The reader is picked by the first byte: 0 custom block, 1 file drop, 2 texts.
void TransferBlockSeeds()
{
    RefPtr<CLQSerialCluster> cluster = MakeRef<CLQSerialCluster>();
    cluster->Add(FuzzTreeSerializer::Make("A").Get());
    std::vector<uint8_t> custom = WriteCustomBlock("rows", ExampleTree("A").Get(), cluster.Get());
    if (custom.empty())
        ++g_failures;
    Seed("transfer_blocks", "custom-block", '\0' + std::string(custom.begin(), custom.end()));
    std::vector<uint8_t> files = WriteFileDrop({"C:\\a.txt", "C:\\docs\\b \xe4\xb8\xad.txt"});
    Seed("transfer_blocks", "file-drop", '\1' + std::string(files.begin(), files.end()));
    Seed("transfer_blocks", "texts", Bytes("\2h\0\xe9\0\0\0"));
}

// String files with every line kind, in code page 936; Base64 texts with both 64th
// characters, breaks and padding.
void ResourceTextSeeds()
{
    Seed("string_table", "lines", "# \xD7\xA2\xCA\xCD\r\n\r\nkey = \xC4\xE3\xBA\xC3\r\nt=a=b\r\n");
    Seed("string_table", "quoted", "q=\"one\r\ntwo\"\r\nmulti=1\r\n\t2\r\nrepeat=x\r\nrepeat=y");
    Seed("string_table", "no-equals", "no equals\r\nkey=v\r\n\tstray");
    Seed("base64_text", "groups", "QUJD\r\nQUI=\nQUI");
    Seed("base64_text", "last-chars", "//8=--8=+/-_");
}

// Each named codec's own output over a text, fed in small and large pieces.
void CodecStreamSeeds()
{
    const std::string text = "the codec reads the bytes, the codec writes the bits; " +
                             std::string(300, 'z') + "and the window slides over the text of the codec";
    int rows = 0;
    for (int row = 0; GetCodecName(row) != nullptr; rows = ++row) {
        std::unique_ptr<CLQCompress> codec(CreateCompressor(GetCodecName(row)));
        codec->Write(text.data(), int32_t(text.size()));
        codec->Finish();
        int32_t size = 0;
        const uint8_t* bytes = codec->GetOutput(&size);
        const std::string stream(reinterpret_cast<const char*>(bytes), size_t(size));
        const std::string name = GetCodecName(row);
        Seed("codec_streams", (name + "-small-pieces").c_str(), std::string(1, char(row)) + '\0' + stream);
        Seed("codec_streams", (name + "-whole").c_str(), std::string(1, char(row)) + '\xFF' + stream);
    }
    // One past the last row is a name no codec has.
    Seed("codec_streams", "unknown-name", std::string(1, char(rows)) + '\x01' + text);
}

// Raw and zlib-wrapped streams of the "lzh" compressor (fixed, dynamic and stored blocks),
// the second byte giving small or whole pieces.
void InflateSeeds()
{
    const std::string text = "inflate reads the window and the codes; " + std::string(200, 'w') +
                             "the lengths, the distances and the end of the block";
    std::string noise;
    uint32_t state = 77;
    for (int i = 0; i < 3000; ++i) {
        state = state * 1103515245u + 12345u;
        noise.push_back(char(state >> 24));
    }
    std::string longText;
    while (longText.size() < 40000)
        longText += text + std::to_string(longText.size());
    const std::pair<const char*, const std::string*> inputs[] = {
        {"fixed", &text}, {"stored", &noise}, {"dynamic", &longText}};
    for (const auto& [name, input] : inputs) {
        std::unique_ptr<CLQCompress> codec(CreateCompressor("lzh"));
        codec->Reset();
        codec->Write(input->data(), int32_t(input->size()));
        codec->Finish();
        int32_t size = 0;
        const uint8_t* bytes = codec->GetOutput(&size);
        const std::string stream(reinterpret_cast<const char*>(bytes), size_t(size));
        uint32_t adler = Adler32(1, input->data(), input->size());
        std::string trailer;
        for (int shift = 24; shift >= 0; shift -= 8)
            trailer.push_back(char(adler >> shift));
        Seed("inflate", (std::string("raw-") + name).c_str(), Bytes("\x00\x01") + stream);
        Seed("inflate", (std::string("zlib-") + name).c_str(), Bytes("\x01\xFF\x78\x9C") + stream + trailer);
    }
}

// A small old GNU archive: a folder, two files and the end blocks; a GNU one with long
// names and links; a POSIX one with a prefix and extended headers.
void TarArchiveSeeds()
{
    std::string archive;
    auto entry = [&archive](const std::string& name, const std::string& data, char type,
                            const std::string& magic = Bytes("ustar  \0"), const std::string& link = "",
                            const std::string& prefix = "") {
        std::string header(512, '\0');
        header.replace(0, name.size(), name);
        header.replace(157, link.size(), link);
        header.replace(345, prefix.size(), prefix);
        char field[16];
        std::snprintf(field, sizeof(field), "%011o", unsigned(data.size()));
        header.replace(124, 11, field);
        header.replace(136, 11, "14524155400");
        header[156] = type;
        header.replace(257, 8, magic);
        header.replace(148, 8, "        ");
        int sum = 0;
        for (char c : header)
            sum += static_cast<signed char>(c);
        std::snprintf(field, sizeof(field), "%06o", unsigned(sum));
        header.replace(148, 7, std::string(field, 6) + '\0');
        archive += header + data;
        archive.resize((archive.size() + 511) / 512 * 512, '\0');
    };
    entry("top/", "", '5');
    entry("top/a.txt", "alpha\n", '0');
    entry("top/sub/b.bin", std::string(700, 'b'), '0');
    archive.resize(archive.size() + 1024, '\0');
    Seed("tar_archive", "old-gnu", archive);

    archive.clear();
    const std::string longName = "top/" + std::string(120, 'n');
    entry("././@LongLink", longName + '\0', 'L');
    entry(longName.substr(0, 100), "long\n", '0');
    entry("././@LongLink", longName + '\0', 'K');
    entry("top/hard", "", '1', Bytes("ustar  \0"), longName.substr(0, 100));
    entry("top/sym", "", '2', Bytes("ustar  \0"), "hard");
    archive.resize(archive.size() + 1024, '\0');
    Seed("tar_archive", "gnu-long-names-and-links", archive);

    archive.clear();
    const std::string posix = Bytes("ustar\0") + "00";
    entry("PaxHeaders/x", "30 mtime=1700000000.123456789\n14 path=top/x\n", 'x', posix);
    entry("top/short", "abc", '0', posix);
    entry("b.txt", "split\n", '0', posix, "", "top/deep");
    entry("PaxHeaders/g", "16 comment=glob\n", 'g', posix);
    archive.resize(archive.size() + 1024, '\0');
    Seed("tar_archive", "posix-prefix-and-extended", archive);
}

// QRtf in the form the rich-text saver writes (tags directly followed by their values), with
// the reader's other forms; RTF of every part of its reader; PDF heads and trailers as
// writers end them.
void DocumentSeeds()
{
    Seed("document_qrtf", "saver-form",
         "qxv:rtfff\"Liberation Sans\"fs12fb1fi0fu0fp3t\"Hello, "
         "\\\"world\\\"\"t\"\r\n\"fb0t\"C:\\\\dir\\\\\"d1");
    Seed("document_qrtf", "colours-and-blanks",
         " \t\r\nQXV:RTF ftc #255,0,0\r\nfbc #12,34,56 zz -42\tfs\n9 t \"gr\xC3\xBC\xC3\x9F\" FB 7");
    Seed("document_qrtf", "faults", "qxv:rtf fb 1 2 ftc 255 ff 3 t \"open");
    Seed("document_rtf", "tables", RtfSampleOfTables());
    Seed("document_rtf", "data", RtfSampleOfData());
    Seed("document_rtf", "code-pages",
         "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset0 A;}{\\f1\\fcharset204 B;}"
         "{\\f2\\fcharset128 C;}{\\f3 D;}}\\f1 \\'cf\\line\\tab{\\b\\f2 \\'82\\'a0\\'82}\\plain \\'e9"
         "{\\rtlch\\f0 caf\\'e9\\tab}{\\rtlch\\dbch\\f2 \\'82\\'a0}\\f3 \\'cf\\par}");
    Seed("document_rtf", "faults", "{\\rtf1 a}}}{\\'zz{\\*\\objdata ffffffff\r\nffffffff\r\nffffffff\r\n");
    Seed("document_rtf", "unicode-and-font-groups",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 A;}{\\f1{\\*\\panose 02}B;}}a {\\f1 code} caf\\u233e "
         "\\uc2 x\\u20320\\'c4\\'e3{\\uc0\\b \\u-10179\\u-8704}\\u-10179?\\'3f\\u70000\\{\\par}");
    Seed("document_pdf", "pdf-1.4",
         "%PDF-1.4\r\n%\xE2\xE3\xCF\xD3\r\n1 0 obj\r\n<< /Type /Catalog >>\r\nendobj\r\n"
         "trailer\r\n<< /Root 1 0 R >>\r\nstartxref\r\n1234\r\n%%EOF\r\n");
    Seed("document_pdf", "cr-only", "%PDF-1.3\r\n" + std::string(1500, 'x') + "startxref\r77\r%%EOF");
    Seed("document_pdf", "lf-only", "%PDF-1.7\nstartxref\n99\n%%EOF\n");
}

// WAVE files of the layouts the chunk reader meets, and MP3 frame runs of each version with
// side information and main data from a fixed noise (the harness adds the ID3v1 tag). The
// MP3 seeds named lame-* are frames lame wrote (--nores -t), kept as they stand: this
// writer leaves them.
void AudioSeeds()
{
    const std::string data = IrregularBytes(700, 9);
    Seed("audio_wave", "pcm16-stereo", PcmWave(44100, 2, 16, data));
    Seed("audio_wave", "pcm8-mono", PcmWave(8000, 1, 8, data.substr(0, 301)));
    Seed("audio_wave", "list-info-fact",
         WaveFile({{"fmt ", WaveFormat(1, 1, 22050, 16, 0)},
                   {"LIST", std::string("INFOISFT\x03\0\0\0sox\0ICRD\x04\0\0\0"
                                        "2024",
                                        28)},
                   {"fact", std::string("\x10\0\0\0", 4)},
                   {"data", data}}));
    Seed("audio_wave", "unknown-chunk",
         WaveFile({{"fmt ", WaveFormat(3, 2, 48000, 32)}, {"JUNK", data.substr(0, 28)}, {"data", data}}));
    const struct
    {
        const char* name;
        uint8_t header[4];
        int length;
    } frames[] = {
        {"mpeg1-joint-stereo", {0xFF, 0xFB, 0x90, 0x64}, 417},
        {"mpeg1-mono-crc", {0xFF, 0xFA, 0x90, 0xC4}, 417},
        {"mpeg2-stereo", {0xFF, 0xF3, 0x80, 0x44}, 208},
        {"mpeg25-mono", {0xFF, 0xE3, 0x48, 0xC4}, 288},
    };
    for (const auto& frame : frames) {
        std::string run;
        for (int i = 0; i < 3; ++i) {
            run.append(reinterpret_cast<const char*>(frame.header), 4);
            run += IrregularBytes(static_cast<size_t>(frame.length - 4), static_cast<uint32_t>(i + 20));
        }
        Seed("audio_mp3", frame.name, run);
    }
    std::string tagged = std::string("ID3\x03\0\0\0\0\0\x14", 10) + std::string(20, '\0');
    tagged += std::string("\xFF\xFB\x90\x64", 4) + std::string(413, '\0');
    Seed("audio_mp3", "id3v2-silence", tagged);
}

// The serializer library's readers start from what its writers make: CSV tables with every
// kind of value the writer quotes, an XML document with attributes, escaped and edge-blank
// texts and instructions, and a table-data stream of text, number and byte fields.
void SerializerSeeds()
{
    Seed("csv_table", "quoted-and-plain",
         WriteCsvRows({{"name", "town", "note"},
                       {"Ann", "", "says \"hi\", then\r\nleaves"},
                       {" padded ", "back\\slash", "\xE2\x82\xAC"}}));
    Seed("csv_table", "recent-colors", "255,0,0\r\n0,128,255\r\n,,\r\n");

    RefPtr<CLQBDXml> document = MakeRef<CLQBDXml>();
    RefPtr<CLQBDPropBag> attributes = MakeRef<CLQBDPropBag>(CaseFold::Off);
    attributes->SetString("caption", "Fish & \"Chips\" <1>", BDSetMode::Replace);
    attributes->SetString("width", "200", BDSetMode::Replace);
    document->BeginNode("form", attributes.Get());
    document->AddInstruction("layout", "rows=2");
    document->AddNode("button", nullptr);
    document->BeginNode("label", nullptr);
    document->AddText("Name & place <here>", 0);
    document->EndNode("label");
    document->BeginNode("memo", nullptr);
    document->AddText(" padded ]]> text ", 0);
    document->EndNode("memo");
    document->EndNode("form");
    Seed("xml_document", "form", WriteXmlText(document.Get()));

    RefPtr<CLQTableData> table = MakeRef<CLQTableData>("people", 0u);
    table->SetTitle("People");
    (void)table->GetFieldList()->AddField("name", BDFieldKind::Text, BDFieldNames::Unique);
    (void)table->GetFieldList()->AddField("age", BDFieldKind::Int, BDFieldNames::Unique);
    (void)table->GetFieldList()->AddField("photo", BDFieldKind::Binary, BDFieldNames::Unique);
    for (int i = 0; i < 3; ++i) {
        RefPtr<CLQRecordData> record = MakeRef<CLQRecordData>(3);
        record->SetText(0, i == 1 ? "" : "Ann");
        record->SetInt(1, 30 + i);
        record->SetBinary(2, "\x00\xFF", i);
        (void)table->AddRecord(record.Get());
    }
    RefPtr<CLQSerializeTableData> serializer = MakeRef<CLQSerializeTableData>();
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("", "w+b");
    (void)serializer->Write(table.Get(), stream.Get(), nullptr);
    Seed("table_data_stream", "three-records", stream->GetBytes());
}

// Graph files from the graph serializer: an empty root, and a layer with a text, a bag and
// rectangles.
void GraphTreeSeeds()
{
    RefPtr<CLQSerialCluster> cluster = MakeRef<CLQSerialCluster>();
    cluster->Add(MakeRef<CLQSerializePropBag>().Get());
    auto serializer = RefPtr<CLQSerializeGraph>::Adopt(new CLQSerializeGraph);
    auto empty = RefPtr<CGraphDefaultRoot>::Adopt(new CGraphDefaultRoot);
    RefPtr<CGraphDefaultRoot> example = MakeGraphFuzzExample();
    const std::pair<const char*, CGraphDefaultRoot*> graphs[] = {{"empty-root", empty.Get()},
                                                                 {"layer-with-rectangles", example.Get()}};
    for (const auto& [name, graph] : graphs) {
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create({}, "w+b");
        if (!serializer->Write(static_cast<IGPGraphObject*>(graph), stream.Get(), cluster.Get()))
            ++g_failures;
        Seed("graph_tree", name, stream->GetBytes());
    }
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <tests/fuzz folder>\n", argv[0]);
        return 2;
    }
    g_folder = argv[1];
    ObjectTreeSeeds();
    SerialClusterSeeds();
    ResourcePackageSeeds();
    SerialStringSeeds();
    TextSeeds();
    UnicodeSeeds();
    TexterTextSeeds();
    ByteEncodingSeeds();
    StringArraySeeds();
    TableAndPlatformSeeds();
    LexerTableSeeds();
    WritePackedDibSeeds();
    WriteImageReaderSeeds();
    SyntaxGeneratorSeeds();
    MarkupSeeds();
    TransferBlockSeeds();
    ResourceTextSeeds();
    CodecStreamSeeds();
    InflateSeeds();
    TarArchiveSeeds();
    DocumentSeeds();
    AudioSeeds();
    SerializerSeeds();
    GraphTreeSeeds();
    return g_failures == 0 ? 0 : 1;
}
