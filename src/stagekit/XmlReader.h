// A small XML reader for puzzle files of other programs: elements,
// attributes and text, nothing else.  It never loads anything: a document
// type declaration is skipped whole (its internal subset included) and no
// entity it declares is expanded; only the five predefined references and
// numeric character references are replaced, and any other reference is
// kept as the text it is.  Depth and size are bounded, so no input can
// exhaust the stack or the memory.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qor::stagekit {

struct XmlElement {
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Attributes;
    std::vector<std::unique_ptr<XmlElement>> Children;
    std::string Text;   // the element's own text, its children's left out
    int Line = 0;       // where its start tag begins

    const std::string* Attribute(std::string_view name) const;
    const XmlElement* Child(std::string_view name) const;   // the first of that name
    std::vector<const XmlElement*> ChildrenNamed(std::string_view name) const;
};

// Where a document stops being readable, and why (in Japanese, for the
// player): "12 行 5 文字目: 閉じていないタグ <puzzle> があります".
struct XmlFault {
    int Line = 0;
    int Column = 0;
    std::string Reason;
};

constexpr int MaxXmlDepth = 64;
constexpr size_t MaxXmlBytes = 32u << 20;

// The root element, or the fault.
std::unique_ptr<XmlElement> ReadXml(std::string_view text, XmlFault& fault);

// Text with the predefined references (&amp; &lt; &gt; &quot; &apos;), the
// numeric ones (&#233; &#xE9;) and &copy; replaced; any other reference is
// left as it stands.  The .non format's strings use the same escapes.
std::string DecodeReferences(std::string_view text);

}  // namespace qor::stagekit
