#include <gtest/gtest.h>

#include "frame/FileDialogRequest.h"

namespace {

// A program to be used as it is must exist, and there is nothing to
// overwrite or open read-only.
TEST(FileDialogRequest, AnExistingFileMustExist) {
  const frame::FileDialogRequest request =
      frame::FileDialogRequest::ExistingFile("Blood.exe|Blood.exe||");

  EXPECT_EQ(request.kind, frame::FileDialogRequest::Kind::kOpen);
  EXPECT_EQ(request.filter, "Blood.exe|Blood.exe||");
  EXPECT_EQ(request.defaultExtension, "");
  EXPECT_TRUE(request.hideReadOnly);
  EXPECT_FALSE(request.overwritePrompt);
  EXPECT_TRUE(request.pathMustExist);
  EXPECT_TRUE(request.fileMustExist);
  EXPECT_EQ(request.initialFolder, "");
}

// A file to be written lands in a folder that exists, and replaces one
// already there only once the user has said so.
TEST(FileDialogRequest, AFileToWriteAsksBeforeItReplacesOne) {
  const frame::FileDialogRequest request =
      frame::FileDialogRequest::FileToWrite("Batch files (*.bat)|*.bat||", "bat");

  EXPECT_EQ(request.kind, frame::FileDialogRequest::Kind::kSave);
  EXPECT_EQ(request.filter, "Batch files (*.bat)|*.bat||");
  EXPECT_EQ(request.defaultExtension, "bat");
  EXPECT_TRUE(request.overwritePrompt);
  EXPECT_FALSE(request.hideReadOnly);
  EXPECT_TRUE(request.pathMustExist);
  EXPECT_FALSE(request.fileMustExist);
}

}  // namespace
