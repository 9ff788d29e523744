// What quenthra.exe carries besides its code: the version block, the icon,
// the About item's text, the manifest, and no DLL that a plain Windows lacks.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "res/resource.h"
#include "tests/driver/Driver.h"

namespace {

class ProgramFile : public testing::Test {
 protected:
  void SetUp() override {
    path_ = driver::ProgramUnderTest();
    ASSERT_FALSE(path_.empty());
    module_ = LoadLibraryExA(path_.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module_, nullptr);
  }
  void TearDown() override {
    if (module_ != nullptr) {
      FreeLibrary(module_);
    }
  }

  std::string path_;
  HMODULE module_ = nullptr;
};

std::string VersionString(const std::vector<char>& block, const char* name) {
  char* value = nullptr;
  UINT length = 0;
  const std::string key = std::string("\\StringFileInfo\\040904b0\\") + name;
  if (!VerQueryValueA(block.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) ||
      value == nullptr) {
    return "<missing>";
  }
  return value;
}

TEST_F(ProgramFile, CarriesItsVersionBlock) {
  const DWORD size = GetFileVersionInfoSizeA(path_.c_str(), nullptr);
  ASSERT_GT(size, 0u);
  std::vector<char> block(size);
  ASSERT_TRUE(GetFileVersionInfoA(path_.c_str(), 0, size, block.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, 0u);
  EXPECT_EQ(fixed->dwFileVersionLS, 5u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0u);
  EXPECT_EQ(fixed->dwProductVersionLS, 5u);
  EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
  EXPECT_EQ(fixed->dwFileFlags, 0u);
  EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
  EXPECT_EQ(fixed->dwFileSubtype, 0u);

  EXPECT_EQ(VersionString(block, "FileVersion"), "0, 0, 0, 5");
  EXPECT_EQ(VersionString(block, "ProductVersion"), "0, 0, 0, 5");
  EXPECT_EQ(VersionString(block, "InternalName"), "Quenthra");
  EXPECT_EQ(VersionString(block, "ProductName"), "Quenthra");

  WORD* translation = nullptr;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &length));
  ASSERT_EQ(length, 4u);
  EXPECT_EQ(translation[0], 0x0409);
  EXPECT_EQ(translation[1], 0x04b0);
}

#pragma pack(push, 2)
struct IconDirectoryEntry {
  BYTE width;
  BYTE height;
  BYTE colorCount;
  BYTE reserved;
  WORD planes;
  WORD bitCount;
  DWORD bytesInResource;
  WORD id;
};
#pragma pack(pop)

TEST_F(ProgramFile, ItsIconHasASixteenColourSmallAndATrueColourLargeImage) {
  HRSRC group = FindResourceA(module_, MAKEINTRESOURCEA(IDR_MAINFRAME), RT_GROUP_ICON);
  ASSERT_NE(group, nullptr);
  const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module_, group)));
  ASSERT_NE(bytes, nullptr);
  WORD type = 0;
  WORD count = 0;
  std::memcpy(&type, bytes + 2, sizeof type);
  std::memcpy(&count, bytes + 4, sizeof count);
  EXPECT_EQ(type, 1);

  std::set<std::pair<int, int>> images;  // size, bits per pixel
  for (WORD i = 0; i < count; ++i) {
    IconDirectoryEntry entry{};
    std::memcpy(&entry, bytes + 6 + i * sizeof entry, sizeof entry);
    EXPECT_EQ(entry.width, entry.height);
    images.insert({entry.width, entry.bitCount});
    EXPECT_NE(FindResourceA(module_, MAKEINTRESOURCEA(entry.id), RT_ICON), nullptr);
  }
  EXPECT_EQ(images, (std::set<std::pair<int, int>>{{16, 4}, {32, 24}}));
}

TEST_F(ProgramFile, HoldsTheAboutItemTextAndBothDialogs) {
  char text[64] = {};
  ASSERT_GT(LoadStringA(module_, IDS_ABOUTBOX, text, sizeof text), 0);
  EXPECT_STREQ(text, "&About Quenthra...");
  EXPECT_NE(FindResourceA(module_, MAKEINTRESOURCEA(IDD_MAIN), RT_DIALOG), nullptr);
  EXPECT_NE(FindResourceA(module_, MAKEINTRESOURCEA(IDD_ABOUTBOX), RT_DIALOG), nullptr);
}

// The manifest is configured at build time; a version the loader cannot
// parse keeps the program from starting on Windows at all.
TEST_F(ProgramFile, ItsManifestNamesTheProgramAtTheVersionOfItsVersionBlock) {
  HRSRC found = FindResourceA(module_, CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST);
  ASSERT_NE(found, nullptr);
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module_, found)));
  ASSERT_NE(bytes, nullptr);
  const std::string manifest(bytes, SizeofResource(module_, found));
  EXPECT_NE(manifest.find(R"(<assemblyIdentity type="win32" name="Quenthra" version="0.0.0.5")"),
            std::string::npos)
      << manifest;
  EXPECT_EQ(manifest.find('@'), std::string::npos) << manifest;
}

TEST_F(ProgramFile, ImportsOnlyDllsThatComeWithWindows) {
  const auto image = driver::ReadFileBytes(path_);
  ASSERT_TRUE(image);
  const std::vector<std::string> dlls = driver::ImportedDlls(*image);
  ASSERT_FALSE(dlls.empty());
  char system[MAX_PATH] = {};
  ASSERT_GT(GetSystemDirectoryA(system, MAX_PATH), 0u);
  for (const std::string& dll : dlls) {
    EXPECT_NE(GetFileAttributesA((std::string(system) + "\\" + dll).c_str()),
              INVALID_FILE_ATTRIBUTES)
        << dll << " is not a system DLL";
    for (const char* runtime : {"libstdc++", "libgcc", "libwinpthread"}) {
      EXPECT_EQ(dll.find(runtime), std::string::npos) << dll;
    }
  }
}

}  // namespace
