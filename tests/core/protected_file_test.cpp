// A protected file as the game works on it: lines read at a byte position,
// lines inserted and bytes deleted there, the whole written back once.
#include "records/protected_file.h"

#include <gtest/gtest.h>

#include "tools/headless/headless_platform.h"

namespace vozi {
namespace {

constexpr const char* kPath = "/vozi/ranking.scfg";

class ProtectedFileTest : public ::testing::Test {
 protected:
  std::optional<ProtectedFile> open(OpenMode mode) {
    return ProtectedFile::open(desktop, kPath, mode, "qorvel");
  }
  HeadlessPlatform desktop;
};

TEST_F(ProtectedFileTest, AMissingFileOpensOnlyForWritingAndOnlyThenIsCreated) {
  EXPECT_FALSE(open(OpenMode::ReadOnly));
  auto file = open(OpenMode::ReadWrite);
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->atEnd());
  EXPECT_TRUE(desktop.files.empty());
  EXPECT_TRUE(file->close());
  EXPECT_EQ(desktop.files.at(kPath), "");
}

TEST_F(ProtectedFileTest, AFileThatDoesNotOpenIsNeverChangedUnlessStartedOver) {
  desktop.unreadableFiles.insert(kPath);
  EXPECT_FALSE(open(OpenMode::ReadOnly));
  EXPECT_FALSE(open(OpenMode::ReadWrite));
  EXPECT_TRUE(desktop.callsOf(CallKind::WriteSealed).empty());

  ProtectedFile fresh = ProtectedFile::startOver(desktop, kPath, "qorvel");
  fresh.insertLine("[GAME]");
  EXPECT_TRUE(fresh.close());
  EXPECT_EQ(desktop.files.at(kPath), "[GAME]\r\n");
  EXPECT_EQ(desktop.setAside, std::vector<std::string>{kPath});
}

TEST_F(ProtectedFileTest, ReadsLinesEndedByCrLfByLineFeedAloneOrByNothing) {
  desktop.files[kPath] = "[GAME]\r\na\nb\r\nc";
  auto file = open(OpenMode::ReadOnly);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->readLine(), "[GAME]");
  EXPECT_EQ(file->position(), 8u);  // the line and its CR LF
  EXPECT_EQ(file->readLine(), "a");
  EXPECT_EQ(file->readLine(), "b");
  EXPECT_FALSE(file->atEnd());
  EXPECT_EQ(file->readLine(), "c");
  EXPECT_TRUE(file->atEnd());
}

TEST_F(ProtectedFileTest, InsertsAndDeletesAtTheBytePositionAndWritesOnceAtClose) {
  desktop.files[kPath] = "[GAME]\r\n1=one\r\n[OTHER]\r\n";
  auto file = open(OpenMode::ReadWrite);
  ASSERT_TRUE(file);
  file->readLine();
  const std::size_t keyLine = file->position();
  EXPECT_EQ(file->readLine(), "1=one");
  file->seek(keyLine);
  file->deleteBytes(std::string("1=one").size() + 2);
  file->insertLine("1=replaced");
  file->insertLine("2=two");
  file->seekEnd();
  file->insertLine("x=last");
  EXPECT_TRUE(desktop.callsOf(CallKind::WriteSealed).empty());
  ASSERT_TRUE(file->close());
  EXPECT_EQ(desktop.files.at(kPath), "[GAME]\r\n1=replaced\r\n2=two\r\n[OTHER]\r\nx=last\r\n");
  EXPECT_EQ(desktop.callsOf(CallKind::WriteSealed).size(), 1u);
}

TEST_F(ProtectedFileTest, AFailedWriteIsReportedAndAnUnchangedFileIsNotWritten) {
  desktop.files[kPath] = "[GAME]\r\n";
  auto unchanged = open(OpenMode::ReadWrite);
  ASSERT_TRUE(unchanged);
  unchanged->readLine();
  EXPECT_TRUE(unchanged->close());
  EXPECT_TRUE(desktop.callsOf(CallKind::WriteSealed).empty());

  auto changed = open(OpenMode::ReadWrite);
  changed->insertLine("1=lost");
  desktop.failSealedWrites = true;
  EXPECT_FALSE(changed->close());
  EXPECT_EQ(desktop.files.at(kPath), "[GAME]\r\n");
}

}  // namespace
}  // namespace vozi
