/*
 * Reads the feed into a small tree of root, entries and their children, then walks the entries in
 * document order. Since the whole document is parsed first, a syntax error near its end prevents
 * even the first entry from being evaluated. Each entry is matched against the Computer, and those
 * that apply write into one shared Result, so values from an earlier entry remain unless a later
 * one replaces them.
 */
#include "update/UpdateFeed.h"

#include <QFile>
#include <QXmlStreamReader>
#include <vector>

#include "platform/framework/Text.h"

namespace UpdateFeed {

namespace {

struct Attribute {
  std::string name;
  std::string value;
};

struct Element {
  std::string name; // local name
  std::vector<Attribute> attributes;
  // The element's first child node: whether it has one, and its text (an
  // element child reads as "").
  bool hasContent = false;
  std::string content;
  std::vector<Element> children; // filled for the root's children only
};

// Null tells a missing attribute from an empty one, which attribute() cannot; applies() needs that
// for OSVersion.
const Attribute* find(const Element& e, const char* name) {
  for (const Attribute& a : e.attributes)
    if (a.name == name)
      return &a;
  return nullptr;
}

std::string attribute(const Element& e, const char* name) {
  const Attribute* a = find(e, name);
  return a ? a->value : std::string();
}

double number(const Element& e, const char* name) {
  return Val(attribute(e, name));
}

// Both names are local names, without their namespace prefix: "u:Update" reads as "Update".
Element makeElement(const QXmlStreamReader& xml) {
  Element e;
  e.name = xml.name().toString().toStdString();
  for (const QXmlStreamAttribute& a : xml.attributes())
    e.attributes.push_back({a.name().toString().toStdString(), a.value().toString().toStdString()});
  return e;
}

// Reads the whole document; false when it is not well-formed or has no root.
// Only the root's children and their children are kept.
bool parse(const std::string& body, Element& root) {
  // The byte array refers to body without copying it, so body must outlive the reader.
  QXmlStreamReader xml(QByteArray::fromRawData(body.data(), static_cast<qsizetype>(body.size())));
  int depth = 0;
  bool haveRoot = false;
  // The element of depth 2 or 3 whose first child node is being read.
  Element* open = nullptr;
  bool collecting = false; // reading the text run of open's first child
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType t = xml.readNext();
    const bool text = t == QXmlStreamReader::Characters || t == QXmlStreamReader::EntityReference;
    // Another kind of token ends the first text run for good: "ab<!--x-->cd" gives "ab".
    if (open && !text)
      collecting = false;
    // An end tag coming first leaves hasContent false, as in an empty URL element. White space
    // alone counts as content.
    if (open && !open->hasContent && t != QXmlStreamReader::EndElement) {
      open->hasContent = true;
      if (text || t == QXmlStreamReader::Comment)
        open->content = xml.text().toString().toStdString();
      else if (t == QXmlStreamReader::ProcessingInstruction)
        open->content = xml.processingInstructionData().toString().toStdString();
      collecting = text;
      // A start tag must go on to the code below, or depth would no longer match the end tags.
      if (t != QXmlStreamReader::StartElement)
        continue;
    } else if (open && collecting && text) {
      // The reader may deliver one run of text as several tokens, which are joined here.
      open->content += xml.text().toString().toStdString();
      continue;
    }
    if (t == QXmlStreamReader::StartElement) {
      ++depth;
      // Cleared before the push below, which can move the elements already in the vector; the
      // pointer is taken afresh afterwards. Below depth 3 it stays null, so deeper nodes are
      // ignored.
      open = nullptr;
      if (depth == 1) {
        if (haveRoot)
          return false;
        haveRoot = true;
        root = makeElement(xml);
      } else if (depth == 2) {
        root.children.push_back(makeElement(xml));
        open = &root.children.back();
      } else if (depth == 3) {
        root.children.back().children.push_back(makeElement(xml));
        open = &root.children.back().children.back();
      }
    } else if (t == QXmlStreamReader::EndElement) {
      --depth;
      open = nullptr;
    }
  }
  return !xml.hasError() && haveRoot;
}

bool platformMatches(const std::string& value, const Computer& c) {
  return TextEquals(value, "ANY") || (!c.platform.empty() && TextEquals(value, c.platform));
}

// An unknown processor is "" and matches only "ANY"; without the emptiness test, an entry lacking
// the attribute could match it.
bool processorMatches(const std::string& value, const Computer& c) {
  return TextEquals(value, "ANY") || (!c.processor.empty() && TextEquals(value, c.processor));
}

bool applies(const Element& entry, const Computer& c) {
  if (!TextEquals(entry.name, "Update"))
    return false;
  // Both bounds are inclusive: minBuild 100 and maxBuild 200 admit builds 100 and 200.
  if (c.build < number(entry, "minBuild") || c.build > number(entry, "maxBuild"))
    return false;
  if (!platformMatches(attribute(entry, "platform"), c) ||
      !processorMatches(attribute(entry, "processor"), c))
    return false;
  // OSVersion is an optional minimum. An unknown system version is 0 and so fails any positive
  // minimum.
  return !find(entry, "OSVersion") || c.systemVersion >= number(entry, "OSVersion");
}

std::string trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos)
    return "";
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

} // namespace

Computer ThisComputer(double build) {
  Computer c;
  c.build = build;
  c.platform = "Linux";
#if defined(__x86_64__)
  c.processor = "X86";
#endif
  QFile f("/etc/os-release");
  if (f.open(QIODevice::ReadOnly))
    c.systemVersion = SystemVersionNumber(f.read(1 << 16).toStdString());
  return c;
}

double SystemVersionNumber(const std::string& osRelease) {
  for (const std::string& line : Split(osRelease, "\n")) {
    // Matches only at the start of the line; the 11 below is the length of "VERSION_ID=".
    if (line.rfind("VERSION_ID=", 0) != 0)
      continue;
    std::string v = trimmed(line.substr(11));
    // Strips one matching pair of quotes, so "24.04" in quotes reads as 24.04. The size test keeps
    // a lone quote from counting as a pair.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
      v = v.substr(1, v.size() - 2);
    return Val(v);
  }
  return 0;
}

Result Evaluate(const std::string& body, const Computer& computer) {
  Result r;
  Element root;
  if (!parse(body, root)) {
    r.state = kUnprocessable;
    return r;
  }
  for (const Element& entry : root.children) {
    if (!applies(entry, computer))
      continue;
    r.applied = true;
    const std::string type = attribute(entry, "type");
    const bool download = TextEquals(type, "Download");
    for (const Element& child : entry.children) {
      if (TextEquals(child.name, "URL")) {
        // Tested before the content, so an empty URL meant for another platform does not spoil the
        // feed.
        if (!platformMatches(attribute(child, "platform"), computer))
          continue;
        if (!child.hasContent) {
          r.state = kUnprocessable;
          return r;
        }
        r.DownloadURL = trimmed(child.content);
        // An entry of another type still sets DownloadURL, but leaves format and executable as
        // they were.
        if (download) {
          r.DownloadFormat = attribute(child, "format");
          if (TextEquals(r.DownloadFormat, "DMG"))
            r.DownloadDMGMountedName = attribute(child, "DMGName");
          r.DownloadExecutable = attribute(child, "executable");
        }
      } else if (TextEquals(child.name, "Changes")) {
        if (!child.hasContent) {
          r.state = kUnprocessable;
          return r;
        }
        // Kept with its white space, unlike the URL.
        r.Changes = child.content;
      }
    }
    // An applying entry of any other type leaves state as earlier entries set it, though applied
    // is already true.
    if (download)
      r.state = kDownload;
    else if (TextEquals(type, "MoreInfo"))
      r.state = kMoreInfo;
  }
  return r;
}

} // namespace UpdateFeed
