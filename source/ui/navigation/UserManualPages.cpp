/*
 * Supplies what the manual viewer shows and where it is stored: the page text with its fallbacks,
 * the search script, the private temporary folder, the file names and the addresses to navigate
 * to. A page is fetched, given the script, written into the folder and then addressed by its file.
 * A search travels as a URL fragment that getSearchAddress builds and the script inside the page
 * decodes, so these two must agree on its format. Failures come back as empty strings, empty files
 * or false, which the next step treats as "not available".
 */
#include "ui/navigation/UserManualPages.h"

#include "processor/ManualFileNames.h"
#include "processor/PathConstants.h"
#include "services/UserFileWriter.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/navigation/ProductLinks.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
const char* const PRODUCT_DISPLAY_NAME = "Brelmont Tessary 2";
const char* const MANUAL_FOLDER = "data/manual";
// Must stay equal to the prefix in searchFromFragment inside the script, or the page ignores every
// search.
const char* const SEARCH_FRAGMENT = "#tessary-search=";
constexpr mode_t PRIVATE_FOLDER_MODE = 0700;
constexpr float HOVER_DARKEN = 0.15f;

// stat follows links, so a link to a regular file passes, while folders, pipes and devices do not;
// opening a pipe to read it could block. An empty path fails before the system call.
bool isRegularFile (const juce::File& file)
{
    struct stat info
    {
    };
    const auto path = file.getFullPathName();
    return path.isNotEmpty() && ::stat (path.toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
}

juce::String readIfRegular (const juce::File& file)
{
    return isRegularFile (file) ? file.loadFileAsString() : juce::String();
}

/** The link colour darkened: each of red, green and blue times 1 / 1.15, truncated. */
juce::Colour darkenForHover (juce::Colour c)
{
    // For example, 255 becomes 221 (221.7 truncated) and 0 stays 0.
    const auto scale = [] (juce::uint8 v) { return (juce::uint8) ((float) v / (1.0f + HOVER_DARKEN)); };
    return juce::Colour (scale (c.getRed()), scale (c.getGreen()), scale (c.getBlue()), c.getAlpha());
}
} // namespace

const juce::StringArray& UserManualPages::getLanguageCodes()
{
    return ManualFileNames::getLanguageCodes();
}

juce::String UserManualPages::getDisplayName (const juce::String& code)
{
    // Indexed by the position of the code in getLanguageCodes, so both lists need the same order
    // and length. The code is looked up ignoring case and is not sanitised: an unknown one gives
    // an empty name, not a default language.
    static const char* const names[] = { "ENGLISH (EN)", "DEUTSCH (DE)",   "ESPAÑOL (ES)", "FRANÇAIS (FR)",
                                         "日本語 (JP)",  "PORTUGUÊS (PT)", "РУССКИЙ (RU)" };
    // The names hold non-ASCII characters, so they go through fromUTF8; JUCE's plain constructor
    // from a char pointer expects ASCII.
    const int index = getLanguageCodes().indexOf (code, true);
    return index >= 0 ? juce::String::fromUTF8 (names[index]) : juce::String();
}

juce::String UserManualPages::sanitiseLanguageCode (const juce::String& code)
{
    return ManualFileNames::sanitiseLanguageCode (code);
}

juce::String UserManualPages::getManualFileName (const juce::String& code)
{
    return ManualFileNames::getManualFileName (code);
}

// Tries the language's own file, then the English one, then a generated page. A missing file and
// an empty one count the same, so the result is not empty.
juce::String UserManualPages::getManualContent (const juce::String& requested)
{
    const auto code = sanitiseLanguageCode (requested);
    const auto own = readIfRegular (PathConstants::getManualFileForLanguage (code));

    if (own.isNotEmpty())
        return own;

    // For English the same file has just failed, so a second read is skipped.
    if (code != "en")
    {
        const auto english = readIfRegular (PathConstants::getManualFileForLanguage ("en"));

        if (english.isNotEmpty())
            return english;
    }

    // Gets the requested code, not "en", so the path on the page names the file that was wanted
    // first.
    return buildNotInstalledPage (code);
}

juce::String UserManualPages::escapeHtml (const juce::String& text)
{
    // The ampersand goes first, because each later replacement adds ampersands of its own; done
    // last, it would escape those a second time.
    return text.replace ("&", "&amp;")
        .replace ("<", "&lt;")
        .replace (">", "&gt;")
        .replace ("\"", "&quot;")
        .replace ("'", "&#39;");
}

juce::String UserManualPages::buildNotInstalledPage (const juce::String& requested)
{
    namespace Palette = TemplateConstantsV2;
    const auto code = sanitiseLanguageCode (requested);
    const auto css = [] (juce::Colour c) { return Palette::toCssHex (c); };
    const auto link = Palette::Status::LINK_BLUE;
    // Built for display only: nothing is read from this path here. It is escaped below because a
    // folder name may contain characters that HTML treats as markup.
    const auto expected = PathConstants::getProductDirectoryRealPath()
                              .getChildFile (MANUAL_FOLDER)
                              .getChildFile (getManualFileName (code))
                              .getFullPathName();
    const juce::String title = juce::String (PRODUCT_DISPLAY_NAME) + " User Manual";

    // The page closes its head in the exact spelling that insertSearchScript looks for, so it can
    // take the search script like an installed manual.
    juce::String page;
    page << "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" << escapeHtml (title)
         << "</title>\n<style>\n"
         << "body { font-family: -apple-system, sans-serif; padding: 40px; max-width: 800px; margin: 0 auto; "
         << "background: " << css (Palette::CorePalette::DARK_BG) << "; color: " << css (Palette::Text::PRIMARY)
         << "; }\n"
         << ".notice { background: " << css (Palette::CorePalette::DARK_BG_RAISED) << "; border: 2px solid "
         << css (link) << "; padding: 20px; border-radius: 8px; }\n"
         << "h1 { color: " << css (Palette::Text::PRIMARY) << "; }\n"
         << "p { line-height: 1.6; }\n"
         << "a.btn { display: inline-block; background: " << css (link) << "; color: " << css (Palette::Text::PRIMARY)
         << "; padding: 12px 24px; border-radius: 6px; text-decoration: none; font-weight: 600; margin-top: 10px; }\n"
         << "a.btn:hover { background: " << css (darkenForHover (link)) << "; }\n"
         << "</style>\n</head>\n<body>\n"
         << "<h1>" << escapeHtml (title) << "</h1>\n"
         << "<div class=\"notice\">\n<h2>Manual Not Installed</h2>\n"
         << "<p>The local user manual was not found. This can happen if the application was not installed using the "
            "official installer.</p>\n"
         << "<p>You can view the manual online:</p>\n"
         << "<a class=\"btn\" target=\"_blank\" href=\"" << escapeHtml (ProductLinks::getOnlineManualUrl())
         << "\">Open Manual Online</a>\n"
         << "<p style=\"margin-top: 20px; color: " << css (Palette::Text::SECONDARY) << ";\">Expected path: <code>"
         << escapeHtml (expected) << "</code></p>\n"
         << "</div>\n</body>\n</html>\n";
    return page;
}

// The script runs a search whenever the fragment changes and once at the start, after
// DOMContentLoaded if the page is still loading, because it sits in the head before the body
// exists. It splits the fragment at the first colon, drops the counter before it and decodes the
// rest as the term.
juce::String UserManualPages::getSearchScript()
{
    // Old marks are turned back into text and merged first, so that a new search sees whole text
    // nodes. The nodes are collected before any is replaced, which keeps the walker clear of the
    // changes. The term is a case-insensitive regular expression; an invalid one just leaves the
    // old marks cleared. A zero-length match moves lastIndex on by hand, or the loop would never
    // end. Text split across elements is not matched, and count is the number of text nodes
    // changed: two hits in one node add 1.
    return R"JS((function () {
  function clearHighlights() {
    var marks = document.querySelectorAll('mark');
    for (var i = 0; i < marks.length; i++) {
      var mark = marks[i], parent = mark.parentNode;
      parent.replaceChild(document.createTextNode(mark.textContent), mark);
      parent.normalize();
    }
  }
  function searchManual(term) {
    clearHighlights();
    if (!term) return 0;
    var root = document.querySelector('.docs-content') || document.body;
    if (!root) return 0;
    var pattern;
    try { pattern = new RegExp(term, 'gi'); } catch (e) { return 0; }
    var walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT, null), nodes = [];
    while (walker.nextNode()) nodes.push(walker.currentNode);
    var count = 0;
    for (var n = 0; n < nodes.length; n++) {
      var node = nodes[n], text = node.nodeValue, span = document.createElement('span'), last = 0, found = false, m;
      pattern.lastIndex = 0;
      while ((m = pattern.exec(text)) !== null) {
        if (m[0].length === 0) { pattern.lastIndex++; continue; }
        if (m.index > last) span.appendChild(document.createTextNode(text.slice(last, m.index)));
        var mark = document.createElement('mark');
        mark.textContent = m[0];
        span.appendChild(mark);
        last = m.index + m[0].length;
        found = true;
      }
      if (!found) continue;
      if (last < text.length) span.appendChild(document.createTextNode(text.slice(last)));
      node.parentNode.replaceChild(span, node);
      count++;
    }
    if (count > 0) {
      var first = document.querySelector('mark');
      if (first) first.scrollIntoView({ behavior: 'smooth', block: 'center' });
    }
    return count;
  }
  function searchFromFragment() {
    var prefix = '#tessary-search=', hash = window.location.hash;
    if (hash.indexOf(prefix) !== 0) return;
    var rest = hash.substring(prefix.length), colon = rest.indexOf(':');
    if (colon < 0) return;
    var term;
    try { term = decodeURIComponent(rest.substring(colon + 1)); } catch (e) { return; }
    searchManual(term);
  }
  window.juceSearchManual = searchManual;
  window.addEventListener('hashchange', searchFromFragment);
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', searchFromFragment);
  else searchFromFragment();
})();)JS";
}

juce::String UserManualPages::insertSearchScript (const juce::String& html)
{
    // The match is case-sensitive. A page without this closing tag comes back unchanged: it still
    // shows, but its searches have no effect.
    return html.replace ("</head>", "\n<script>" + getSearchScript() + "</script>\n</head>");
}

juce::File UserManualPages::getTemporaryFolder (const juce::File& root)
{
    const auto uid = ::geteuid();
    // The user id in the name gives each user of a shared root a separate folder. mkdir makes one
    // level, so the root itself must already exist.
    const auto folder = root.getChildFile ("brelmont-" + juce::String ((juce::int64) uid));
    const auto path = folder.getFullPathName();

    // Created private; an existing entry must be our own real folder (a link planted by another
    // user in a shared temporary folder would redirect our writes).
    if (::mkdir (path.toRawUTF8(), PRIVATE_FOLDER_MODE) != 0 && errno != EEXIST)
        return {};

    struct stat info
    {
    };

    // lstat looks at the entry itself, where stat would follow a link and report its target. A
    // link or a plain file fails the folder test, and another user's folder fails the owner test.
    if (::lstat (path.toRawUTF8(), &info) != 0 || ! S_ISDIR (info.st_mode) || info.st_uid != uid)
        return {};

    // 077 selects the group and other permission bits. A folder with mode 0755 leaves 055 and is
    // narrowed to 0700; one with 0700 leaves 0 and skips chmod. If narrowing fails, the folder is
    // not used.
    if ((info.st_mode & 077) != 0 && ::chmod (path.toRawUTF8(), PRIVATE_FOLDER_MODE) != 0)
        return {};

    return folder;
}

juce::String UserManualPages::getViewFileName (const juce::String& code)
{
    // The "_temp" ending keeps this copy, which holds the script, apart from the browser's plain
    // copy in the same folder.
    return "BrelmontLimiter_UserManual_" + sanitiseLanguageCode (code) + "_temp.html";
}

juce::String UserManualPages::getBrowserFileName (const juce::String& code)
{
    return "BrelmontLimiter_UserManual_" + sanitiseLanguageCode (code) + ".html";
}

bool UserManualPages::writePage (const juce::File& file, const juce::String& html)
{
    // Refuses the empty file that stands for an unusable folder, and does not create a missing
    // parent.
    if (file == juce::File() || ! file.getParentDirectory().isDirectory())
        return false;

    return UserFileWriter::replaceWithText (file, html, "\r\n").wasOk();
}

// The page is carried in the address itself and needs no file, so it can be shown when the
// temporary folder cannot be used.
juce::String UserManualPages::getLoadErrorAddress (const juce::String& code)
{
    return "data:text/html;charset=utf-8,<html><body><h1>Manual Load Error</h1><p>Could not load manual content for "
           "language: "
           + sanitiseLanguageCode (code) + "</p></body></html>";
}

// Works on UTF-8 bytes, as decodeURIComponent in the page's script expects: a space becomes %20
// and "é", two bytes, becomes %C3%A9.
juce::String UserManualPages::percentEncode (const juce::String& text)
{
    const char* const hex = "0123456789ABCDEF";
    juce::String encoded;

    for (auto* p = text.toRawUTF8(); *p != 0; ++p)
    {
        // Where char is signed, a byte from 0x80 up would be negative and index outside hex. As
        // unsigned, 0xC3 gives 12 and 3, the digits C and 3.
        const auto byte = (unsigned char) *p;

        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')
                                || (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_'
                                || byte == '~';

        if (unreserved)
            encoded << (char) byte;
        else
            encoded << '%' << hex[byte >> 4] << hex[byte & 15];
    }

    return encoded;
}

juce::String UserManualPages::getSearchAddress (const juce::String& pageAddress, int counter, const juce::String& term)
{
    // Cuts off any earlier fragment, so that fragments do not pile up. With counter 3 and the term
    // "low cut", the address ends in 3:low%20cut.
    const auto base = pageAddress.upToFirstOccurrenceOf ("#", false, false);
    return base + SEARCH_FRAGMENT + juce::String (counter) + ":" + percentEncode (term);
}
