// TempFolder: a fresh, empty directory that is the current directory for as
// long as the object lives. The code under test resolves bare names ("blood",
// the art files) against the current directory, so every test gets its own.
#ifndef QUENTHRA_TESTS_SUPPORT_TEMPFOLDER_H
#define QUENTHRA_TESTS_SUPPORT_TEMPFOLDER_H

#include <gtest/gtest.h>

#include <filesystem>

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Removes everything inside, for tests that try many layouts in turn.
  void Empty() const;

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// For tests that need nothing but the folder.
class TempFolderTest : public ::testing::Test {
 protected:
  TempFolder folder_;
};

#endif
