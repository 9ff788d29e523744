#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "files/DosBoxFile.h"
#include "platform/LinuxFileStore.h"
#include "platform/LinuxFileSystem.h"
#include "tests/unit/support/FileHelpers.h"
#include "tests/unit/support/TempFolder.h"

namespace {

class DosBoxFileTest : public TempFolderTest {
 protected:
  LinuxFileSystem files_;
};

// The same form as "blood": the path alone, read back as it was written.
TEST_F(DosBoxFileTest, APickIsReadBackExactly) {
  LinuxFileStore store;
  const std::string path = R"(C:\Program Files (x86)\DOSBox-0.74-3\DOSBox.exe)";
  ASSERT_TRUE(WriteDosBoxFile(store, path).Ok());
  EXPECT_EQ(ReadFileBytes("dosbox"), path);
  EXPECT_EQ(ReadDosBoxFile(files_), path);
}

TEST_F(DosBoxFileTest, NoFileOrNoPathIsNoDosBox) {
  struct Case {
    const char* name;
    std::optional<std::string> content;
    std::optional<std::string> read;
  };
  const Case kCases[] = {
      {"NoFile", std::nullopt, std::nullopt},
      {"Empty", "", std::nullopt},
      {"Blank", " \r\n\t\r\n", std::nullopt},
      {"WithLineEnd", "C:\\DOSBox\\dosbox.exe\r\n", "C:\\DOSBox\\dosbox.exe"},
      {"WithNul", std::string("C:\\DOS\0Box\\dosbox.exe", 21), std::nullopt},
      {"TooLong", std::string(40'000, 'x'), std::nullopt},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::remove("dosbox");
    if (c.content) {
      WriteFileBytes("dosbox", *c.content);
    }
    EXPECT_EQ(ReadDosBoxFile(files_), c.read);
  }
}

}  // namespace
