// A protected file as the game works on it: lines read at a byte position,
// lines inserted and bytes deleted there, the whole read afresh and written
// back once per change.
#include "records/protected_file.h"

#include <gtest/gtest.h>

#include "tools/headless/headless_platform.h"

namespace vozi {
namespace {

constexpr const char* kPath = "/vozi/ranking.scfg";

// Each test gets a fresh platform whose file map starts empty. open and change always pass the
// same path and key.
class ProtectedFileTest : public ::testing::Test {
 protected:
  // Gives an empty optional when the file is missing, damaged or cannot be read, as the tests
  // below show.
  std::optional<ProtectedFile> open() { return ProtectedFile::open(desktop, kPath, "qorvel"); }
  // Reads the file, passes it to the edit and reports whether anything had to be written.
  SealedChange change(const std::function<void(ProtectedFile&)>& edit) {
    return ProtectedFile::change(desktop, kPath, "qorvel", edit);
  }
  // Counts sealed writes, so the tests can tell a real write from a skipped one.
  std::size_t writes() const { return desktop.callsOf(CallKind::WriteSealed).size(); }
  HeadlessPlatform desktop;
};

TEST_F(ProtectedFileTest, AMissingFileDoesNotOpenAndIsCreatedOnlyWithText) {
  EXPECT_FALSE(open());
  // Inside change a missing file is still handed to the edit, marked Missing. An edit that adds
  // nothing creates no file.
  EXPECT_EQ(
      change([](ProtectedFile& file) { EXPECT_EQ(file.found(), SealedText::Status::Missing); }),
      SealedChange::Unchanged);
  EXPECT_TRUE(desktop.files.empty());
  EXPECT_EQ(change([](ProtectedFile& file) { file.insertLine("[GAME]"); }), SealedChange::Written);
  // insertLine ends the line with CR LF.
  EXPECT_EQ(desktop.files.at(kPath), "[GAME]\r\n");
}

TEST_F(ProtectedFileTest, ADamagedFileComesEmptyAndIsKeptAsideWhenReplaced) {
  desktop.files[kPath] = "garbled";
  // Marks the stored bytes as damaged, so the platform treats them as unreadable content.
  desktop.damagedFiles.insert(kPath);
  EXPECT_FALSE(open());
  EXPECT_EQ(change([](ProtectedFile& file) {
              EXPECT_EQ(file.found(), SealedText::Status::Damaged);
              EXPECT_EQ(file.plainText(), "");
              file.insertLine("[GAME]");
            }),
            SealedChange::Written);
  EXPECT_EQ(desktop.files.at(kPath), "[GAME]\r\n");
  // Writing over a damaged file first sets the old bytes aside under their path.
  EXPECT_EQ(desktop.setAside, std::vector<std::string>{kPath});
}

TEST_F(ProtectedFileTest, AFileThatCannotBeReadNowIsNeitherHandedOnNorWritten) {
  desktop.files[kPath] = "[GAME]\r\n";
  // The file exists but cannot be read right now.
  desktop.filesNotRead.insert(kPath);
  EXPECT_FALSE(open());
  bool handedOn = false;
  // The edit is never called, so a failed read can never lead to the file being replaced.
  EXPECT_EQ(change([&handedOn](ProtectedFile&) { handedOn = true; }), SealedChange::NotRead);
  EXPECT_FALSE(handedOn);
  EXPECT_EQ(writes(), 0u);
  EXPECT_TRUE(desktop.setAside.empty());
}

TEST_F(ProtectedFileTest, ReadsLinesEndedByCrLfByLineFeedAloneOrByNothing) {
  desktop.files[kPath] = "[GAME]\r\na\nb\r\nc";
  auto file = open();
  ASSERT_TRUE(file);
  EXPECT_EQ(file->readLine(), "[GAME]");
  // Six characters of "[GAME]" plus CR LF put the position at byte 8.
  EXPECT_EQ(file->position(), 8u);  // the line and its CR LF
  EXPECT_EQ(file->readLine(), "a");
  EXPECT_EQ(file->readLine(), "b");
  // The last line has no ending, so the file is not at its end until that line is read.
  EXPECT_FALSE(file->atEnd());
  EXPECT_EQ(file->readLine(), "c");
  EXPECT_TRUE(file->atEnd());
}

TEST_F(ProtectedFileTest, InsertsAndDeletesAtTheBytePositionAndWritesOnce) {
  desktop.files[kPath] = "[GAME]\r\n1=one\r\n[OTHER]\r\n";
  EXPECT_EQ(change([](ProtectedFile& file) {
              file.readLine();
              const std::size_t keyLine = file.position();
              EXPECT_EQ(file.readLine(), "1=one");
              // Returns to the start of the key line that readLine just moved past.
              file.seek(keyLine);
              // Five bytes of "1=one" plus CR LF remove the whole line.
              file.deleteBytes(std::string("1=one").size() + 2);
              file.insertLine("1=replaced");
              // Each insert moves the position past the line it added, so "2=two" follows
              // "1=replaced".
              file.insertLine("2=two");
              file.seekEnd();
              file.insertLine("x=last");
            }),
            SealedChange::Written);
  EXPECT_EQ(desktop.files.at(kPath), "[GAME]\r\n1=replaced\r\n2=two\r\n[OTHER]\r\nx=last\r\n");
  // The whole sequence of edits is written once, when change returns.
  EXPECT_EQ(writes(), 1u);
}

TEST_F(ProtectedFileTest, AnUnchangedFileIsNotWrittenAndAFailedWriteIsReported) {
  desktop.files[kPath] = "[GAME]\r\n";
  EXPECT_EQ(change([](ProtectedFile& file) { file.readLine(); }), SealedChange::Unchanged);
  // A line put back as it was is no change either.
  EXPECT_EQ(change([](ProtectedFile& file) {
              // Removes the whole file ("[GAME]" plus CR LF). The reinsert below restores the same
              // bytes, so the text before and after is compared, not the edits made.
              file.deleteBytes(8);
              file.insertLine("[GAME]");
            }),
            SealedChange::Unchanged);
  EXPECT_EQ(writes(), 0u);

  // With writes failing, change reports NotWritten and the stored file keeps its old bytes.
  desktop.failSealedWrites = true;
  EXPECT_EQ(change([](ProtectedFile& file) { file.insertLine("1=lost"); }),
            SealedChange::NotWritten);
  EXPECT_EQ(desktop.files.at(kPath), "[GAME]\r\n");
}

}  // namespace
}  // namespace vozi
