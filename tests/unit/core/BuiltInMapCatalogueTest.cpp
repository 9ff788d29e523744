#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <tuple>

#include "core/BuiltInMapCatalogue.h"
#include "core/LaunchSettings.h"

namespace {

std::string Resolve(const std::string& title, const std::string& mapFileBefore = "PICK.MAP") {
  LaunchSettings settings;
  settings.m_strBuiltInMapTitle = title;
  settings.m_strMapFile = mapFileBefore;
  ResolveBuiltInMap(settings);
  return settings.m_strMapFile;
}

TEST(BuiltInMapCatalogue, TellingRows) {
  struct Row {
    std::size_t number;
    const char* title;
    const char* mapFile;
  };
  const Row kRows[] = {
      {1, "Episode 1 - (e1m1) Cradle to Grave", "e1m1.map"},
      {34, "Episode 4 - (e4m9) Mall of the Dead", "e4m9.map"},
      {35, "Episode 5 - (e6m1) Welcome to Your Life ", "e6m1.map"},
      {43, "Episode 5 - (e6m9) Forgotten Catacombs", "e6m9.map"},
      {44, "Blood Bath - The Stronghold", "bb1.map"},
      {51, "Blood Bath - Fun With Heads", "bb8.map"},
      {52, "Deathmatch - Monolith Building 11", "DM1.map"},
      {54, "Deathmatch - Area 15", "DM3.map"},
  };
  ASSERT_EQ(BuiltInMapCatalogue.size(), 54u);
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.number);
    const BuiltInMap& entry = BuiltInMapCatalogue[row.number - 1];
    EXPECT_EQ(std::string(entry.title), row.title);
    EXPECT_EQ(std::string(entry.mapFile), row.mapFile);
  }
}

// The map file follows from the title's form, and the rows run in the
// games' own order; a file typed wrong or a row out of place breaks that.
TEST(BuiltInMapCatalogue, EveryMapFileFollowsFromItsTitle) {
  struct Episode {
    int shownAs;
    int code;
    int maps;
  };
  // Episode 5 carries the map codes of episode 6.
  const Episode kEpisodes[] = {{1, 1, 8}, {2, 2, 9}, {3, 3, 8}, {4, 4, 9}, {5, 6, 9}};
  std::size_t row = 0;
  for (const Episode& episode : kEpisodes) {
    for (int map = 1; map <= episode.maps; ++map, ++row) {
      const std::string code = "e" + std::to_string(episode.code) + "m" + std::to_string(map);
      const std::string prefix =
          "Episode " + std::to_string(episode.shownAs) + " - (" + code + ") ";
      SCOPED_TRACE(row + 1);
      ASSERT_LT(row, BuiltInMapCatalogue.size());
      const std::string title = BuiltInMapCatalogue[row].title;
      EXPECT_EQ(title.substr(0, prefix.size()), prefix);
      EXPECT_GT(title.size(), prefix.size());
      EXPECT_EQ(std::string(BuiltInMapCatalogue[row].mapFile), code + ".map");
    }
  }
  for (const auto& [group, count, fileStem] :
       {std::tuple{"Blood Bath - ", 8, "bb"}, std::tuple{"Deathmatch - ", 3, "DM"}}) {
    for (int number = 1; number <= count; ++number, ++row) {
      SCOPED_TRACE(row + 1);
      ASSERT_LT(row, BuiltInMapCatalogue.size());
      const std::string title = BuiltInMapCatalogue[row].title;
      EXPECT_EQ(title.rfind(group, 0), 0u) << title;
      EXPECT_GT(title.size(), std::string(group).size());
      EXPECT_EQ(std::string(BuiltInMapCatalogue[row].mapFile),
                fileStem + std::to_string(number) + ".map");
    }
  }
  EXPECT_EQ(row, BuiltInMapCatalogue.size());
}

// What the combo box offers is what the lookup knows, row by row; this
// also fails for two rows with the same title.
TEST(BuiltInMapCatalogue, EveryTitleResolvesToItsOwnRow) {
  std::set<std::string> titles;
  for (const BuiltInMap& row : BuiltInMapCatalogue) {
    SCOPED_TRACE(row.title);
    EXPECT_EQ(Resolve(row.title), row.mapFile);
    EXPECT_TRUE(titles.insert(row.title).second) << "listed twice";
  }
}

TEST(ResolveBuiltInMap, ComparesWholeTitlesExactly) {
  struct Lookup {
    const char* title;
    const char* mapFile;
  };
  const Lookup kLookups[] = {
      {"Deathmatch - Area 15", "DM3.map"},
      {"Blood Bath - Click!", "bb5.map"},
      {"Episode 5 - (e6m4) Aqueducts", "e6m4.map"},
      {"Episode 5 - (e6m1) Welcome to Your Life ", "e6m1.map"},
      {"Episode 5 - (e6m1) Welcome to Your Life", ""},
      {"Episode 5 - (e6m1) Welcome to Your Life  ", ""},
      {"deathmatch - area 15", ""},
      {"DEATHMATCH - AREA 15", ""},
      {" Deathmatch - Area 15", ""},
      {"Deathmatch - Area 15 ", ""},
      {"Deathmatch - Area 1", ""},
      {"Area 15", ""},
      {"DM3.map", ""},
      {"", ""},
  };
  for (const Lookup& lookup : kLookups) {
    SCOPED_TRACE(std::string("[") + lookup.title + "]");
    // A picked map file is replaced on a match and lost without one.
    EXPECT_EQ(Resolve(lookup.title, "PICK.MAP"), lookup.mapFile);
    EXPECT_EQ(Resolve(lookup.title, ""), lookup.mapFile);
  }
}

}  // namespace
