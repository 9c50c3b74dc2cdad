#pragma once

namespace TessaryTest
{
/** One text for the XML guard and whether it must get through. */
struct XmlGuardCase
{
    const char* name;
    const char* text;
    bool accepted;
};

/** What every reader of outside XML (presets, the state blob, the standalone application's state
    files) must let through or refuse. Each text nests at most four levels and is plain ASCII, so
    every reader's own depth limit and encoding takes it the same way. Several of the refused texts
    send JUCE's parser into an endless loop or an unbounded expansion: a reader that does not refuse
    them never returns. */
inline constexpr XmlGuardCase XML_GUARD_CASES[] = {
    { "declaration and blank lines", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<P a=\"1\"/>", true },
    { "leading white space", " \t\r\n<?xml version=\"1.0\"?><P/>", true },
    { "comment, CDATA and quoted '>'", "<P a=\"x>y\"><!-- c --><![CDATA[<z>]]>text<Q/></P>", true },
    { "single-quoted value", "<P a='it \"is\"'><Q b='1'/></P>", true },
    { "escaped markup in a value", "<P a=\"&lt;?x?&gt;\">&lt;?x?&gt;</P>", true },
    { "character and entity references", "<P a=\"&#60;&#x3E;&#233;\">&amp;&quot;&apos;&#1114111;</P>", true },
    { "empty", "", false },
    { "white space only", "  \n", false },
    { "text only", "not xml", false },
    { "truncated start tag", "<P name=\"x\"", false },
    { "unbalanced", "<P><Q></P>", false },
    { "end tag first", "</P><P>", false },
    { "unterminated", "<P>", false },
    { "unterminated comment", "<P><!-- unterminated </P>", false },
    { "comment closed by its own opener", "<P><!--></P>", false },
    { "unterminated CDATA", "<P><![CDATA[ x </P>", false },
    { "document type with a recursive entity", "<!DOCTYPE P [<!ENTITY x \"&x;\">]><P a=\"&x;\"/>", false },
    { "other declaration", "<P><!ELEMENT P ANY></P>", false },
    { "processing instruction inside an element", "<P>x<?pi y?>text</P>", false },
    { "processing instruction as the only content", "<WindowState><?x?>a</WindowState>", false },
    { "processing instruction before the root", "<?pi y?><P/>", false },
    { "declaration after a comment", "<!-- c --><?xml version=\"1.0\"?><P/>", false },
    { "declaration after the root", "<P/><?xml version=\"1.0\"?>", false },
    { "markup inside a tag", "<P name=\"F\" <?xml version=\"1.0\"?> b=\"1\"><Q/></P>", false },
    { "markup inside quotes", "<P a=\"A\" b=0\" c<?xml version=\"1.0\"?><x/>\"/>", false },
    { "unknown entity", "<P a=\"&bogus;\"/>", false },
    // JUCE's parser reads the name up to the next ';', inside the CDATA, and then loops on the '<?'.
    { "unknown entity reaching into CDATA", "<P><L>&m!t<![CDATA[<;l<?>c]]>/?>R</L></P>", false },
    { "bare ampersand", "<P>fish & chips</P>", false },
    { "character reference beyond Unicode", "<P a=\"&#1114112;\"/>", false },
    { "character reference of a surrogate", "<P a=\"&#xD800;\"/>", false },
    // Twelve digits, which JUCE's parser adds up in an int without an overflow check.
    { "character reference JUCE overflows on", "<P a=\"&#999999999999;\"/>", false },
};
} // namespace TessaryTest
