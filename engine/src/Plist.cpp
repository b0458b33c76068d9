// A small, strict-enough XML reader for property lists. Only what the format
// needs: elements, attributes (skipped), text, comments, CDATA, processing
// instructions and a DOCTYPE that is skipped unread.
// Index: characters (isSpace, isNameStart, appendUtf8); Reader: the document,
// positions and errors (lineAt, fail), skipping (skipSpace, skipMisc,
// skipDoctype), tags (startTag, endTag), text and entities, the bodies
// (dictBody, arrayBody, valueElement); parsePlist, the entry point.
#include "Plist.h"

#include <cstring>

namespace engine {

// Reads an XML property list into the entries of its top-level dict, in file order. parsePlist
// rejects unusable input first and then runs a Reader, whose methods move one shared cursor
// forward and descend by recursion; the first error stops them all and comes back with its line.
// Nested dicts and arrays are checked for form, but only their kind and line are kept. find
// searches from the back, so for a repeated key the last value wins; it returns nullptr for an
// absent key. Its pointer refers into entries and dies when they are cleared.
const PlistValue* PlistDict::find(const std::string& key) const {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->key == key) {
            return &it->value;
        }
    }
    return nullptr;
}

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
// Names are ASCII only; a tag name that starts with another character is reported as a malformed
// tag.
bool isNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
}
bool isNameChar(char c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Writes one to four bytes: a lead byte that marks the length, then six bits in each following
// byte. U+00E9 becomes C3 A9 and U+20AC becomes E2 82 AC. The caller has already refused
// surrogates and values above 0x10FFFF.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// startTag sets selfClosing but never resets it, so each call needs a fresh Tag.
struct Tag {
    std::string name;
    bool selfClosing = false;
};

// Recursive descent over the caller's buffer, which is not copied and must outlive the Reader. The
// parsing methods return false only after fail has recorded a message, so callers just pass the
// false on; skipPast is the exception and leaves the report to its caller. One Reader serves one
// document.
class Reader {
public:
    Reader(const char* data, std::size_t size) : m_begin(data), m_p(data), m_end(data + size) {}

    bool document(PlistDict& out) {
        static const char kBom[] = "\xEF\xBB\xBF";
        // The byte order mark has to go first, since skipMisc does not count it as whitespace and
        // the root tag would then be refused.
        if (startsWith(kBom)) {
            m_p += 3;
        }
        if (!skipMisc()) {
            return false;
        }
        if (startsWith("<!DOCTYPE")) {
            if (!skipDoctype() || !skipMisc()) {
                return false;
            }
        }
        Tag root;
        if (!startTag(root)) {
            return false;
        }
        if (root.name != "plist") {
            return fail("the root element is <" + root.name + ">, not <plist>");
        }
        // A self-closing root has no end tag, so reading on for a dict would go past the element.
        if (root.selfClosing) {
            return fail("<plist> is empty");
        }
        if (!skipMisc()) {
            return false;
        }
        Tag dict;
        if (atEnd()) {
            return fail("unexpected end of file, expected <dict>");
        }
        if (startsWith("</")) {
            return fail("<plist> holds no <dict>");
        }
        if (!startTag(dict)) {
            return false;
        }
        if (dict.name != "dict") {
            return fail("<plist> must hold a <dict>, not <" + dict.name + ">");
        }
        // The top dict is level 1 and the only one given a place to store entries. A self-closing
        // <dict/> is valid and leaves out empty.
        if (!dict.selfClosing && !dictBody(&out, 1)) {
            return false;
        }
        if (!skipMisc()) {
            return false;
        }
        if (atEnd()) {
            return fail("unexpected end of file, expected </plist>");
        }
        if (!startsWith("</")) {
            return fail("<plist> holds more than one value");
        }
        if (!endTag("plist") || !skipMisc()) {
            return false;
        }
        if (!atEnd()) {
            return fail("unexpected content after </plist>");
        }
        return true;
    }

    const std::string& error() const { return m_error; }

private:
    bool atEnd() const { return m_p >= m_end; }
    // The length left is compared first, so memcmp stays inside the buffer and the input needs no
    // terminating zero.
    bool startsWith(const char* s) const {
        const std::size_t n = std::strlen(s);
        return static_cast<std::size_t>(m_end - m_p) >= n && std::memcmp(m_p, s, n) == 0;
    }

    // Continues counting from where the previous call stopped, so all calls together scan the
    // input once. It cannot go back: for an earlier position it returns the line already reached.
    // Callers therefore must not ask for a position ahead of the cursor.
    int lineAt(const char* pos) {
        for (; m_lineScan < pos && m_lineScan < m_end; ++m_lineScan) {
            if (*m_lineScan == '\n') {
                ++m_line;
            }
        }
        return m_line;
    }

    // Keeps the first message, which is nearest to the cause, and always returns false so that
    // callers can write "return fail(...)". The line is that of the cursor at the time of the
    // call.
    bool fail(const std::string& message) {
        if (m_error.empty()) {
            m_error = "line " + std::to_string(lineAt(m_p)) + ": " + message;
        }
        return false;
    }

    void skipSpace() {
        while (m_p < m_end && isSpace(*m_p)) {
            ++m_p;
        }
    }

    // Moves past the next occurrence of terminator; false at end of input.
    bool skipPast(const char* terminator) {
        const std::size_t n = std::strlen(terminator);
        for (; static_cast<std::size_t>(m_end - m_p) >= n; ++m_p) {
            if (std::memcmp(m_p, terminator, n) == 0) {
                m_p += n;
                return true;
            }
        }
        // With the cursor at the end, the caller's message carries the last line of the input, not
        // the line where the comment or section opened.
        m_p = m_end;
        return false;
    }

    // Whitespace, comments and processing instructions between elements.
    bool skipMisc() {
        // Comments and instructions may follow each other in any order, with space between them,
        // so it loops until neither is found. The XML declaration "<?xml ...?>" is passed here
        // too.
        for (;;) {
            skipSpace();
            if (startsWith("<!--")) {
                if (!skipPast("-->")) {
                    return fail("unexpected end of file inside a comment");
                }
            } else if (startsWith("<?")) {
                if (!skipPast("?>")) {
                    return fail("unexpected end of file inside <?...?>");
                }
            } else {
                return true;
            }
        }
    }

    // The DOCTYPE is skipped without reading it: no DTD is fetched and no
    // declaration of its internal subset takes effect.
    bool skipDoctype() {
        // A '>' ends the DOCTYPE only outside quotes and outside the brackets of the internal
        // subset. In <!DOCTYPE plist [<!ENTITY a "x>y">]> the first '>' is quoted, the second
        // stands at bracket level 1, and the third ends it.
        int brackets = 0;
        char quote = 0;
        // Nine is the length of "<!DOCTYPE", which the caller has matched.
        for (m_p += 9; m_p < m_end; ++m_p) {
            const char c = *m_p;
            if (quote) {
                if (c == quote) {
                    quote = 0;
                }
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '[') {
                ++brackets;
            } else if (c == ']') {
                --brackets;
            } else if (c == '>' && brackets <= 0) {
                ++m_p;
                return true;
            }
        }
        return fail("unexpected end of file inside <!DOCTYPE>");
    }

    // Leaves the cursor on the first character after the name, which the caller has to check; out
    // is replaced, not appended to.
    bool name(std::string& out) {
        if (atEnd() || !isNameStart(*m_p)) {
            return fail(atEnd() ? "unexpected end of file in a tag" : "malformed tag");
        }
        const char* start = m_p;
        while (m_p < m_end && isNameChar(*m_p)) {
            ++m_p;
        }
        out.assign(start, m_p);
        return true;
    }

    // Expects the cursor on '<' and leaves it just after the closing '>'. Misplaced text between
    // elements is caught here, because skipMisc stops at it.
    bool startTag(Tag& tag) {
        if (atEnd()) {
            return fail("unexpected end of file, expected an element");
        }
        if (*m_p != '<') {
            return fail("unexpected text between elements");
        }
        ++m_p;
        if (!name(tag.name)) {
            return false;
        }
        for (;;) {
            skipSpace();
            if (atEnd()) {
                return fail("unexpected end of file in <" + tag.name + ">");
            }
            if (*m_p == '>') {
                ++m_p;
                return true;
            }
            if (*m_p == '/') {
                if (m_p + 1 < m_end && m_p[1] == '>') {
                    m_p += 2;
                    tag.selfClosing = true;
                    return true;
                }
                return fail("malformed tag <" + tag.name + ">");
            }
            // An attribute: name = "value". Values are not needed.
            std::string attr;
            if (!name(attr)) {
                return false;
            }
            skipSpace();
            if (atEnd() || *m_p != '=') {
                return fail("malformed attribute in <" + tag.name + ">");
            }
            ++m_p;
            skipSpace();
            if (atEnd() || (*m_p != '"' && *m_p != '\'')) {
                return fail("malformed attribute in <" + tag.name + ">");
            }
            const char quote = *m_p++;
            // XML allows no '<' in an attribute value, so stopping there catches a missing closing
            // quote at the next tag instead of swallowing the elements that follow. A '>' inside
            // the quotes is accepted.
            while (m_p < m_end && *m_p != quote && *m_p != '<') {
                ++m_p;
            }
            if (atEnd() || *m_p != quote) {
                return fail("malformed attribute in <" + tag.name + ">");
            }
            ++m_p;
        }
    }

    // At "</": reads the end tag and checks that it closes expected.
    bool endTag(const std::string& expected) {
        // Every caller has already matched "</", so the two characters are there to skip.
        m_p += 2;
        std::string n;
        if (!name(n)) {
            return false;
        }
        skipSpace();
        if (atEnd() || *m_p != '>') {
            return fail("unexpected end of file in </" + n + ">");
        }
        ++m_p;
        if (n != expected) {
            return fail("</" + n + "> where </" + expected + "> was expected");
        }
        return true;
    }

    // Expects the cursor on '&', appends the decoded character to out and leaves the cursor after
    // the ';'. Only the five names predefined by XML are known, as entities declared in the
    // DOCTYPE are skipped with it.
    bool entity(std::string& out) {
        const char* start = ++m_p;
        // The limit of 12 characters makes a bare '&' in ordinary text fail early instead of
        // searching the rest of the file for a ';'. The longest plain form, "#x10FFFF", takes 8.
        while (m_p < m_end && *m_p != ';' && m_p - start < 12) {
            ++m_p;
        }
        if (atEnd() || *m_p != ';') {
            // Back to the '&', so that the error names the line where the reference starts.
            m_p = start - 1;
            return fail("malformed entity reference");
        }
        const std::string ref(start, m_p);
        ++m_p;
        if (ref == "amp") {
            out += '&';
        } else if (ref == "lt") {
            out += '<';
        } else if (ref == "gt") {
            out += '>';
        } else if (ref == "quot") {
            out += '"';
        } else if (ref == "apos") {
            out += '\'';
        } else if (ref.size() >= 2 && ref[0] == '#') {
            // Only a lowercase 'x' marks hexadecimal, as in XML; in "&#X41;" the 'X' is refused as
            // a bad digit.
            const bool hex = ref[1] == 'x';
            std::uint32_t cp = 0;
            std::size_t i = hex ? 2 : 1;
            if (i == ref.size()) {
                return fail("malformed character reference &" + ref + ";");
            }
            for (; i < ref.size(); ++i) {
                const char c = ref[i];
                int digit = -1;
                if (c >= '0' && c <= '9') {
                    digit = c - '0';
                } else if (hex && c >= 'a' && c <= 'f') {
                    digit = c - 'a' + 10;
                } else if (hex && c >= 'A' && c <= 'F') {
                    digit = c - 'A' + 10;
                }
                // Testing cp before it is multiplied keeps it from overflowing: at most 0x10FFFF *
                // 16 + 15 = 0x10FFFFFF, which fits in 32 bits. In "&#xE9;" cp goes from 14 to 14 *
                // 16 + 9 = 233.
                if (digit < 0 || cp > 0x10FFFF) {
                    return fail("malformed character reference &" + ref + ";");
                }
                cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
            }
            // The loop tests cp only before adding a digit, so the final value needs its own range
            // check. Zero and the surrogates are not characters in XML.
            if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
                return fail("invalid character reference &" + ref + ";");
            }
            appendUtf8(out, cp);
        } else {
            return fail("unknown entity &" + ref + ";");
        }
        return true;
    }

    // Text of an element that holds no elements, up to its end tag.
    bool text(const std::string& element, std::string& out) {
        // Each pass copies a plain run, then handles whatever stopped it, so out collects the
        // pieces: "a&amp;b<!-- x -->c" gives "a&bc". Whitespace is kept as written. Success means
        // that the end tag has been consumed as well.
        for (;;) {
            const char* run = m_p;
            while (m_p < m_end && *m_p != '<' && *m_p != '&') {
                ++m_p;
            }
            out.append(run, m_p);
            if (atEnd()) {
                return fail("unexpected end of file inside <" + element + ">");
            }
            if (*m_p == '&') {
                if (!entity(out)) {
                    return false;
                }
            } else if (startsWith("<![CDATA[")) {
                m_p += 9;
                const char* start = m_p;
                if (!skipPast("]]>")) {
                    return fail("unexpected end of file inside CDATA");
                }
                // Copied as it stands, without decoding '&' or '<'; the 3 leaves out the "]]>"
                // that skipPast has just passed.
                out.append(start, m_p - 3);
            } else if (startsWith("<!--")) {
                if (!skipPast("-->")) {
                    return fail("unexpected end of file inside a comment");
                }
            } else if (startsWith("</")) {
                return endTag(element);
            } else {
                return fail("an element inside <" + element + ">");
            }
        }
    }

    // Starts after the opening tag and consumes the end tag. A null out means a nested dict, whose
    // keys and values are still checked in full but then dropped.
    bool dictBody(PlistDict* out, int depth) {
        for (;;) {
            if (!skipMisc()) {
                return false;
            }
            if (atEnd()) {
                return fail("unexpected end of file inside <dict>");
            }
            if (startsWith("</")) {
                return endTag("dict");
            }
            Tag tag;
            if (!startTag(tag)) {
                return false;
            }
            if (tag.name != "key") {
                return fail("<" + tag.name + "> where a <key> was expected");
            }
            std::string key;
            // A self-closing <key/> is accepted as the empty key.
            if (!tag.selfClosing && !text("key", key)) {
                return false;
            }
            if (!skipMisc()) {
                return false;
            }
            if (atEnd()) {
                return fail("unexpected end of file, expected the value of \"" + key + "\"");
            }
            // Without this check a key just before </dict> would reach startTag and be reported
            // only as a malformed tag.
            if (startsWith("</")) {
                return fail("key \"" + key + "\" has no value");
            }
            PlistValue value;
            if (!valueElement(value, depth)) {
                return false;
            }
            if (out) {
                // Repeated keys are all stored in file order, and find relies on that order. Later
                // errors may leave entries behind, which parsePlist clears.
                out->entries.push_back({std::move(key), std::move(value)});
            }
        }
    }

    // Elements are parsed only to check them and to find the matching end tag; the value of the
    // array keeps none of them.
    bool arrayBody(int depth) {
        for (;;) {
            if (!skipMisc()) {
                return false;
            }
            if (atEnd()) {
                return fail("unexpected end of file inside <array>");
            }
            if (startsWith("</")) {
                return endTag("array");
            }
            PlistValue ignored;
            if (!valueElement(ignored, depth)) {
                return false;
            }
        }
    }

    // Reads one value with its end tag. Text is stored unconverted, so <integer>abc</integer>
    // passes here with the text "abc", and whoever uses the value has to parse it.
    bool valueElement(PlistValue& value, int depth) {
        Tag tag;
        // Taken before startTag moves the cursor, so the line is that of the '<' even when the tag
        // or its text spans several lines.
        value.line = lineAt(m_p);
        if (!startTag(tag)) {
            return false;
        }
        const std::string& n = tag.name;
        if (n == "true" || n == "false") {
            value.kind = PlistValue::Kind::Bool;
            value.boolean = n == "true";
            // <true></true> is accepted like <true/>, with nothing but whitespace between the
            // tags.
            if (!tag.selfClosing) {
                skipSpace();
                if (!startsWith("</")) {
                    return fail("<" + n + "> must be empty");
                }
                return endTag(n);
            }
            return true;
        }
        if (n == "dict" || n == "array") {
            value.kind = n == "dict" ? PlistValue::Kind::Dict : PlistValue::Kind::Array;
            if (tag.selfClosing) {
                return true;
            }
            // dictBody, arrayBody and valueElement call each other, so this limit also bounds the
            // stack that a deeply nested file can use. A container directly in the top dict is
            // level 2. Self-closing ones have returned above and do not count, since they need no
            // further call.
            if (depth + 1 > kPlistMaxDepth) {
                return fail("nesting deeper than " + std::to_string(kPlistMaxDepth) + " levels");
            }
            return n == "dict" ? dictBody(nullptr, depth + 1) : arrayBody(depth + 1);
        }
        if (n == "real") {
            value.kind = PlistValue::Kind::Real;
        } else if (n == "integer") {
            value.kind = PlistValue::Kind::Integer;
        } else if (n == "string") {
            value.kind = PlistValue::Kind::String;
        } else if (n == "data") {
            value.kind = PlistValue::Kind::Data;
        } else if (n == "date") {
            value.kind = PlistValue::Kind::Date;
        } else {
            return fail("unknown value element <" + n + ">");
        }
        // A self-closing element such as <string/> has no text or end tag to read, so value.text
        // is left untouched.
        return tag.selfClosing || text(n, value.text);
    }

    // Must stay declared before m_lineScan, which is initialised from it; members are initialised
    // in the order of their declaration.
    const char* m_begin;
    // The cursor shared by all methods; it never passes m_end.
    const char* m_p;
    const char* m_end;
    // How far lineAt has counted; m_line is the line number at this position.
    const char* m_lineScan = m_begin;
    int m_line = 1;
    std::string m_error;
};

}  // namespace

// Clears both results first, so on success error is empty and on failure out holds no entries.
// data is not read when size is zero.
bool parsePlist(const char* data, std::size_t size, PlistDict& out, std::string& error) {
    out.entries.clear();
    error.clear();
    if (size > kPlistMaxBytes) {
        error = "file is larger than " + std::to_string(kPlistMaxBytes >> 20) + " MiB";
        return false;
    }
    if (size >= 8 && std::memcmp(data, "bplist00", 8) == 0) {
        error = "binary property lists are not supported";
        return false;
    }
    if (size == 0) {
        error = "file is empty";
        return false;
    }
    Reader reader(data, size);
    if (!reader.document(out)) {
        error = reader.error();
        // The reader stores entries as it goes, so an error halfway would otherwise hand the
        // caller a partial dict.
        out.entries.clear();
        return false;
    }
    return true;
}

}  // namespace engine
