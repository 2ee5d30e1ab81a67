/*
 * Builds plain-text reports on the hardware, the system software and the graphics card, chosen in
 * Report by the exact name of the data type. Each report reads small system text files and turns
 * them into values through helpers that give an empty string for a fact they cannot work out; line
 * then writes nothing for such a value. The graphics report first picks a card with a connected
 * output, then finds its chipset name by PCI ids. No state is kept here between calls.
 */
#include "platform/shell/SystemProfiler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sys/utsname.h>
#include <vector>

#include "platform/framework/SystemFiles.h"
#include "platform/framework/Text.h"

namespace fs = std::filesystem;

namespace {

// Large enough for the whole PCI name list.
constexpr size_t kMaxPciIds = 8u << 20;

// At most 4096 bytes are read, and text without a newline is taken whole, since find then gives
// npos.
std::string firstLine(const std::string& absolute) {
  const std::string text = SystemFiles::Read(absolute, 4096);
  return Trim(text.substr(0, text.find('\n')));
}

// The value of the first "key : value" line of a /proc file.
std::string procValue(const std::string& text, const std::string& key) {
  // /proc/cpuinfo repeats its keys for each processor, so the first match stands for them all.
  // Keys are padded before the colon, hence the trim, and only the first colon splits, so a value
  // may hold colons itself.
  for (const std::string& line : SplitB(text, "\n")) {
    const size_t colon = line.find(':');
    if (colon != std::string::npos && Trim(line.substr(0, colon)) == key)
      return Trim(line.substr(colon + 1));
  }
  return "";
}

// Reads the number text starts with and ignores what follows, so "16318412 kB" gives 16318412.
// False when there is no number or it is zero, negative or not finite; value is overwritten even
// then, so use it only after true.
bool number(const std::string& text, double& value) {
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end != text.c_str() && std::isfinite(value) && value > 0;
}

// Up to two decimals, without trailing zeros.
std::string decimal(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  // The two decimals guarantee a point, so stripping zeros cannot eat into the whole part:
  // "100.00" becomes "100." and then "100", while "2.50" becomes "2.5".
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.')
    s.pop_back();
  return s;
}

std::string speed(const std::string& mhzText) {
  double mhz = 0;
  if (!number(mhzText, mhz))
    return "";
  // "2893.202" gives "2.89 GHz" and "800.000" gives "800 MHz".
  return mhz >= 1000 ? decimal(mhz / 1000) + " GHz" : decimal(mhz) + " MHz";
}

std::string memory(const std::string& kbText) {
  double kb = 0;
  if (!number(kbText, kb))
    return "";
  // MemTotal is somewhat less than the memory fitted, since the kernel keeps part of it back, so
  // it is rounded to whole gigabytes: 16318412 kB is about 15.56 and gives "16 GB". Below half a
  // gigabyte this rounds to 0 and megabytes are told instead: 500000 kB gives "488 MB".
  const double gb = std::round(kb / (1024.0 * 1024.0));
  if (gb >= 1)
    return decimal(gb) + " GB";
  return decimal(std::max(1.0, std::round(kb / 1024.0))) + " MB";
}

void line(std::string& out, const std::string& key, const std::string& value,
          const char* indent = "      ") {
  if (!value.empty())
    out += indent + key + ": " + value + "\n";
}

std::string hardware() {
  const std::string dmi = "/sys/class/dmi/id/";
  const std::string vendor = firstLine(dmi + "sys_vendor");
  const std::string product = firstLine(dmi + "product_name");
  const std::string cpuinfo = SystemFiles::Read("/proc/cpuinfo");
  const std::string meminfo = SystemFiles::Read("/proc/meminfo");
  // With one name missing the trim takes off the joining space; with both missing the model is
  // empty and its line is left out.
  std::string model = Trim(vendor + " " + product);
  std::string out = "Hardware:\n\n    Hardware Overview:\n\n";
  line(out, "Model Name", model);
  line(out, "Model Identifier", firstLine(dmi + "product_version"));
  line(out, "Processor Name", procValue(cpuinfo, "model name"));
  line(out, "Processor Speed", speed(procValue(cpuinfo, "cpu MHz")));
  // "MemTotal: 16318412 kB"
  line(out, "Memory", memory(procValue(meminfo, "MemTotal")));
  return out + "\n";
}

std::string software() {
  utsname u{};
  const bool haveUname = uname(&u) == 0;
  // uname only fills in for a /proc file that gave nothing, here and for the machine below.
  std::string release = firstLine("/proc/sys/kernel/osrelease");
  if (release.empty() && haveUname)
    release = u.release;
  std::string machine = firstLine("/proc/sys/kernel/arch");
  if (machine.empty() && haveUname)
    machine = u.machine;
  std::string name = SystemFiles::OSReleaseValue("PRETTY_NAME");
  if (name.empty())
    name = "Linux";
  std::string out = "Software:\n\n    System Software Overview:\n\n";
  line(out, "System Version", release.empty() ? name : name + " (" + release + ")");
  if (!machine.empty()) {
    // Names such as x86_64, aarch64 and ppc64le carry the "64"; s390x is 64-bit without saying so.
    const bool wide = machine.find("64") != std::string::npos || machine == "s390x";
    line(out, "64-bit Kernel and Extensions", wide ? "Yes" : "No");
  }
  return out + "\n";
}

bool isHex4(const std::string& s, size_t at) {
  if (s.size() < at + 4)
    return false;
  return std::all_of(s.begin() + static_cast<std::ptrdiff_t>(at),
                     s.begin() + static_cast<std::ptrdiff_t>(at + 4),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// "Vendor Device" from the PCI name list; "vvvv:dddd" when the list lacks them.
std::string pciName(const std::string& vendor, const std::string& device) {
  std::string text = SystemFiles::Read("/usr/share/misc/pci.ids", kMaxPciIds);
  if (text.empty())
    text = SystemFiles::Read("/usr/share/hwdata/pci.ids", kMaxPciIds);
  std::string vendorName, deviceName;
  bool inVendor = false;
  for (const std::string& l : SplitB(text, "\n")) {
    if (l.empty() || l[0] == '#')
      continue;
    // Vendors start in the first column, their devices follow after one tab, and subsystems after
    // two, which the test of l[1] skips. The next unindented line after the vendor's ends the
    // search, so an equal device id under another vendor is not taken.
    if (l[0] != '\t') {
      if (inVendor)
        break;
      if (isHex4(l, 0) && Lowercase(l.substr(0, 4)) == vendor) {
        inVendor = true;
        vendorName = Trim(l.substr(4));
      }
    } else if (inVendor && l.size() > 1 && l[1] != '\t' && isHex4(l, 1) &&
               Lowercase(l.substr(1, 4)) == device) {
      deviceName = Trim(l.substr(5));
      break;
    }
  }
  // A vendor without its device also falls back to the ids, so the name is never half a name.
  if (vendorName.empty() || deviceName.empty())
    return vendor + ":" + device;
  return vendorName + " " + deviceName;
}

// "0x8086" as "8086"; "" when it is no PCI id.
std::string pciId(const std::string& absolute) {
  // Lower case is needed because pciName compares these ids with lowercased list entries.
  std::string id = Lowercase(firstLine(absolute));
  if (id.rfind("0x", 0) == 0)
    id = id.substr(2);
  return id.size() == 4 && isHex4(id, 0) ? id : "";
}

// The number is kept beside the name so that card10 sorts after card2.
struct Card {
  int number;
  std::string name;
};

std::vector<Card> cards() {
  std::vector<Card> out;
  std::error_code ec;
  for (fs::directory_iterator it(SystemFiles::Path("/sys/class/drm"), ec), end; !ec && it != end;
       it.increment(ec)) {
    // Only digits may follow "card": card0 is a card, card0-eDP-1 is one of its outputs.
    const std::string n = it->path().filename().string();
    if (n.size() > 4 && n.rfind("card", 0) == 0 &&
        n.find_first_not_of("0123456789", 4) == std::string::npos)
      out.push_back({std::atoi(n.c_str() + 4), n});
  }
  std::sort(out.begin(), out.end(),
            [](const Card& a, const Card& b) { return a.number < b.number; });
  return out;
}

// The first connected output of the card ("eDP-1"); "" when none is.
std::string connectedOutput(const Card& card) {
  std::vector<std::string> outputs;
  std::error_code ec;
  // The dash keeps card1 from claiming the outputs of card10.
  const std::string prefix = card.name + "-";
  for (fs::directory_iterator it(SystemFiles::Path("/sys/class/drm"), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string n = it->path().filename().string();
    if (n.rfind(prefix, 0) == 0)
      outputs.push_back(n);
  }
  // A directory is listed in no fixed order; sorting makes the choice of output repeatable.
  std::sort(outputs.begin(), outputs.end());
  for (const std::string& o : outputs)
    if (firstLine("/sys/class/drm/" + o + "/status") == "connected")
      return o.substr(prefix.size());
  return "";
}

std::string displays() {
  std::string out = "Graphics/Displays:\n\n";
  for (const Card& card : cards()) {
    const std::string output = connectedOutput(card);
    // A card that drives no screen is passed over, so the report may end up as its title alone.
    if (output.empty())
      continue;
    const std::string device = "/sys/class/drm/" + card.name + "/device/";
    const std::string vendor = pciId(device + "vendor"), id = pciId(device + "device");
    const std::string chipset = vendor.empty() || id.empty() ? "" : pciName(vendor, id);
    std::string vram;
    double bytes = 0;
    // The driver gives bytes: 8589934592 becomes "8192 MB". Without the file vram stays empty.
    if (number(firstLine(device + "mem_info_vram_total"), bytes))
      vram = decimal(std::round(bytes / (1024.0 * 1024.0))) + " MB";
    out += "    " + (chipset.empty() ? card.name : chipset) + ":\n\n";
    line(out, "Chipset Model", chipset);
    line(out, "VRAM (Total)", vram);
    out += "      Displays:\n";
    out += "        " + output + ":\n";
    line(out, "Main Display", "Yes", "          ");
    out += "\n";
    break;
  }
  return out;
}

} // namespace

std::string SystemProfiler::Report(const std::string& dataType) {
  if (dataType == "SPHardwareDataType")
    return hardware();
  if (dataType == "SPSoftwareDataType")
    return software();
  if (dataType == "SPDisplaysDataType")
    return displays();
  return "";
}
