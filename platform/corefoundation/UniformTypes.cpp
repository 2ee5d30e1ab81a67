#include "platform/corefoundation/UniformTypes.h"

#include <QFileInfo>
#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFString.h"

namespace {

struct TypeRow {
  const char* identifier;
  const char* description; // "" for none
  const char* conformsTo;  // space-separated
  const char* extensions;  // space-separated, preferred first
  const char* mimeTypes;
  const char* osTypes;
};

// clang-format off
const TypeRow kTypes[] = {
    {"public.item", "", "", "", "", ""},
    {"public.content", "", "", "", "", ""},
    {"public.composite-content", "", "public.content", "", "", ""},
    {"public.data", "", "public.item", "", "", ""},
    {"public.directory", "", "public.item", "", "", ""},
    {"public.folder", "Folder", "public.directory", "", "", "fold"},
    {"public.volume", "Volume", "public.folder", "", "", ""},
    {"com.apple.package", "Package", "public.directory", "", "", ""},
    {"com.apple.bundle", "Bundle", "public.directory", "", "", ""},
    {"com.apple.application", "", "public.data", "", "", ""},
    {"com.apple.application-bundle", "Application", "com.apple.application com.apple.bundle com.apple.package", "app", "", "APPL"},
    {"public.text", "", "public.data public.content", "", "", ""},
    {"public.plain-text", "Plain text document", "public.text", "txt text", "text/plain", "TEXT"},
    {"public.utf8-plain-text", "Plain text document", "public.plain-text", "", "", "utf8"},
    {"public.rtf", "Rich Text Format (RTF) document", "public.text", "rtf", "text/rtf", "RTF "},
    {"public.html", "HTML document", "public.text", "html htm", "text/html", "HTML"},
    {"public.xml", "XML document", "public.text", "xml", "application/xml text/xml", ""},
    {"com.apple.property-list", "Property list", "public.data", "plist", "", ""},
    {"public.url", "", "public.data", "", "", ""},
    {"public.file-url", "", "public.url", "", "", ""},
    {"public.zip-archive", "ZIP archive", "public.data", "zip", "application/zip", "ZIP "},
    {"com.adobe.pdf", "PDF document", "public.data public.composite-content", "pdf", "application/pdf", "PDF "},
    {"com.adobe.encapsulated-postscript", "Encapsulated PostScript", "public.data public.image", "eps epsf epsi", "application/eps", "EPSF"},
    {"public.image", "", "public.data public.content", "", "", ""},
    {"public.jpeg", "JPEG image", "public.image", "jpeg jpg jpe", "image/jpeg image/jpg", "JPEG"},
    {"public.png", "PNG image", "public.image", "png", "image/png", "PNGf"},
    {"public.tiff", "TIFF image", "public.image", "tiff tif", "image/tiff", "TIFF"},
    {"public.jpeg-2000", "JPEG 2000 image", "public.image", "jp2 jpf jpx j2k j2c", "image/jp2", "jp2 "},
    {"com.compuserve.gif", "GIF image", "public.image", "gif", "image/gif", "GIFf"},
    {"com.microsoft.bmp", "Windows bitmap image", "public.image", "bmp dib", "image/bmp image/x-bmp", "BMP "},
    {"com.adobe.photoshop-image", "Adobe Photoshop image", "public.image", "psd", "image/vnd.adobe.photoshop", "8BPS"},
    {"com.apple.pict", "PICT image", "public.image", "pict pct pic", "image/pict image/x-pict", "PICT"},
    {"com.sgi.sgi-image", "Silicon Graphics image", "public.image", "sgi rgb bw", "image/sgi", ".SGI"},
    {"com.truevision.tga-image", "TGA image", "public.image", "tga targa", "image/targa image/tga", "TPIC"},
    {"com.ilm.openexr-image", "OpenEXR image", "public.image", "exr", "image/x-exr", ""},
    {"public.radiance", "Radiance HDR image", "public.image", "hdr", "image/vnd.radiance", ""},
    {"com.kodak.flashpix-image", "FlashPix image", "public.image", "fpx fpix", "image/fpx", "FPix"},
    {"com.apple.macpaint-image", "MacPaint image", "public.image", "pntg pnt mac", "image/x-macpaint", "PNTG"},
    {"public.xbitmap-image", "X bitmap image", "public.image", "xbm", "image/x-xbitmap", ""},
    {"com.apple.icns", "Apple icon image", "public.image", "icns", "image/x-icns", "icns"},
    {"com.microsoft.ico", "Windows icon image", "public.image", "ico", "image/vnd.microsoft.icon image/x-icon", "ICO "},
    {"com.apple.quicktime-image", "QuickTime image", "public.image", "qtif qti", "image/x-quicktime", "qtif"},
    {"public.camera-raw-image", "Camera raw image", "public.image", "", "", ""},
    {"com.adobe.raw-image", "Adobe raw image", "public.camera-raw-image", "dng", "image/x-adobe-dng", ""},
    {"com.canon.cr2-raw-image", "Canon CR2 raw image", "public.camera-raw-image", "cr2", "image/x-canon-cr2", ""},
    {"com.canon.crw-raw-image", "Canon CRW raw image", "public.camera-raw-image", "crw", "image/x-canon-crw", ""},
    {"com.olympus.raw-image", "Olympus raw image", "public.camera-raw-image", "orf", "image/x-olympus-orf", ""},
    {"com.nikon.raw-image", "Nikon raw image", "public.camera-raw-image", "nef", "image/x-nikon-nef", ""},
    {"com.nikon.nrw-raw-image", "Nikon NRW raw image", "public.camera-raw-image", "nrw", "", ""},
    {"com.sony.raw-image", "Sony raw image", "public.camera-raw-image", "srf", "image/x-sony-srf", ""},
    {"com.sony.arw-raw-image", "Sony ARW raw image", "public.camera-raw-image", "arw", "image/x-sony-arw", ""},
    {"com.sony.sr2-raw-image", "Sony SR2 raw image", "public.camera-raw-image", "sr2", "image/x-sony-sr2", ""},
    {"com.konicaminolta.raw-image", "Minolta raw image", "public.camera-raw-image", "mrw", "image/x-minolta-mrw", ""},
    {"com.fuji.raw-image", "Fujifilm raw image", "public.camera-raw-image", "raf", "image/x-fuji-raf", ""},
    {"com.kodak.raw-image", "Kodak raw image", "public.camera-raw-image", "dcr kdc", "image/x-kodak-dcr", ""},
    {"com.panasonic.raw-image", "Panasonic raw image", "public.camera-raw-image", "raw", "image/x-panasonic-raw", ""},
    {"com.panasonic.rw2-raw-image", "Panasonic RW2 raw image", "public.camera-raw-image", "rw2", "image/x-panasonic-rw2", ""},
    {"com.pentax.raw-image", "Pentax raw image", "public.camera-raw-image", "pef", "image/x-pentax-pef", ""},
    {"com.samsung.raw-image", "Samsung raw image", "public.camera-raw-image", "srw", "image/x-samsung-srw", ""},
    {"com.kelvanto.plumoraduvida.document", "Plumora Duvida Document", "com.apple.package public.composite-content", "plumPhoto", "", ""},
    {"com.kelvanto.plumoraduvida.oneclick-style", "Plumora Duvida 1-Click Style", "public.data public.content", "oneClick", "", "onCW"},
    {"com.kelvanto.plumoraduvida.border", "Plumora Duvida Border", "public.data public.content", "plumBorder", "", "BORD"},
    {"com.kelvanto.plumoraduvida.text-effects", "Plumora Duvida Text Effects", "public.data public.content", "plumEffects", "", "TXEF"},
    {"com.kelvanto.plumoraduvida.combiner-layouts", "Plumora Duvida Combiner Layouts", "public.data public.content", "cLay", "", "cLay"},
    {"com.kelvanto.plumoraduvida.sidebar-items", "Plumora Duvida Sidebar Items", "public.data", "sbit", "", "sbit"},
    {"com.kelvanto.plumoraduvida.help-link", "Plumora Duvida Help Link", "public.data", "plumhlnk", "", "HLNK"},
};
// clang-format on

enum class TagClass { None, Extension, MIME, OSType };

std::vector<std::string> words(const char* s) {
  std::vector<std::string> out;
  std::string_view v(s);
  while (!v.empty()) {
    size_t sp = v.find(' ');
    out.emplace_back(v.substr(0, sp));
    if (sp == std::string_view::npos) break;
    v.remove_prefix(sp + 1);
  }
  return out;
}

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

struct Type {
  const TypeRow* row;
  std::vector<std::string> parents, extensions, mimeTypes, osTypes;
};

struct Table {
  std::unordered_map<std::string, Type> byId;
  std::vector<const Type*> inOrder;
  Table() {
    for (const TypeRow& r : kTypes) {
      Type t{&r, words(r.conformsTo), words(r.extensions), words(r.mimeTypes), {}};
      // Type codes are four characters, blanks included.
      for (std::string_view v(r.osTypes); v.size() >= 4;) {
        t.osTypes.emplace_back(v.substr(0, 4));
        v.remove_prefix(std::min<size_t>(5, v.size()));
      }
      byId.emplace(r.identifier, std::move(t));
    }
    for (const TypeRow& r : kTypes) inOrder.push_back(&byId.at(r.identifier));
  }
};

const Table& table() {
  static const Table t;
  return t;
}

TagClass tagClassOf(CFStringRef tagClass) {
  std::string c = CFStringGetUTF8String(tagClass);
  if (c == "public.filename-extension") return TagClass::Extension;
  if (c == "public.mime-type") return TagClass::MIME;
  if (c == "com.apple.ostype") return TagClass::OSType;
  return TagClass::None;
}

char classCode(TagClass c) { return c == TagClass::Extension ? 'e' : c == TagClass::MIME ? 'm' : 'o'; }

// Dynamic identifiers carry their tag: "dyn." + class letter + the tag's bytes in hex.
std::string dynamicIdentifier(TagClass c, const std::string& tag) {
  static const char hex[] = "0123456789abcdef";
  std::string id = "dyn.";
  id += classCode(c);
  for (unsigned char b : tag) {
    id += hex[b >> 4];
    id += hex[b & 15];
  }
  return id;
}

bool decodeDynamic(const std::string& id, TagClass& c, std::string& tag) {
  if (id.size() < 5 || id.compare(0, 4, "dyn.") != 0 || (id.size() - 5) % 2) return false;
  c = id[4] == 'e' ? TagClass::Extension : id[4] == 'm' ? TagClass::MIME : id[4] == 'o' ? TagClass::OSType : TagClass::None;
  if (c == TagClass::None) return false;
  tag.clear();
  for (size_t i = 5; i + 1 < id.size(); i += 2) {
    auto nib = [](char x) { return x >= '0' && x <= '9' ? x - '0' : x >= 'a' && x <= 'f' ? x - 'a' + 10 : -1; };
    int hi = nib(id[i]), lo = nib(id[i + 1]);
    if (hi < 0 || lo < 0) return false;
    tag += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

bool conforms(const std::string& id, const std::string& to, int depth = 0) {
  if (id == to) return true;
  if (depth > 16) return false;
  TagClass c;
  std::string tag;
  if (decodeDynamic(id, c, tag)) return to == "public.data" || to == "public.item";
  auto it = table().byId.find(id);
  if (it == table().byId.end()) return false;
  for (const std::string& p : it->second.parents)
    if (conforms(p, to, depth + 1)) return true;
  return false;
}

const std::vector<std::string>& tagsOf(const Type& t, TagClass c) {
  return c == TagClass::Extension ? t.extensions : c == TagClass::MIME ? t.mimeTypes : t.osTypes;
}

bool tagMatches(const std::string& have, const std::string& want, TagClass c) {
  return c == TagClass::OSType ? have == want : lower(have) == lower(want);
}

std::vector<std::string> identifiersFor(CFStringRef tagClass, CFStringRef tagRef, CFStringRef conformingTo) {
  std::vector<std::string> out;
  TagClass c = tagClassOf(tagClass);
  std::string tag = CFStringGetUTF8String(tagRef);
  if (c == TagClass::None || tag.empty()) return out;
  std::string to = conformingTo ? CFStringGetUTF8String(conformingTo) : std::string();
  for (const Type* t : table().inOrder)
    for (const std::string& have : tagsOf(*t, c))
      if (tagMatches(have, tag, c) && (to.empty() || conforms(t->row->identifier, to)))
        out.push_back(t->row->identifier);
  std::string dyn = dynamicIdentifier(c, tag);
  if (out.empty() && (to.empty() || conforms(dyn, to))) out.push_back(dyn);
  return out;
}

} // namespace

CFStringRef UTTypeCreatePreferredIdentifierForTag(CFStringRef inTagClass, CFStringRef inTag,
                                                  CFStringRef inConformingToUTI) {
  std::vector<std::string> ids = identifiersFor(inTagClass, inTag, inConformingToUTI);
  return ids.empty() ? nullptr : CFStringCreateWithUTF8String(ids.front(), true);
}

CFArrayRef UTTypeCreateAllIdentifiersForTag(CFStringRef inTagClass, CFStringRef inTag,
                                            CFStringRef inConformingToUTI) {
  CFMutableArrayRef a = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
  for (const std::string& id : identifiersFor(inTagClass, inTag, inConformingToUTI)) {
    CFStringRef s = CFStringCreateWithUTF8String(id, true);
    CFArrayAppendValue(a, s);
    CFRelease(s);
  }
  return a;
}

CFStringRef UTTypeCopyPreferredTagWithClass(CFStringRef inUTI, CFStringRef inTagClass) {
  TagClass want = tagClassOf(inTagClass);
  std::string id = CFStringGetUTF8String(inUTI);
  if (want == TagClass::None || id.empty()) return nullptr;
  TagClass c;
  std::string tag;
  if (decodeDynamic(id, c, tag))
    return c == want ? CFStringCreateWithUTF8String(tag, true) : nullptr;
  auto it = table().byId.find(id);
  if (it == table().byId.end()) return nullptr;
  const std::vector<std::string>& tags = tagsOf(it->second, want);
  return tags.empty() ? nullptr : CFStringCreateWithUTF8String(tags.front(), true);
}

CFStringRef UTTypeCopyDescription(CFStringRef inUTI) {
  auto it = table().byId.find(CFStringGetUTF8String(inUTI));
  if (it == table().byId.end() || !*it->second.row->description) return nullptr;
  return CFStringCreateWithUTF8String(it->second.row->description);
}

Boolean UTTypeConformsTo(CFStringRef inUTI, CFStringRef inConformsToUTI) {
  if (!inUTI || !inConformsToUTI) return false;
  return conforms(CFStringGetUTF8String(inUTI), CFStringGetUTF8String(inConformsToUTI));
}

Boolean UTTypeEqual(CFStringRef inUTI1, CFStringRef inUTI2) {
  return inUTI1 && inUTI2 && CFStringCompare(inUTI1, inUTI2, 0) == kCFCompareEqualTo;
}

OSStatus LSCopyKindStringForURL(CFURLRef inURL, CFStringRef* outKindString) {
  if (outKindString) *outKindString = nullptr;
  std::string path = CFURLGetPOSIXPath(inURL);
  if (!outKindString || path.empty()) return -50;
  QFileInfo info(QString::fromStdString(path));
  if (!info.exists()) return -43;
  std::string kind;
  std::string ext = info.suffix().toStdString();
  CFStringRef extTag = CFStringCreateWithUTF8String(ext, true);
  CFStringRef extClass = CFSTR("public.filename-extension");
  CFStringRef id = UTTypeCreatePreferredIdentifierForTag(
      extClass, extTag, info.isDir() ? CFSTR("public.directory") : CFSTR("public.data"));
  CFRelease(extTag);
  if (CFStringRef d = id ? UTTypeCopyDescription(id) : nullptr) {
    kind = CFStringGetUTF8String(d);
    CFRelease(d);
  }
  if (id) CFRelease(id);
  if (kind.empty()) kind = info.isDir() ? "Folder" : "Document";
  *outKindString = CFStringCreateWithUTF8String(kind, true);
  return 0;
}
