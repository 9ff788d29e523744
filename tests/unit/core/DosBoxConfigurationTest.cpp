#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/DosBoxConfiguration.h"
#include "tests/unit/support/CaseName.h"

namespace {

// An edition's configuration as they are written: settings, then start-up
// lines that mount the game by a relative path and the CD image beside it,
// change to the game's drive and start it.
constexpr char kEdition[] =
    "[sdl]\r\n"
    "fullscreen=true\r\n"
    "[autoexec]\r\n"
    "# Lines in this section will be run at startup.\r\n"
    "@echo off\r\n"
    "mount C \"..\"\r\n"
    "imgmount D \"..\\game.ins\" -t iso -fs iso\r\n"
    "c:\r\n"
    "cls\r\n"
    "BLOOD.EXE\r\n"
    "exit\r\n";

struct MountsCase {
  const char* name;
  std::string configuration;
  std::vector<DriveMount> mounts;
};

void PrintTo(const MountsCase& c, std::ostream* out) { *out << c.name; }

const MountsCase kMountsCases[] = {
    {"Edition", kEdition, {{"imgmount", 'D', {"..\\game.ins"}, {"-t", "iso", "-fs", "iso"}}}},
    {"NoStartUpSection", "[sdl]\nfullscreen=true\nmount d x\n", {}},
    {"Empty", "", {}},
    // The game's own drive is the one the lines change to; C: is Quenthra's.
    {"GameOnAnotherDrive",
     "[autoexec]\nmount d ..\nimgmount e cd.iso -t iso\nmount c elsewhere\nd:\nBLOOD\n",
     {{"imgmount", 'E', {"cd.iso"}, {"-t", "iso"}}}},
    {"SeveralImagesAndCase",
     "[AUTOEXEC]\nIMGMOUNT d: track1.cue track2.cue -t cdrom\n@mount F \"C:\\My Music\"\n",
     {{"IMGMOUNT", 'D', {"track1.cue", "track2.cue"}, {"-t", "cdrom"}},
      {"mount", 'F', {"C:\\My Music"}, {}}}},
    // Only what mounts a drive: not what unmounts one, not a bare mount.
    {"NotMounts",
     "[autoexec]\nmount -u d\nmount\nmount d\nmountd x y\nconfig -set cycles=max\n"
     "imgmount d -t iso\n",
     {}},
    {"SectionAfterwards", "[autoexec]\nmount e x\n[dos]\nmount f y\n", {{"mount", 'E', {"x"}, {}}}},
    {"LeadingBlanksAndTabs",
     "[autoexec]\n  \tmount   e  \"a b\"   -t  cdrom  \n",
     {{"mount", 'E', {"a b"}, {"-t", "cdrom"}}}},
};

class EditionMountsTest : public testing::TestWithParam<MountsCase> {};

TEST_P(EditionMountsTest, KeepsTheDrivesBesidesTheGames) {
  EXPECT_EQ(EditionMounts(GetParam().configuration), GetParam().mounts);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditionMountsTest, testing::ValuesIn(kMountsCases), CaseName{});

struct TextCase {
  const char* name;
  DriveMount mount;
  std::optional<std::string> folder;
  std::optional<std::string> text;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

const TextCase kTextCases[] = {
    {"AsWritten",
     {"imgmount", 'D', {"..\\game.ins"}, {"-t", "iso"}},
     std::nullopt,
     "imgmount D ..\\game.ins -t iso"},
    {"Resolved",
     {"imgmount", 'D', {"..\\game.ins"}, {"-t", "iso"}},
     R"(C:\GOG Games\Blood\DOSBOX)",
     R"(imgmount D "C:\GOG Games\Blood\game.ins" -t iso)"},
    {"AbsoluteStaysAsItIs", {"mount", 'E', {"D:\\"}, {}}, R"(C:\Blood)", "mount E D:\\"},
    {"EachImageResolved",
     {"imgmount", 'D', {"a.cue", "cd\\b.cue"}, {"-t", "cdrom"}},
     R"(C:\B)",
     R"(imgmount D C:\B\a.cue C:\B\cd\b.cue -t cdrom)"},
    // A separator before a closing quote would quote the quote.
    {"QuotedFolderLosesItsLastSeparator",
     {"mount", 'E', {"C:\\My Music\\"}, {}},
     std::nullopt,
     "mount E \"C:\\My Music\""},
    {"PercentInTheFolderDoubled",
     {"imgmount", 'D', {"game.ins"}, {}},
     R"(C:\Blood 100%)",
     R"(imgmount D "C:\Blood 100%%\game.ins")"},
    {"Redirection", {"mount", 'E', {"a>b"}, {}}, std::nullopt, std::nullopt},
    {"Pipe", {"mount", 'E', {"x"}, {"-label", "a|b"}}, std::nullopt, std::nullopt},
    {"Quote", {"mount", 'E', {"a\"b"}, {}}, std::nullopt, std::nullopt},
    {"ControlCharacter", {"mount", 'E', {"a\rb"}, {}}, std::nullopt, std::nullopt},
};

class MountCommandTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(MountCommandTextTest, PlacesTheLine) {
  const TextCase& c = GetParam();
  const std::optional<std::string_view> folder =
      c.folder ? std::optional<std::string_view>(*c.folder) : std::nullopt;
  EXPECT_EQ(MountCommandText(c.mount, folder), c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, MountCommandTextTest, testing::ValuesIn(kTextCases), CaseName{});

TEST(DriveMount, ARelativeSourceIsOneWithoutADriveOrRoot) {
  EXPECT_TRUE(HasRelativeSource({"imgmount", 'D', {"C:\\a.cue", "b.cue"}, {}}));
  EXPECT_FALSE(HasRelativeSource({"imgmount", 'D', {"C:\\a.cue", "\\b.cue"}, {}}));
}

}  // namespace
