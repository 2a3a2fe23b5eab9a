/*
 * Reads XML text into a tree of elements by recursive descent, in one forward pass over a shared
 * position. Document skips what surrounds the root, Element reads a start tag with its attributes,
 * and Content reads on to the matching end tag, calling Element again for each child. The first
 * fault is recorded with its line and column and passed up as null or false, so the caller gets a
 * complete tree or none. Text and attribute values go through DecodeReferences on the way in.
 */
#include "stagekit/XmlReader.h"

#include <cstdint>

namespace qor::stagekit {
namespace {

// The first byte marks the length and holds the top bits, and each later byte holds six more: 0xE9
// becomes 0xC3 0xA9. The range is not checked here, as ReferencedCharacter has already refused
// surrogates and values past 0x10FFFF.
void AppendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The character of "#233", "#xE9" or a known name; nullopt otherwise.
std::optional<std::uint32_t> ReferencedCharacter(std::string_view name) {
    static const std::pair<std::string_view, std::uint32_t> named[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"copy", 0xA9}};
    for (const auto& [n, c] : named)
        if (name == n) return c;
    if (name.size() < 2 || name[0] != '#') return std::nullopt;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    // Eight digits at most keep the value within 32 bits (FFFFFFFF just fits), so the sum below
    // cannot wrap round into a valid character.
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    std::uint32_t value = 0;
    for (char d : digits) {
        int v = -1;
        if (d >= '0' && d <= '9') v = d - '0';
        else if (hex && d >= 'a' && d <= 'f') v = d - 'a' + 10;
        else if (hex && d >= 'A' && d <= 'F') v = d - 'A' + 10;
        // A letter in a decimal reference leaves v at -1, so "#1F" is refused while "#x1F" gives
        // 31.
        if (v < 0) return std::nullopt;
        value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
    }
    // No NUL, no surrogate halves, nothing past Unicode.
    if (value == 0 || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return std::nullopt;
    return value;
}

// Keeps a view of the text and a reference to the fault, so both must outlive it. Fail takes the
// fault's place from pos_, so a method that fails must first leave pos_ where the message should
// point.
class Reader {
public:
    Reader(std::string_view text, XmlFault& fault) : s_(text), fault_(fault) {}

    std::unique_ptr<XmlElement> Document() {
        if (s_.size() > MaxXmlBytes) return Fail("ファイルが大きすぎます");
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        if (!SkipMisc(true)) return nullptr;
        if (!At("<")) return Fail("要素がありません");
        auto root = Element(1);
        if (!root) return nullptr;
        // After the root a document type declaration is not skipped, so it is reported as extra
        // content below.
        if (!SkipMisc(false)) return nullptr;
        if (pos_ < s_.size()) return Fail("最後の要素の後に余分な内容があります");
        return root;
    }

private:
    // At the end of the text substr gives an empty view, so At is false there for any non-empty
    // string. A pos_ beyond the size would make substr throw, so no step may move it past the end.
    bool At(std::string_view what) const { return s_.substr(pos_, what.size()) == what; }
    bool End() const { return pos_ >= s_.size(); }

    // Returns nullptr so that methods returning a pointer can return the call itself; those
    // returning bool add ", false". Counting from the start is affordable because reading stops at
    // the first fault.
    std::nullptr_t Fail(const std::string& reason) {
        int line = 1, column = 1;
        for (size_t i = 0; i < pos_ && i < s_.size(); ++i) {
            if (s_[i] == '\n') ++line, column = 1;
            else if ((static_cast<unsigned char>(s_[i]) & 0xC0) != 0x80) ++column;
        }
        fault_ = {line, column, reason};
        return nullptr;
    }

    static bool Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    void SkipSpace() {
        while (!End() && Space(s_[pos_])) ++pos_;
    }

    // Skips up to and past `end`; false at the end of the text.
    bool SkipPast(std::string_view end) {
        const size_t at = s_.find(end, pos_);
        // pos_ stays put on failure, so the fault points at the opening of the unclosed comment or
        // instruction.
        if (at == std::string_view::npos) return false;
        pos_ = at + end.size();
        return true;
    }

    // The document type declaration, skipped whole with its internal subset:
    // nothing in it is read, so none of its entities is ever expanded.
    bool SkipDoctype() {
        // A '>' ends the declaration only outside brackets and quotes. In <!DOCTYPE a [<!ENTITY b
        // "]>">]> the quoted "]>" is jumped over, the next '>' is still inside the bracket, and
        // the last one ends it.
        int brackets = 0;
        while (!End()) {
            const char c = s_[pos_++];
            if (c == '"' || c == '\'') {
                const size_t close = s_.find(c, pos_);
                if (close == std::string_view::npos) break;
                pos_ = close + 1;
            } else if (c == '[') {
                ++brackets;
            } else if (c == ']') {
                --brackets;
            } else if (c == '>' && brackets <= 0) {
                return true;
            }
        }
        Fail("文書型宣言が閉じていません");
        return false;
    }

    // Blanks, comments, processing instructions and (before the root) the
    // document type declaration.
    bool SkipMisc(bool beforeRoot) {
        for (;;) {
            SkipSpace();
            if (At("<?")) {
                if (!SkipPast("?>")) return Fail("処理命令が閉じていません"), false;
            } else if (At("<!--")) {
                if (!SkipPast("-->")) return Fail("コメントが閉じていません"), false;
            } else if (beforeRoot && At("<!DOCTYPE")) {
                if (!SkipDoctype()) return false;
            } else {
                return true;
            }
        }
    }

    static bool NameChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.' || c == ':' || (static_cast<unsigned char>(c) & 0x80);
    }
    std::string Name() {
        const size_t start = pos_;
        while (!End() && NameChar(s_[pos_])) ++pos_;
        return std::string(s_.substr(start, pos_ - start));
    }

    bool Attributes(XmlElement& e) {
        for (;;) {
            // If SkipSpace does not move pos_, nothing parts this attribute from what came before,
            // as in a="1"b="2", and the tag is refused.
            const size_t before = pos_;
            SkipSpace();
            if (End()) return Fail("タグが閉じていません"), false;
            if (At(">") || At("/>")) return true;
            if (pos_ == before) return Fail("属性の前に空白がありません"), false;
            std::string name = Name();
            if (name.empty()) return Fail("属性の名前がありません"), false;
            SkipSpace();
            if (!At("=")) return Fail("属性 " + name + " に = がありません"), false;
            ++pos_;
            SkipSpace();
            if (End() || (s_[pos_] != '"' && s_[pos_] != '\'')) return Fail("属性 " + name + " の値に引用符がありません"), false;
            const char quote = s_[pos_++];
            const size_t close = s_.find(quote, pos_);
            if (close == std::string_view::npos) return Fail("属性 " + name + " の値が閉じていません"), false;
            const std::string_view raw = s_.substr(pos_, close - pos_);
            // Tested on the raw value, before decoding, so "&lt;" is accepted where a bare '<' is
            // not.
            if (raw.find('<') != std::string_view::npos) return Fail("属性 " + name + " の値に < があります"), false;
            e.Attributes.emplace_back(std::move(name), DecodeReferences(raw));
            pos_ = close + 1;
        }
    }

    std::unique_ptr<XmlElement> Element(int depth) {
        // The root has depth 1, so 64 nested elements are read and the 65th is refused before
        // recursing further; this bounds the stack.
        if (depth > MaxXmlDepth) return Fail("要素の入れ子が深すぎます");
        auto e = std::make_unique<XmlElement>();
        e->Line = LineAt(pos_);
        ++pos_;   // '<'
        e->Name = Name();
        if (e->Name.empty()) return Fail("要素の名前がありません");
        if (!Attributes(*e)) return nullptr;
        if (At("/>")) {
            pos_ += 2;
            return e;
        }
        // Attributes returns true only at ">" or "/>", and the second was handled above, so this
        // steps over a '>'.
        ++pos_;   // '>'
        if (!Content(*e, depth)) return nullptr;
        return e;
    }

    bool Content(XmlElement& e, int depth) {
        for (;;) {
            const size_t lt = s_.find('<', pos_);
            if (lt == std::string_view::npos) {
                pos_ = s_.size();
                return Fail("要素 <" + e.Name + "> が閉じていません"), false;
            }
            // Pieces split by children or comments are joined: "a<b/>c" leaves "ac" as the text.
            e.Text += DecodeReferences(s_.substr(pos_, lt - pos_));
            pos_ = lt;
            if (At("</")) {
                // Kept so that a wrong end tag is reported where it begins, not after its name.
                const size_t tag = pos_;
                pos_ += 2;
                const std::string name = Name();
                SkipSpace();
                if (name != e.Name || !At(">")) {
                    pos_ = tag;
                    return Fail("<" + e.Name + "> の終わりのタグがありません"), false;
                }
                ++pos_;
                return true;
            }
            if (At("<!--")) {
                if (!SkipPast("-->")) return Fail("コメントが閉じていません"), false;
            } else if (At("<![CDATA[")) {
                const size_t close = s_.find("]]>", pos_);
                if (close == std::string_view::npos) return Fail("CDATA が閉じていません"), false;
                // 9 is the length of "<![CDATA[". The content is added without decoding, so
                // "&amp;" inside it stays as written.
                e.Text += s_.substr(pos_ + 9, close - pos_ - 9);
                pos_ = close + 3;
            } else if (At("<?")) {
                if (!SkipPast("?>")) return Fail("処理命令が閉じていません"), false;
            } else if (At("<!")) {
                // Comments and CDATA also begin with "<!", so this test has to follow theirs.
                return Fail("ここに宣言は置けません"), false;
            } else {
                auto child = Element(depth + 1);
                if (!child) return false;
                e.Children.push_back(std::move(child));
            }
        }
    }

    // Gives the right line only if `at` never goes back between calls; Element calls it in
    // document order, which ensures that.
    int LineAt(size_t at) {
        // Counted forward from the last element's line, so reading stays linear.
        for (; lineScan_ < at && lineScan_ < s_.size(); ++lineScan_)
            if (s_[lineScan_] == '\n') ++line_;
        return line_;
    }

    std::string_view s_;
    XmlFault& fault_;
    size_t pos_ = 0;
    size_t lineScan_ = 0;
    int line_ = 1;
};

}  // namespace

const std::string* XmlElement::Attribute(std::string_view name) const {
    // A repeated attribute is stored twice and the first one wins here. Null means absent, which
    // differs from an empty value; the pointer lasts only while Attributes is unchanged.
    for (const auto& [n, v] : Attributes)
        if (n == name) return &v;
    return nullptr;
}

const XmlElement* XmlElement::Child(std::string_view name) const {
    for (const auto& c : Children)
        if (c->Name == name) return c.get();
    return nullptr;
}

// Looks at direct children only, in document order. The tree still owns the elements, so the
// pointers must not outlive it.
std::vector<const XmlElement*> XmlElement::ChildrenNamed(std::string_view name) const {
    std::vector<const XmlElement*> out;
    for (const auto& c : Children)
        if (c->Name == name) out.push_back(c.get());
    return out;
}

std::string DecodeReferences(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            const size_t semi = text.find(';', i + 1);
            // At most 11 characters may stand between '&' and ';', enough for "#x" and eight
            // digits; an '&' in plain text is not paired with a distant ';'.
            if (semi != std::string_view::npos && semi - i <= 12) {
                if (const auto c = ReferencedCharacter(text.substr(i + 1, semi - i - 1))) {
                    AppendUtf8(out, *c);
                    // The loop's own step then passes the ';'. Output is not scanned again, so
                    // "&amp;lt;" becomes "&lt;" and not "<".
                    i = semi;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

// The elements hold their own strings, so the text need only live for this call. The fault is
// written only on failure.
std::unique_ptr<XmlElement> ReadXml(std::string_view text, XmlFault& fault) {
    return Reader(text, fault).Document();
}

}  // namespace qor::stagekit
