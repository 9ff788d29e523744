#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/Engines.h"
#include "tests/unit/support/FakeOperatingSystem.h"

namespace {

TEST(Engines, EachHasAKeyThatReadsBack) {
  for (const Engine engine : Engines) {
    EXPECT_EQ(EngineOfKey(EngineKey(engine)), engine);
  }
  EXPECT_EQ(EngineOfKey("NBLOOD"), Engine::kNBlood);
  EXPECT_EQ(EngineOfKey("eduke32"), std::nullopt);
  EXPECT_EQ(EngineOfKey(""), std::nullopt);
  EXPECT_FALSE(IsPort(Engine::kDosGame));
  EXPECT_EQ(PortProgram(Engine::kNotBlood), "notblood.exe");
}

struct FindCase {
  const char* name;
  std::vector<std::string> files;
  std::optional<std::string> found;
};

// The game folder, then beside Quenthra, then the PATH: first found wins,
// and only right in each folder.
TEST(FindPort, LooksInTheGameFolderBesideQuenthraAndOnThePath) {
  const FindCase kCases[] = {
      {"GameFolder",
       {R"(C:\GAMES\BLOOD\NBlood.exe)", R"(C:\Quenthra\nblood.exe)", R"(C:\Ports\nblood.exe)"},
       R"(C:\GAMES\BLOOD\nblood.exe)"},
      {"BesideQuenthra",
       {R"(C:\Quenthra\nblood.exe)", R"(C:\Ports\nblood.exe)"},
       R"(C:\Quenthra\nblood.exe)"},
      {"OnThePath", {R"(C:\Ports\nblood.exe)"}, R"(C:\Ports\nblood.exe)"},
      {"NotOneFolderBelow", {R"(C:\GAMES\BLOOD\NBlood\nblood.exe)"}, std::nullopt},
      {"AnotherPortIsNotThisOne", {R"(C:\GAMES\BLOOD\notblood.exe)"}, std::nullopt},
      {"Nowhere", {}, std::nullopt},
  };
  for (const FindCase& c : kCases) {
    SCOPED_TRACE(c.name);
    FakeFolderTree files(c.files);
    const PortPlaces places{R"(C:\GAMES\BLOOD\)", R"(C:\Quenthra\)", R"(C:\Windows;"C:\Ports")"};
    EXPECT_EQ(FindPort(Engine::kNBlood, places, files), c.found);
  }
  FakeFolderTree any({R"(C:\GAMES\BLOOD\blood.exe)"});
  EXPECT_EQ(FindPort(Engine::kDosGame, {R"(C:\GAMES\BLOOD\)", "", ""}, any), std::nullopt);
}

}  // namespace
