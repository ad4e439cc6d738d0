#pragma once

#include <string>
#include <vector>

// Documents that independent XML readers take whole, which the XML parser once cut short
// or refused, read by the tests of both markup parsers. `xml` is what an independent XML
// reader reads in them, less the blank runs before tags that the XML parser never
// reports: a percent sign is text wherever it stands, "=", ">" and quotes in text are
// text, a value holds every character but its own quote, with its character references
// read as the characters they name and its literal tabs and line breaks as spaces, names
// hold bytes from 0x80 up, a document type's internal subset is skipped, and an
// instruction's content is text up to its closer, whatever its target. `html` is the tag soup the HTML parser
// makes of them, as it always did but for a value holding the other quote character; empty when it is the
// same as `xml`.
struct OrdinaryMarkup
{
    const char* name;
    const char* text;
    std::vector<std::string> xml;
    std::vector<std::string> html;
};

inline const std::vector<OrdinaryMarkup>& OrdinaryMarkupDocuments()
{
    static const std::vector<OrdinaryMarkup> documents = {
        {"percent before an end tag",
         "<r><a>%d</a><b>x</b></r>",
         {"begin r -", "begin a -", "text %d 0", "end a", "begin b -", "text x 0", "end b", "end r"},
         {}},
        {"percent between blanks", "<a>5 % off</a>", {"begin a -", "text 5 % off 0", "end a"}, {}},
        {"percent before a blank and a tag",
         "<r>x% <b/></r>",
         {"begin r -", "text x%  0", "empty b -", "end r"},
         {}},
        {"percent and a name before a tag",
         "<r>%name <b/></r>",
         {"begin r -", "text %name  0", "empty b -", "end r"},
         {}},
        {"percent in a value", "<a x=\"%b\"/>", {"empty a {x=%b}"}, {}},
        {"a whole parameter reference stays one",
         "<a>%pe; x</a>",
         {"begin a -", "text %pe; x 0", "end a"},
         {}},
        {"equals sign in text", "<a>x = y</a>", {"begin a -", "text x = y 0", "end a"}, {}},
        {"apostrophe in text", "<a>it's</a>", {"begin a -", "text it's 0", "end a"}, {}},
        {"closer in text", "<a>1 > 0</a>", {"begin a -", "text 1 > 0 0", "end a"}, {}},
        {"quotes as the whole text",
         "<default>''</default>",
         {"begin default -", "text '' 0", "end default"},
         {"begin default -", "text  0", "end default"}},
        {"an address in text",
         "<listen>unix:tmpdir=/tmp</listen>",
         {"begin listen -", "text unix:tmpdir=/tmp 0", "end listen"},
         {}},
        {"equals sign and question mark in a value", "<a href=\"p?q=1\"/>", {"empty a {href=p?q=1}"}, {}},
        {"closers in a value", "<a x=\"1 > 0 /> ?>\"/>", {"empty a {x=1 > 0 /> ?>}"}, {}},
        {"apostrophe in a double-quoted value", "<a x=\"it's\"/>", {"empty a {x=it's}"}, {}},
        {"double quotes in a single-quoted value", "<a x='say \"hi\"'/>", {"empty a {x=say \"hi\"}"}, {}},
        {"names beyond ASCII",
         "<gr\xC3\xBC\xC3\x9F"
         "e \xC3\xA9t\xC3\xA9=\"1\" x\xE2\x82\xAC-2.b=\"2\">\xC3\xBC</gr\xC3\xBC\xC3\x9F"
         "e>",
         {"begin gr\xC3\xBC\xC3\x9F"
          "e {\xC3\xA9t\xC3\xA9=1,x\xE2\x82\xAC-2.b=2}",
          "text \xC3\xBC 0",
          "end gr\xC3\xBC\xC3\x9F"
          "e"},
         {}},
        {"a name that begins beyond ASCII", "<\xC3\xA9t\xC3\xA9/>", {"empty \xC3\xA9t\xC3\xA9 -"}, {}},
        {"internal subset skipped",
         "<!DOCTYPE r [ <!ENTITY e \"v\"> ]><r/>",
         {"doctype DOCTYPE [r]", "empty r -"},
         {"declaration DOCTYPE {r=true,[=true,ENTITY=true,e=true,v=true}", "text  ]> 0", "empty r -"}},
        {"internal subset with brackets in literals, references and comments",
         "<!DOCTYPE r SYSTEM \"r.dtd\" [<!ENTITY % p 'a]>'> %p; <!-- ] --> <?pi ]?>]\n><r/>",
         {"doctype DOCTYPE [r,SYSTEM,r.dtd]", "empty r -"},
         {"declaration DOCTYPE {r=true,SYSTEM=true,r.dtd=true,[=true,ENTITY=true,%=true,p=true,a]>=true}",
          "text  %p;  <?pi ]?>]\n> 0", "empty r -"}},
        {"empty internal subset",
         "<!DOCTYPE r []><r/>",
         {"doctype DOCTYPE [r]", "empty r -"},
         {"declaration DOCTYPE {r=true,[]=true}", "empty r -"}},
        {"instruction with pseudo-attributes", "<?pi k=\"v\"?>", {"pi pi k=\"v\""}, {"text <?pi k=v?> 0"}},
        {"instruction whose target begins with xml",
         "<?xml-stylesheet href=\"a.xsl\" type='text/xsl'?><r/>",
         {"pi xml-stylesheet href=\"a.xsl\" type='text/xsl'", "empty r -"},
         {"text <?xml-stylesheet href=a.xsl type=text/xsl?> 0", "empty r -"}},
        {"a character reference in a value is the character it names",
         "<a select=\"'&#10;'\"/>",
         {"empty a {select='\n'}"},
         {"empty a {select='&#10;'}"}},
        {"a reference to the ampersand in a value stays as written",
         "<a x=\"&#38;lt;&#x26;\"/>",
         {"empty a {x=&#38;lt;&#x26;}"},
         {"empty a {x=&#38;lt;&#x26;}"}},
        {"references to blanks in a value stay those characters",
         "<a x=\"&#9;&#13;&#x0A;|&#32;\"/>",
         {"empty a {x=\t\r\n| }"},
         {"empty a {x=&#9;&#13;&#x0A;|&#32;}"}},
        {"literal blanks in a value become spaces",
         "<a x=\"a\tb\nc\r\nd\re\"/>",
         {"empty a {x=a b c d e}"},
         {"empty a {x=a\tb\nc\r\nd\re}"}},
        {"literal and referenced line breaks side by side in a value",
         "<a x='1&#10;\n2'/>",
         {"empty a {x=1\n 2}"},
         {"empty a {x=1&#10;\n2}"}},
        {"markup in an instruction",
         "<?pi a<b/> x=1?>",
         {"pi pi a<b/> x=1"},
         {"text <?pi a 0", "empty b -", "text  x=1?> 0"}},
    };
    return documents;
}
