#pragma once

// One small window written in each syntax that declares controls, for the tests that read
// the same window in every syntax and for the soak rounds that load them all.

// One window written in one syntax; read from the path given, which picks no reader (each
// text names its reader on its first line, or is an HTML page).
struct OneWindowForm
{
    const char* syntax;
    const char* form;
    const char* path;
};

// A box "b" holding a static "s" with the text "hi", handed to the window through its "AddItem".
inline constexpr OneWindowForm kOneWindowForms[] = {
    {"Basic",
     "'Parser=QXV.QFP.Basic\r\n"
     "dim b as box\n"
     "dim s as static\n"
     "function OnLoad()\n"
     "  set s.text = \"hi\"\n"
     "  call b.AddItem(s)\n"
     "  call AddItem(b)\n"
     "end function\n",
     "forms/main.frm"},
    {"XML",
     "'Parser=QXV.QFP.Xml\n"
     "<window><vars><box name=\"b\"><vars><static name=\"s\" text=\"hi\"/></vars>"
     "<calls><AddItem var:c=\"s\"/></calls></box></vars>"
     "<calls><AddItem var:c=\"b\"/></calls></window>",
     "forms/main.frm"},
    {"JavaScript",
     "//Parser=QXV.QFP.Js\nvar b = gui.CreateBox('b');\nvar s = gui.CreateStatic('s');\n"
     "s.text = 'hi';\nb.AddItem(_.s);\nqui_window.AddItem(_.b);\n",
     "forms/main.frm"},
    {"Python",
     "//Parser=QXV.QFP.Python\n_.b = gui.CreateBox('b')\n_.s = gui.CreateStatic('s')\n"
     "s.text = 'hi'\nb.AddItem(_.s)\nqui_window.AddItem(_.b)\n",
     "forms/main.frm"},
    {"Go",
     "//Parser=QXV.QFP.Go\nvar b = gui.CreateBox('b')\nvar s = gui.CreateStatic('s')\n"
     "s.text = 'hi'\nb.AddItem(_.s)\nqui_window.AddItem(_.b)\n",
     "forms/main.frm"},
};

// A page of the HTML reader: a heading, a paragraph with an id and marked words, a list, a
// link, a rule, a table with a row and no cell, text and hidden inputs, a form with a
// submit button and an image. The reader builds it in a frame that the document model
// attached to the window holds.
inline constexpr OneWindowForm kHtmlPageForm = {
    "HTML",
    "<html><head><title>Title</title></head><body>"
    "<h1>Heading</h1><p id=\"intro\">A <b>bold</b> and <i>slanted</i> word</p>"
    "<ul><li>one<li>two</ul><div>closing <span>words</span></div>"
    "<a href=\"next\">link</a><hr><table><tr></tr></table>"
    "<input type=\"text\"><input type=\"hidden\" name=\"kept\" value=\"v\">"
    "<form><input type=\"submit\" value=\"Send\"></form><img src=\"a.png\"></body></html>",
    "forms/page.htm"};
