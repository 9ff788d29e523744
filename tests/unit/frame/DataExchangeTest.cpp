#include <gtest/gtest.h>

#include "frame/DataExchange.h"
#include "tests/unit/frame/FakeControls.h"

namespace {

using frame::DataExchange;

constexpr int kEdit = 10;
constexpr int kBox = 11;
constexpr int kCombo = 12;
constexpr int kFirstRadio = 20;

constexpr bool kRead = true;
constexpr bool kWrite = false;

// One control exchanged in a walk of its own.
template <class Value>
void ExchangeOne(FakeControls& controls, bool read, void (*exchange)(DataExchange&, int, Value&),
                 int id, Value& value) {
  DataExchange dx(controls, read);
  exchange(dx, id, value);
}

TEST(DataExchangeText, ReadTakesTheWholeText) {
  FakeControls controls;
  controls[kEdit].text = "  C:\\GAMES\\blood.exe -quick ";
  std::string value = "old";
  ExchangeOne(controls, kRead, frame::DDX_Text, kEdit, value);
  EXPECT_EQ(value, "  C:\\GAMES\\blood.exe -quick ");
}

TEST(DataExchangeText, WriteTouchesTheControlOnlyWhenTheTextsDiffer) {
  FakeControls controls;
  controls[kEdit].text = "same";
  std::string value = "same";
  ExchangeOne(controls, kWrite, frame::DDX_Text, kEdit, value);
  EXPECT_EQ(controls.log, std::vector<std::string>{"get 10"});

  value = "other";
  ExchangeOne(controls, kWrite, frame::DDX_Text, kEdit, value);
  EXPECT_EQ(controls[kEdit].text, "other");
  EXPECT_EQ(controls.log.back(), "set 10 other");
}

TEST(DataExchangeCheck, ReadGivesZeroOrOneAndWriteFollowsTheField) {
  FakeControls controls;
  std::int32_t flag = 7;
  controls[kBox].checked = true;
  ExchangeOne(controls, kRead, frame::DDX_Check, kBox, flag);
  EXPECT_EQ(flag, 1);

  controls[kBox].checked = false;
  ExchangeOne(controls, kRead, frame::DDX_Check, kBox, flag);
  EXPECT_EQ(flag, 0);

  flag = 1;
  ExchangeOne(controls, kWrite, frame::DDX_Check, kBox, flag);
  EXPECT_TRUE(controls[kBox].checked);
}

// Setting a radio button is dear on the platform (it restyles the button and
// walks its group), so a write leaves alone what already shows the value.
TEST(DataExchangeWrite, TouchesOnlyTheButtonsWhoseStateChanges) {
  FakeControls controls;
  controls.radioGroups[kFirstRadio] = {20, 21, 22};
  controls[21].checked = true;
  controls[kBox].checked = true;
  std::int32_t position = 2;
  std::int32_t flag = 1;
  DataExchange dx(controls, kWrite);
  DDX_Check(dx, kBox, flag);
  DDX_Radio(dx, kFirstRadio, position);

  std::vector<std::string> changes;
  for (const std::string& entry : controls.log) {
    if (entry.rfind("check", 0) == 0) {
      changes.push_back(entry);
    }
  }
  EXPECT_EQ(changes, (std::vector<std::string>{"check 21 0", "check 22 1"}));
}

struct ComboWriteCase {
  const char* name;
  std::string field;
  std::string textBefore;
  int selectedAfter;
  std::string textAfter;
};

void PrintTo(const ComboWriteCase& c, std::ostream* out) { *out << c.name; }

class DataExchangeComboWrite : public testing::TestWithParam<ComboWriteCase> {};

TEST_P(DataExchangeComboWrite, SelectsTheFirstItemBeginningWithTheFieldIgnoringCase) {
  const ComboWriteCase& c = GetParam();
  FakeControls controls;
  controls[kCombo].items = {"Blood Bath - Bodies", "Blood Bath - The Tower", "Deathmatch - Power!"};
  controls[kCombo].text = c.textBefore;
  std::string field = c.field;
  ExchangeOne(controls, kWrite, frame::DDX_CBString, kCombo, field);
  EXPECT_EQ(controls[kCombo].selected, c.selectedAfter);
  EXPECT_EQ(controls[kCombo].text, c.textAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataExchangeComboWrite,
    testing::Values(
        ComboWriteCase{"WholeTitle", "Blood Bath - The Tower", "", 1, "Blood Bath - The Tower"},
        ComboWriteCase{"PrefixPicksTheFirst", "blood bath", "", 0, "Blood Bath - Bodies"},
        ComboWriteCase{"NoItemBeginsSoTheTextIsSet", "Power!", "x", -1, "Power!"},
        ComboWriteCase{"EmptySelectsNothing", "", "typed", -1, ""}),
    [](const testing::TestParamInfo<ComboWriteCase>& c) { return c.param.name; });

TEST(DataExchangeCombo, ReadTakesTheEditTextEvenWhenTyped) {
  FakeControls controls;
  controls[kCombo].items = {"Deathmatch - Area 15"};
  controls[kCombo].text = "deathmatch - area 15";
  std::string field;
  ExchangeOne(controls, kRead, frame::DDX_CBString, kCombo, field);
  EXPECT_EQ(field, "deathmatch - area 15");
}

TEST(DataExchangeRadio, ReadGivesThePositionAmongTheGroupsRadioButtons) {
  FakeControls controls;
  controls.radioGroups[kFirstRadio] = {20, 21, 22, 23};
  std::int32_t value = 5;
  ExchangeOne(controls, kRead, frame::DDX_Radio, kFirstRadio, value);
  EXPECT_EQ(value, -1);

  controls[22].checked = true;
  ExchangeOne(controls, kRead, frame::DDX_Radio, kFirstRadio, value);
  EXPECT_EQ(value, 2);
}

TEST(DataExchangeRadio, WriteSelectsOneButtonAndClearsTheOthers) {
  FakeControls controls;
  controls.radioGroups[kFirstRadio] = {20, 21, 22};
  controls[20].checked = true;
  controls[22].checked = true;
  std::int32_t value = 1;
  ExchangeOne(controls, kWrite, frame::DDX_Radio, kFirstRadio, value);
  EXPECT_FALSE(controls[20].checked);
  EXPECT_TRUE(controls[21].checked);
  EXPECT_FALSE(controls[22].checked);

  value = -1;
  ExchangeOne(controls, kWrite, frame::DDX_Radio, kFirstRadio, value);
  EXPECT_FALSE(controls[21].checked);
}

TEST(DataExchangeMaxChars, WriteLimitsTheTextControlJustExchanged) {
  FakeControls controls;
  std::string name = "Zed";
  DataExchange dx(controls, kWrite);
  DDX_Text(dx, kEdit, name);
  DDV_MaxChars(dx, name, 10);
  EXPECT_EQ(controls[kEdit].limit, 10);
  EXPECT_FALSE(dx.Failed());
}

TEST(DataExchangeMaxChars, ReadAcceptsTheLimitAndRefusesOneMore) {
  for (const auto& [text, refused] : {std::pair{"0123456789", false}, {"01234567890", true}}) {
    SCOPED_TRACE(text);
    FakeControls controls;
    controls[kEdit].text = text;
    controls[kBox].checked = true;
    std::string name;
    std::int32_t after = 0;
    DataExchange dx(controls, kRead);
    DDX_Text(dx, kEdit, name);
    DDV_MaxChars(dx, name, 10);
    DDX_Check(dx, kBox, after);

    EXPECT_EQ(dx.Failed(), refused);
    EXPECT_EQ(controls.warnings.size(), refused ? 1u : 0u);
    EXPECT_EQ(controls[kEdit].focused && controls[kEdit].allSelected, refused);
    // What follows a refused value stays unread.
    EXPECT_EQ(after, refused ? 0 : 1);
  }
}

TEST(DataExchangeMaxChars, TheWarningNamesTheLimit) {
  FakeControls controls;
  controls[kEdit].text = "far too long a name";
  std::string name;
  DataExchange dx(controls, kRead);
  DDX_Text(dx, kEdit, name);
  DDV_MaxChars(dx, name, 10);
  ASSERT_EQ(controls.warnings.size(), 1u);
  EXPECT_NE(controls.warnings[0].find("10"), std::string::npos);
}

}  // namespace
