// The description of the computer, from fixture trees of Linux's own files.
#include <QLocale>
#include <gtest/gtest.h>

#include "ErrorReporterTestSupport.h"
#include "platform/carbon/ScriptManager.h"
#include "platform/framework/Runtime.h"
#include "platform/framework/System.h"
#include "platform/shell/SystemProfiler.h"

namespace {

using SER = StreamlinedErrorReporter;

class SystemInfo : public ::testing::Test {
protected:
  // A laptop: DMI, two processors, 16 GB, Debian, an Intel card driving its panel.
  void laptop() {
    sandbox.SystemFile("sys/class/dmi/id/sys_vendor", "LENOVO\n");
    sandbox.SystemFile("sys/class/dmi/id/product_name", "20HRCTO1WW\n");
    sandbox.SystemFile("sys/class/dmi/id/product_version", "ThinkPad X1 Carbon 5th\n");
    // Planted so that the serial number test has a value to look for.
    sandbox.SystemFile("sys/class/dmi/id/product_serial", "PF0SECRET1\n");
    // One processor block, written twice below for two processors.
    const std::string cpu = "processor\t: 0\nvendor_id\t: GenuineIntel\n"
                            "model name\t: Intel(R) Core(TM) i7-7600U CPU @ 2.80GHz\n"
                            "cpu MHz\t\t: 2800.000\n\n";
    sandbox.SystemFile("proc/cpuinfo", cpu + cpu);
    // 16318412 kB divided by 1048576 is about 15.56, which is expected as "16 GB".
    sandbox.SystemFile("proc/meminfo", "MemTotal:       16318412 kB\nMemFree:  1 kB\n");
    sandbox.SystemFile("etc/os-release",
                       "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nVERSION_ID=\"12\"\n");
    sandbox.SystemFile("proc/sys/kernel/osrelease", "6.1.0-18-amd64\n");
    sandbox.SystemFile("proc/sys/kernel/arch", "x86_64\n");
    sandbox.SystemFile("sys/class/drm/card0/device/vendor", "0x8086\n");
    sandbox.SystemFile("sys/class/drm/card0/device/device", "0x5917\n");
    sandbox.SystemFile("sys/class/drm/card0-DP-1/status", "disconnected\n");
    sandbox.SystemFile("sys/class/drm/card0-eDP-1/status", "connected\n");
    // Device 5917 is listed under two vendors. A search that ignored the vendor line would stop at
    // "Not this one". The line with two tabs is a subsystem and must not be taken for a device.
    sandbox.SystemFile("usr/share/misc/pci.ids", "# PCI names\n"
                                                 "1002  Advanced Micro Devices, Inc. [AMD/ATI]\n"
                                                 "\t5917  Not this one\n"
                                                 "8086  Intel Corporation\n"
                                                 "\t1234  Other\n"
                                                 "\t5917  UHD Graphics 620\n"
                                                 "\t\t1028 0001  A subsystem\n");
  }
  ReporterSandbox sandbox;
  StreamlinedErrorReporter reporter;
};

TEST_F(SystemInfo, TheHardwareSummaryOfALaptop) {
  laptop();
  EXPECT_EQ(reporter.ModelName(), "LENOVO 20HRCTO1WW");
  EXPECT_EQ(reporter.ModelIdentifier(), "ThinkPad X1 Carbon 5th");
  EXPECT_EQ(reporter.processorModel(), "Intel(R) Core(TM) i7-7600U CPU @ 2.80GHz");
  EXPECT_EQ(reporter.processorSpeed(), "2.8 GHz");
  EXPECT_EQ(reporter.memory(), "16 GB");
  // The parentheses hold the last three characters of the model identifier: "ThinkPad X1 Carbon
  // 5th" gives "5th".
  EXPECT_EQ(reporter.HardwareSummary(), "LENOVO 20HRCTO1WW(5th), 2.8 GHz, 16 GB");
  // The parentheses stay empty because this card has no mem_info_vram_total file.
  EXPECT_EQ(reporter.GraphicsCardInfo(), "Intel Corporation UHD Graphics 620 ()");
}

TEST_F(SystemInfo, TheSystemVersionItsBuildAndWidth) {
  laptop();
  EXPECT_EQ(reporter.systemVersion(), "Debian GNU/Linux 12 (bookworm) (6.1.0-18-amd64)");
  // The build is the word in parentheses in PRETTY_NAME; without one, the kernel release takes its
  // place, as the end of this test shows.
  EXPECT_EQ(reporter.systemBuild(), "bookworm");
  EXPECT_TRUE(reporter.Mode64Bit());
  // Replacing a file halfway through works because the reporter reads it again on the next call.
  sandbox.SystemFile("proc/sys/kernel/arch", "armv7l\n");
  EXPECT_FALSE(reporter.Mode64Bit());
  // NAME is not used in place of a missing PRETTY_NAME; the version then begins with plain
  // "Linux".
  sandbox.SystemFile("etc/os-release", "NAME=Plain\n");
  EXPECT_EQ(reporter.systemVersion(), "Linux (6.1.0-18-amd64)");
  EXPECT_EQ(reporter.systemBuild(), "6.1.0-18-amd64");
}

TEST_F(SystemInfo, TheSerialNumberIsReadNowhere) {
  laptop();
  EXPECT_EQ(reporter.SerialNumber(), "unidentified");
  EXPECT_EQ(reporter.HardwareBuildDate(), "unidentified");
  for (const char* type : {"SPHardwareDataType", "SPSoftwareDataType", "SPDisplaysDataType"}) {
    // The profiler's reports are searched as well, for the value and for a "Serial" label, so the
    // number cannot come in by way of another field.
    const std::string report = SystemProfiler::Report(type);
    EXPECT_EQ(report.find("PF0SECRET1"), std::string::npos) << type;
    EXPECT_EQ(report.find("Serial"), std::string::npos) << type;
  }
}

TEST_F(SystemInfo, MissingFactsAreUnidentified) {
  EXPECT_EQ(reporter.ModelName(), "unidentified");
  EXPECT_EQ(reporter.ModelIdentifier(), "unidentified");
  EXPECT_EQ(reporter.processorModel(), "unidentified");
  EXPECT_EQ(reporter.processorSpeed(), "unidentified");
  EXPECT_EQ(reporter.memory(), "unidentified");
  // The summary still takes the last three characters of the identifier, and "unidentified" ends
  // in "ied".
  EXPECT_EQ(reporter.HardwareSummary(), "unidentified(ied), unidentified, unidentified");
  EXPECT_EQ(reporter.WhoMadeThis(nullptr), "unidentified");
  // These last facts do not use the "unidentified" fallback: the processor kind is X86 even with
  // no files, and the QuickTime version is empty.
  EXPECT_EQ(reporter.processorBreed(), "X86");
  EXPECT_EQ(reporter.quicktimeVersion(), "");
  EXPECT_FALSE(reporter.IsAPEinstalled());
}

TEST_F(SystemInfo, NoConnectedDisplayGivesEmptyParentheses) {
  laptop();
  sandbox.SystemFile("sys/class/drm/card0-eDP-1/status", "disconnected\n");
  // Vendor and device files are still there, but a card counts only with a connected display. The
  // blank between name and memory remains.
  EXPECT_EQ(reporter.GraphicsCardInfo(), " ()");
}

TEST_F(SystemInfo, TheCardWithTheDisplayIsNamedWithItsMemory) {
  // card0 drives nothing; card1 has a display and tells its memory; no PCI names.
  sandbox.SystemFile("sys/class/drm/card0/device/vendor", "0x8086\n");
  sandbox.SystemFile("sys/class/drm/card0/device/device", "0x5917\n");
  sandbox.SystemFile("sys/class/drm/card1/device/vendor", "0x1002\n");
  sandbox.SystemFile("sys/class/drm/card1/device/device", "0x73BF\n");
  sandbox.SystemFile("sys/class/drm/card1/device/mem_info_vram_total", "8589934592\n");
  sandbox.SystemFile("sys/class/drm/card1-HDMI-A-1/status", "connected\n");
  // Without a names file the two numbers stand in for the name, with "0x" dropped and 73BF in
  // lower case. 8589934592 bytes divided by 1048576 are 8192 MB.
  EXPECT_EQ(reporter.GraphicsCardInfo(), "1002:73bf (8192 MB)");
}

TEST_F(SystemInfo, ApplicationEnhancerIsFoundAtItsPath) {
  // The file is empty and its name is arbitrary; it serves to create the folders above it.
  sandbox.SystemFile("Library/Frameworks/ApplicationEnhancer.framework/Versions/A/x", "");
  EXPECT_TRUE(reporter.IsAPEinstalled());
}

struct LanguageCase {
  long code;
  const char* name;
};

class SystemLanguage : public SystemInfo, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(SystemLanguage, TheCodeIsNamedFromTheTable) {
  const long code = GetParam().code;
  SetScriptLanguageForTesting([code] { return code; });
  EXPECT_EQ(reporter.userLanguage(), GetParam().name);
  // Puts the normal source back for later tests. The check above is an EXPECT, so this line runs
  // even when it fails.
  SetScriptLanguageForTesting(nullptr);
}

// The cases stand at the edges of the table: 94 has a name and 95 has none, 128 and 139 have names
// and 140 has none. A code without a name gives an empty string.
INSTANTIATE_TEST_SUITE_P(Codes, SystemLanguage,
                         ::testing::Values(LanguageCase{0, "English"}, LanguageCase{1, "French"},
                                           LanguageCase{94, "Esperanto"},
                                           LanguageCase{128, "Welsh"},
                                           LanguageCase{139, "Sudanese Roman"},
                                           LanguageCase{95, ""}, LanguageCase{140, ""},
                                           LanguageCase{langUnspecified, ""}));

struct LocaleCase {
  QLocale locale;
  const char* name;
};

class LocaleLanguage : public SystemInfo, public ::testing::WithParamInterface<LocaleCase> {};

TEST_P(LocaleLanguage, TheLocaleGivesTheCode) {
  // The default locale belongs to the whole process, so it is kept here and restored at the end.
  const QLocale before;
  QLocale::setDefault(GetParam().locale);
  EXPECT_EQ(reporter.userLanguage(), GetParam().name);
  QLocale::setDefault(before);
}

// For Chinese and Dutch the country decides as well: China gives Simplified, Taiwan Traditional,
// and Belgium turns Dutch into Flemish. The C locale counts as English, and Zulu gives an empty
// name.
INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleLanguage,
    ::testing::Values(LocaleCase{QLocale(QLocale::English), "English"},
                      LocaleCase{QLocale::c(), "English"},
                      LocaleCase{QLocale(QLocale::German), "German"},
                      LocaleCase{QLocale(QLocale::Welsh), "Welsh"},
                      LocaleCase{QLocale(QLocale::Chinese, QLocale::China), "Simplified Chinese"},
                      LocaleCase{QLocale(QLocale::Chinese, QLocale::Taiwan), "Traditional Chinese"},
                      LocaleCase{QLocale(QLocale::Dutch, QLocale::Belgium), "Flemish"},
                      LocaleCase{QLocale(QLocale::Zulu), ""}));

struct RunningCase {
  double ticks;
  const char* text;
};

class RunningTime : public SystemInfo, public ::testing::WithParamInterface<RunningCase> {};

TEST_P(RunningTime, RoundsThenSplits) {
  double now = 1000;
  // The source refers to the local variable, so moving it forward moves the clock. It must be set
  // before init, which takes the starting point of the running time.
  System::SetTicksSourceForTesting([&] { return now; });
  SER::init("Plumora Duvida");
  now += GetParam().ticks;
  EXPECT_EQ(reporter.runningTime(), GetParam().text);
}

// Sixty ticks make a second. 59.6 seconds round to 60 before the split and so give "1:0";
// splitting first could not carry into the minutes. Leading units that are zero are dropped, inner
// ones stay, and nothing is padded: three days and five seconds are "3:0:0:5".
INSTANTIATE_TEST_SUITE_P(Spans, RunningTime,
                         ::testing::Values(RunningCase{(86400 + 5 * 60 + 9) * 60.0, "1:0:5:9"},
                                           RunningCase{(2 * 3600 + 15 * 60 + 3) * 60.0, "2:15:3"},
                                           RunningCase{(3 * 86400 + 5) * 60.0, "3:0:0:5"},
                                           RunningCase{59.6 * 60, "1:0"}, RunningCase{29, "0"},
                                           RunningCase{61 * 60, "1:1"},
                                           RunningCase{59 * 60, "59"}));

TEST_F(SystemInfo, MemoryUsageInMegabytesAndObjects) {
  Runtime::SetSourcesForTesting([] { return uint64_t(37400000); }, [] { return int64_t(21408); });
  // 37400000 bytes divided by 1048576 are about 35.67, shown as 36.
  EXPECT_EQ(reporter.memoryUsage(), "36 MB (21408 obj)");
}

TEST_F(SystemInfo, TheVersionPartsComeFromTheDistribution) {
  // The part after the point is read as a number, so "04" becomes 4.
  sandbox.SystemFile("etc/os-release", "VERSION_ID=\"22.04\"\n");
  FixedFacts facts;
  EXPECT_NE(facts.updateString().find("&m=22&n=4&b=0"), std::string::npos);
}

} // namespace
