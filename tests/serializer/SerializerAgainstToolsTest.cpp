// The serializers against other programs' readers: CSV tables we write read by python3's
// csv module, CSV texts read by both, INI texts read by both (configparser), and XML
// documents we write accepted by xmllint and reported alike by python3's expat. Every
// comparison runs one python3 process over all of its cases; texts travel as hex.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "BD/IBDPropBag.h"
#include "BD/IBDStringArray.h"
#include "QXV/IQXVObjectIterator.h"
#include "common/object/IteratorGuard.h"
#include "common/object/MakeRef.h"
#include "common/support/TestMemoryStream.h"
#include "common/values/CLQBDPropBag.h"
#include "resource/strings/CLQPropBagINIRobot.h"
#include "serializer/plaintext/CLQSerializeIni.h"
#include "serializer/support/CsvTableText.h"
#include "serializer/xml/CLQBDXml.h"
#include "serializer/xml/XmlTestDocuments.h"

namespace {

std::string HexOf(const std::string& text)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : text) {
        hex.push_back(kDigits[static_cast<unsigned char>(c) >> 4]);
        hex.push_back(kDigits[static_cast<unsigned char>(c) & 15]);
    }
    return hex;
}

// Rows as one line: values in hex, "," between values, ";" between rows.
std::string CsvRowsLine(const CsvRows& rows)
{
    std::string line;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (r > 0)
            line += ';';
        for (size_t v = 0; v < rows[r].size(); ++v)
            line += (v > 0 ? "," : "") + HexOf(rows[r][v]);
    }
    return line;
}

// A folder of its own for one comparison: the cases go in as files case<n>, the script
// writes one line per case to out.txt.
class ToolFolder
{
public:
    explicit ToolFolder(const char* name)
        : m_path(std::filesystem::temp_directory_path() /
                 ("qxv-" + std::string(name) + "-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(m_path);
    }
    ~ToolFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ToolFolder(const ToolFolder&) = delete;
    ToolFolder& operator=(const ToolFolder&) = delete;

    std::string Path(const std::string& file) const { return (m_path / file).string(); }
    void Write(const std::string& file, const std::string& bytes) const
    {
        std::ofstream out(Path(file), std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // Runs the script over case0 .. case<count - 1> with the word as its second argument;
    // the lines it wrote, or none when it failed.
    std::vector<std::string> RunPython(const std::string& script, int count,
                                       const char* word = "written") const
    {
        Write("run.py", script);
        const std::string command =
            "cd '" + m_path.string() + "' && python3 run.py " + std::to_string(count) + " " + word;
        if (std::system(command.c_str()) != 0)
            return {};
        std::ifstream in(Path("out.txt"), std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

private:
    std::filesystem::path m_path;
};

constexpr char kPythonCsvReader[] = R"(import csv, sys
mode = sys.argv[2] if len(sys.argv) > 2 else 'written'
out = []
for n in range(int(sys.argv[1])):
    with open('case%d' % n, newline='', encoding='utf-8') as f:
        if mode == 'written':
            reader = csv.reader(f, escapechar='\\', doublequote=True)
        else:
            reader = csv.reader(f, skipinitialspace=(mode == 'skip'))
        rows = [row for row in reader if row]
    out.append(';'.join(','.join(v.encode('utf-8').hex() for v in row) for row in rows))
open('out.txt', 'w').write('\n'.join(out) + '\n')
)";

std::string PieceOf(std::mt19937& random, const std::vector<const char*>& pieces, int most)
{
    std::string text;
    for (int i = static_cast<int>(random() % static_cast<unsigned>(most + 1)); i > 0; --i)
        text += pieces[random() % pieces.size()];
    return text;
}

} // namespace

// Random tables with every kind of value the writer must quote, written by us and read by
// csv.reader with the writer's escape (backslash) and doubled quotes: the same rows.
TEST(SerializerAgainstToolsTest, CsvTablesWeWriteReadAlikeInPython)
{
    const std::vector<const char*> pieces = {
        "w", ",", "\"", "\\", "\r", "\n", "\r\n", " ", "\t", "\xC3\xA9\xE2\x82\xAC", "9"};
    std::mt19937 random(115);
    ToolFolder folder("csv-written");
    std::vector<std::string> expected;
    constexpr int kTables = 150;
    for (int n = 0; n < kTables; ++n) {
        CsvRows rows(1 + random() % 4);
        for (std::vector<std::string>& row : rows) {
            row.resize(1 + random() % 4);
            for (std::string& value : row)
                value = PieceOf(random, pieces, 4);
        }
        folder.Write("case" + std::to_string(n), WriteCsvRows(rows));
        expected.push_back(CsvRowsLine(rows));
    }
    const std::vector<std::string> read = folder.RunPython(kPythonCsvReader, kTables);
    ASSERT_EQ(read.size(), expected.size()) << "python3 read the tables";
    for (int n = 0; n < kTables; ++n)
        EXPECT_EQ(read[n], expected[n]) << "table " << n;
}

// Random texts of whole plain or quoted fields (doubled quotes, commas and line ends inside
// quotes), CR LF and LF line ends, empty fields, empty lines and blanks, read by us in
// blank modes 0 and 3 and by csv.reader without and with skipinitialspace. Blanks before a
// quoted field only in the mode-3 texts: csv.reader keeps the field's quotes after them.
TEST(SerializerAgainstToolsTest, CsvTextsReadAlikeByPython)
{
    const std::vector<const char*> plain = {"a", "b c", "\xC3\xA9", "7", "x "};
    const std::vector<const char*> quoted = {"q", "\"\"", ",", "\r\n", "\n", " ", "\xE2\x82\xAC"};
    std::mt19937 random(1151);
    for (const uint8_t mode : {uint8_t{0}, uint8_t{3}}) {
        SCOPED_TRACE(mode);
        ToolFolder folder(mode == 0 ? "csv-read0" : "csv-read3");
        std::vector<std::string> ours;
        std::vector<std::string> texts;
        constexpr int kTexts = 150;
        for (int n = 0; n < kTexts; ++n) {
            std::string text;
            for (int line = 1 + static_cast<int>(random() % 5); line > 0; --line) {
                for (int field = static_cast<int>(random() % 4); field >= 0; --field) {
                    const bool lead = mode == 3 && random() % 3 == 0;
                    if (lead)
                        text += "  ";
                    switch (random() % 4) {
                    case 0:
                        break; // empty
                    case 1:
                        text += "\"" + PieceOf(random, quoted, 4) + "\"";
                        break;
                    default:
                        if (!lead || random() % 2 == 0)
                            text += PieceOf(random, plain, 3);
                        break;
                    }
                    if (field > 0)
                        text += ",";
                }
                text += random() % 2 == 0 ? "\r\n" : "\n";
                if (random() % 5 == 0)
                    text += "\n"; // a line of only its end
            }
            folder.Write("case" + std::to_string(n), text);
            texts.push_back(text);
            ours.push_back(CsvRowsLine(ReadCsvRows(text, mode)));
        }
        const std::vector<std::string> python =
            folder.RunPython(kPythonCsvReader, kTexts, mode == 0 ? "plain" : "skip");
        ASSERT_EQ(python.size(), ours.size()) << "python3 read the texts";
        for (int n = 0; n < kTexts; ++n)
            EXPECT_EQ(ours[n], python[n]) << "text " << n << ": " << texts[n];
    }
}

namespace {

constexpr char kPythonIniReader[] = R"(import configparser, sys
out = []
for n in range(int(sys.argv[1])):
    parser = configparser.ConfigParser(delimiters=('=',), comment_prefixes=('#',), interpolation=None,
                                       strict=False)
    parser.optionxform = str
    with open('case%d' % n, encoding='utf-8', newline='') as f:
        parser.read_string('[s]\n' + f.read().replace('\r\n', '\n'))
    out.append(';'.join(k.encode().hex() + '=' + v.encode().hex() for k, v in parser.items('s')))
open('out.txt', 'w').write('\n'.join(out) + '\n')
)";

std::string IniEntriesLine(IBDPropBag* bag)
{
    std::string line;
    IteratorGuard names(bag->CreateOrderedIterator());
    for (names->First(0); names && !names->IsEnd(0); names->Next()) {
        const auto* name = static_cast<const char*>(names->GetCurrent());
        std::string value = bag->GetString(name);
        for (size_t at = value.find("\r\n"); at != std::string::npos; at = value.find("\r\n", at))
            value.erase(at, 1); // configparser joins continuation lines with LF
        line += (line.empty() ? "" : ";") + HexOf(name) + "=" + HexOf(value);
    }
    return line;
}

} // namespace

// Generated INI texts (keys without blanks, "=" without blanks around it, comment lines,
// blank lines, TAB continuation lines, repeated keys) read by CLQSerializeIni with the
// factory's robot and by configparser: the same keys and values in the same order.
TEST(SerializerAgainstToolsTest, IniTextsReadAlikeByConfigparser)
{
    const std::vector<const char*> keys = {"a", "key", "k_2", "name9"};
    // ASCII values: the INI reader takes other bytes in the locale's code page.
    const std::vector<const char*> words = {"v", "two words", "x=y", "a#b", "1.5"};
    std::mt19937 random(1152);
    CLQPropBagINIRobot robot;
    robot.Configure(true, '\t', true, "\r\n");
    RefPtr<CLQSerializeIni> serializer = MakeRef<CLQSerializeIni>(&robot);
    ToolFolder folder("ini");
    std::vector<std::string> ours;
    std::vector<std::string> texts;
    constexpr int kTexts = 150;
    for (int n = 0; n < kTexts; ++n) {
        std::string text;
        for (int line = 1 + static_cast<int>(random() % 6); line > 0; --line) {
            switch (random() % 5) {
            case 0:
                text += "# note\r\n";
                break;
            case 1:
                text += "\r\n";
                break;
            default:
                text += std::string(keys[random() % keys.size()]) + "=" + PieceOf(random, words, 1) + "\r\n";
                for (int more = static_cast<int>(random() % 3); more > 0 && random() % 2 == 0; --more)
                    text += "\t" + std::string(words[random() % words.size()]) + "\r\n";
                break;
            }
        }
        texts.push_back(text);
        folder.Write("case" + std::to_string(n), text);
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(text);
        RefPtr<IQXVObject> read = RefPtr<IQXVObject>::Adopt(serializer->Read(stream.Get(), nullptr));
        ASSERT_TRUE(read);
        ours.push_back(IniEntriesLine(static_cast<CLQBDPropBag*>(static_cast<IBDPropBag*>(read.Get()))));
    }
    const std::vector<std::string> python = folder.RunPython(kPythonIniReader, kTexts);
    ASSERT_EQ(python.size(), ours.size()) << "python3 read the texts";
    for (int n = 0; n < kTexts; ++n)
        EXPECT_EQ(ours[n], python[n]) << "text " << n << ": " << texts[n];
}

namespace {

// One line per document: "<name a=v ...>" with names and values in hex, "T<hex>" for a
// text, "?target=<hex>" per instruction text, "/" for an end; the writer's CR LF framing
// of texts is removed on python's side.
constexpr char kPythonExpatReader[] = R"(import sys, xml.parsers.expat
out = []
for n in range(int(sys.argv[1])):
    events = []
    buffer = []
    def flush(first):
        text = ''.join(buffer)
        buffer.clear()
        if first and text.startswith('\n'):
            text = text[1:]
            if text.endswith('\n'):
                text = text[:-1]
            if text:
                events.append('T' + text.encode().hex())
    state = {'first': False}
    def start(name, attrs):
        flush(state['first'])
        pairs = [attrs[i].encode().hex() + '=' + attrs[i + 1].encode().hex() for i in range(0, len(attrs), 2)]
        events.append('<' + ' '.join([name.encode().hex()] + pairs) + '>')
        state['first'] = True
    def end(name):
        flush(state['first'])
        state['first'] = False
        events.append('/')
    def pi(target, data):
        flush(state['first'])
        state['first'] = False
        events.append('?' + target.encode().hex() + '=' + data.encode().hex())
    parser = xml.parsers.expat.ParserCreate()
    parser.ordered_attributes = True
    parser.buffer_text = True
    parser.StartElementHandler = start
    parser.EndElementHandler = end
    parser.ProcessingInstructionHandler = pi
    parser.CharacterDataHandler = lambda data: buffer.append(data)
    with open('case%d' % n, 'rb') as f:
        parser.ParseFile(f)
    out.append(' '.join(events))
open('out.txt', 'w').write('\n'.join(out) + '\n')
)";

// Our document in the same form, walked in document order: per node its start, text,
// instructions (by target in order, each text), children, end.
void ExpatLineOfNode(CLQBDXml* document, CLQBDXmlNode* node, std::vector<std::string>& events)
{
    std::string start = "<" + HexOf(document->GetNodeName(node));
    if (IBDPropBag* attributes = document->GetNodeAttributes(node)) {
        IteratorGuard names(attributes->CreateOrderedIterator());
        for (names->First(0); names && !names->IsEnd(0); names->Next()) {
            const auto* name = static_cast<const char*>(names->GetCurrent());
            start += " " + HexOf(name) + "=" + HexOf(attributes->GetString(name));
        }
    }
    events.push_back(start + ">");
    if (*document->GetNodeText(node) != '\0')
        events.push_back("T" + HexOf(document->GetNodeText(node)));
    IteratorGuard targets(document->GetInstructionTargets(node));
    for (targets ? targets->First(0) : void(); targets && !targets->IsEnd(0); targets->Next()) {
        const auto* target = static_cast<const char*>(targets->GetCurrent());
        IBDStringArray* texts = document->GetInstructions(node, target);
        for (int i = 0; i < texts->GetCount(); ++i)
            events.push_back("?" + HexOf(target) + "=" + HexOf(texts->GetAt(i)));
    }
    for (CLQBDXmlNode* child = node->m_firstChild; child != nullptr; child = child->m_next)
        ExpatLineOfNode(document, child, events);
    events.push_back("/");
}

} // namespace

// Random documents of one root element (names from a safe alphabet; texts and values with
// markup characters, quotes, "]]>", edge blanks and non-ASCII; instructions) written by us:
// xmllint accepts each, expat reports the same elements, attributes in order, texts and
// instructions, and our own reading gives the document back.
TEST(SerializerAgainstToolsTest, XmlDocumentsWeWriteReadAlikeInExpat)
{
    const std::vector<const char*> names = {"a", "b_1", "x-y", "n.m", "\xC3\xA9l"};
    const std::vector<const char*> pieces = {"w",   "<", "&",  ">",  "\"",           "'",
                                             "]]>", " ", "\t", "\n", "\xE2\x82\xAC", "z9"};
    const std::vector<const char*> instructionTexts = {"t w", "a&b <c>", "d<"};
    std::mt19937 random(1153);
    ToolFolder folder("xml");
    std::vector<std::string> ours;
    std::vector<std::string> files;
    constexpr int kDocuments = 100;
    for (int n = 0; n < kDocuments; ++n) {
        RefPtr<CLQBDXml> document = MakeRef<CLQBDXml>();
        document->BeginNode("r", nullptr);
        int depth = 1;
        for (int step = 0; step < 20; ++step) {
            switch (random() % 6) {
            case 0:
                document->BeginNode(names[random() % names.size()], nullptr);
                ++depth;
                break;
            case 1:
                if (depth > 1) {
                    document->EndNode(nullptr);
                    --depth;
                }
                break;
            case 2:
                document->AddNode(names[random() % names.size()], nullptr);
                break;
            case 3: {
                CLQBDXmlNode* node = document->GetFirstNode();
                while (node->m_lastChild != nullptr && random() % 2 == 0)
                    node = node->m_lastChild;
                document->SetNodeAttribute(node, names[random() % names.size()],
                                           PieceOf(random, pieces, 4).c_str());
                break;
            }
            case 4:
                document->AddText(PieceOf(random, pieces, 5).c_str(), 1);
                break;
            default:
                document->AddInstruction("pi", instructionTexts[random() % instructionTexts.size()]);
                break;
            }
        }
        const std::string text = WriteXmlText(document.Get());
        ASSERT_NE(text, "<refused>");
        const std::string file = "case" + std::to_string(n);
        folder.Write(file, text);
        files.push_back(folder.Path(file));
        std::vector<std::string> events;
        ExpatLineOfNode(document.Get(), document->GetFirstNode(), events);
        std::string line;
        for (const std::string& event : events)
            line += (line.empty() ? "" : " ") + event;
        ours.push_back(line);
        RefPtr<CLQBDXml> read = ReadXmlText(text, true);
        EXPECT_EQ(DescribeXml(read.Get()), DescribeXml(document.Get())) << text;
    }
    std::string command = "xmllint --noout";
    for (const std::string& file : files)
        command += " '" + file + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << "xmllint accepts every document";
    const std::vector<std::string> python = folder.RunPython(kPythonExpatReader, kDocuments);
    ASSERT_EQ(python.size(), ours.size()) << "python3 read the documents";
    for (int n = 0; n < kDocuments; ++n)
        EXPECT_EQ(ours[n], python[n]) << "document " << n;
}
