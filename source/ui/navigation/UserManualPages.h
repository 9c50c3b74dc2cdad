#pragma once

#include <juce_core/juce_core.h>

/**
    Everything the manual viewer decides without a window: the seven manual languages, which file
    is shown (the language's, else English, else a generated "Manual Not Installed" page), the
    search script added to a shown page, the private temporary folder the pages are written to,
    and the addresses the web view is sent to.

    Searching works by navigation (the web view cannot run script on request here): the page's
    address plus "#tessary-search=<counter>:<term>", the term percent-encoded from UTF-8; the
    inserted script searches on load and whenever the fragment changes.
*/
namespace UserManualPages
{
/** en, de, es, fr, jp, pt, ru: the selector's order. */
const juce::StringArray& getLanguageCodes();

/** The selector's fixed native name of a code (compared ignoring case); empty for others. */
juce::String getDisplayName (const juce::String& code);

/** The code in lower case when it is one of the seven, else "en": codes become file names. */
juce::String sanitiseLanguageCode (const juce::String& code);

/** "Crossfeed_UserManual_" + code + "_Embed.html". */
juce::String getManualFileName (const juce::String& code);

/** The page text of a code: its file, else the English file (not tried for "en" itself), else the
    Not Installed page. */
juce::String getManualContent (const juce::String& code);

/** The generated page for a missing manual, in the palette's current colours; the expected path
    (the code's file under the login-name form of the product folder) is HTML-escaped. */
juce::String buildNotInstalledPage (const juce::String& code);

/** Text with &, <, >, " and ' replaced by their character references. */
juce::String escapeHtml (const juce::String& text);

/** The search script (a function juceSearchManual, run again on fragment changes and on load). */
juce::String getSearchScript();

/** Inserts the script before every "</head>"; a page without one comes back unchanged. */
juce::String insertSearchScript (const juce::String& html);

/** The private folder for the pages: <root>/brelmont-<uid>, created with mode 0700. Invalid
    (File()) when it cannot be created, or when what is there is a link, not a folder, or not the
    user's own. The root is the system's temporary folder unless a test gives another. */
juce::File getTemporaryFolder (const juce::File& root = juce::File::getSpecialLocation (juce::File::tempDirectory));

/** "BrelmontLimiter_UserManual_" + code + "_temp.html" (the shown page) and + ".html" (the copy
    for the browser). */
juce::String getViewFileName (const juce::String& code);
juce::String getBrowserFileName (const juce::String& code);

/** Writes a page as UTF-8 without byte-order mark, every line ending CR LF, through a temporary
    file and a rename; false on failure or for an invalid file. */
bool writePage (const juce::File& file, const juce::String& html);

/** The data address shown when the page could not be written. */
juce::String getLoadErrorAddress (const juce::String& code);

/** Every byte of the UTF-8 form percent-encoded except A-Z a-z 0-9 - . _ ~. */
juce::String percentEncode (const juce::String& text);

/** The page's address with the search fragment; the counter makes a repeated search a new
    fragment. */
juce::String getSearchAddress (const juce::String& pageAddress, int counter, const juce::String& term);
} // namespace UserManualPages
