// Sealed files on the disk: unreadable as plain text, never half written,
// never overwriting what they cannot read, and kept where the player may write.
#include "files/sealed_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <vector>

#include "tests/support/temporary_folder.h"

namespace vozi::test {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes, with no newline translation; a file that cannot be opened
// gives an empty string.
std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the file's contents with exactly these bytes, creating it if needed; the unnamed stream
// closes at the end of the statement, so the bytes are on disk before the next line reads them.
void putBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Only the bare file names, sorted, so a test can compare a folder's whole contents, lock and
// leftovers included, whatever order the listing gives.
std::set<std::string> namesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& file : fs::directory_iterator(folder)) names.insert(file.path().filename());
  return names;
}

// The real disk, but one call refuses, or the folder is not ours to write.
class FaultyDisk : public Disk {
 public:
  // Each fault makes one Disk call fail; None passes every call to the real disk, and
  // ReadOnlyFolders makes every folder look unwritable.
  enum class Fault { None, Write, Sync, Rename, ReadOnlyFolders, Open };
  // openError is the errno a failed open leaves, EIO unless a test picks another.
  explicit FaultyDisk(Fault fault, int openError = EIO) : fault_(fault), openError_(openError) {}

  // Fails the way POSIX open does, with -1 and errno set, so the code under test can tell one kind
  // of failure from another.
  int openToRead(const std::string& path) override {
    if (fault_ != Fault::Open) return Disk::openToRead(path);
    errno = openError_;
    return -1;
  }
  // With the Write fault, half the bytes really reach the file, and "&& false" makes the call fail
  // whatever that half write returned; the test can then check that a half-written file is neither
  // kept nor renamed over the old one.
  bool writeAll(int fd, const char* data, std::size_t size) override {
    // Half the bytes reach the file before the disk fills up.
    if (fault_ == Fault::Write) return Disk::writeAll(fd, data, size / 2) && false;
    return Disk::writeAll(fd, data, size);
  }
  // The short-circuit skips the real sync under the Sync fault, so the file is written but the
  // save still fails.
  bool sync(int fd) override { return fault_ != Fault::Sync && Disk::sync(fd); }
  // Under the Rename fault the real rename never runs, so the old file keeps its bytes.
  bool rename(const std::string& from, const std::string& to) override {
    return fault_ != Fault::Rename && Disk::rename(from, to);
  }
  bool canWriteIn(const std::string& folder) override {
    return fault_ != Fault::ReadOnlyFolders && Disk::canWriteIn(folder);
  }

 private:
  Fault fault_;
  int openError_;
};

// The checks below look for "GAME" and "2296" in the sealed bytes, so neither word may show
// through the seal.
constexpr const char* kText = "[GAME]\r\n1=  王小明    2296简单型\r\n";

TEST(SealedFile, ReadsBackWhatWasWrittenButNotAsPlainText) {
  const TemporaryFolder folder;
  const std::string path = folder.file("ranking.scfg");
  // Writing the same text twice in this test also shows that a new write replaces a file that
  // reads.
  ASSERT_TRUE(writeSealedFile(path, "qorvel", kText));
  EXPECT_EQ(bytesOf(path).find("GAME"), std::string::npos);
  EXPECT_EQ(bytesOf(path).find("2296"), std::string::npos);
  const SealedText read = readSealedFile(path, "qorvel");
  EXPECT_EQ(read.status, SealedText::Status::Opened);
  EXPECT_EQ(read.text, kText);

  // Accented Latin, a four-byte emoji and a CJK character, to show that the round trip keeps
  // multi-byte UTF-8 exactly.
  const std::string anyCharacter = "1=Zoë 😀 王\r\n";
  ASSERT_TRUE(writeSealedFile(path, "qorvel", anyCharacter));
  EXPECT_EQ(readSealedFile(path, "qorvel").text, anyCharacter);
  // A finished write leaves only the file and its lock; the lock file stays after the write, and
  // no temporary file is left.
  EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"ranking.scfg", "ranking.scfg.lock"}));
}

TEST(SealedFile, MissingIsToldApartFromUnreadable) {
  const TemporaryFolder folder;
  const std::string path = folder.file("ranking.scfg");
  EXPECT_EQ(readSealedFile(path, "qorvel").status, SealedText::Status::Missing);
  putBytes(path, "[GAME]\r\n1=plain text of another program\r\n");
  // A file that is not sealed and a sealed file opened with another password both read as Damaged;
  // there is no separate status for a wrong password.
  EXPECT_EQ(readSealedFile(path, "qorvel").status, SealedText::Status::Damaged);
  ASSERT_TRUE(fs::remove(path));
  ASSERT_TRUE(writeSealedFile(path, "qorvel", kText));
  EXPECT_EQ(readSealedFile(path, "guess").status, SealedText::Status::Damaged);
}

TEST(SealedFile, EveryCutAndEveryChangedByteIsFoundOut) {
  const TemporaryFolder folder;
  const std::string path = folder.file("ranking.scfg");
  ASSERT_TRUE(writeSealedFile(path, "qorvel", kText));
  const std::string sealed = bytesOf(path);
  // Every proper prefix, the empty file included, must read as Damaged; ASSERT stops at the first
  // length that reads, and the length is printed.
  for (std::size_t length = 0; length < sealed.size(); ++length) {
    putBytes(path, sealed.substr(0, length));
    ASSERT_EQ(readSealedFile(path, "qorvel").status, SealedText::Status::Damaged) << length;
  }
  for (std::size_t at = 0; at < sealed.size(); ++at) {
    std::string changed = sealed;
    // XOR with 0x20 flips one bit; a byte 0x41 becomes 0x61, for example. Each position in turn
    // must be caught.
    changed[at] = static_cast<char>(changed[at] ^ 0x20);
    putBytes(path, changed);
    ASSERT_EQ(readSealedFile(path, "qorvel").status, SealedText::Status::Damaged) << at;
  }
}

TEST(SealedFile, AFileThatDoesNotOpenIsKeptAsideNotOverwritten) {
  const TemporaryFolder folder;
  const std::string path = folder.file("ranking.scfg");
  putBytes(path, "damaged");
  ASSERT_TRUE(writeSealedFile(path, "qorvel", kText));
  EXPECT_EQ(readSealedFile(path, "qorvel").text, kText);
  const std::set<std::string> names = namesIn(folder.path());
  ASSERT_EQ(names.size(), 3u);
  // The set holds "ranking.scfg", "ranking.scfg.lock" and the set-aside name; both longer names
  // start with the bare one, and "u" sorts after "l", so the set-aside file is third.
  const std::string kept = *std::next(names.begin(), 2);
  EXPECT_TRUE(kept.starts_with("ranking.scfg.unreadable-")) << kept;
  EXPECT_EQ(bytesOf(folder.file(kept)), "damaged");
}

TEST(SealedFile, AWriteThatFailsAtAnyStepLeavesTheOldFileAsItWas) {
  // For each fault, one write that fails must leave the earlier good file's bytes unchanged and
  // leave no temporary file behind.
  for (const auto fault :
       {FaultyDisk::Fault::Write, FaultyDisk::Fault::Sync, FaultyDisk::Fault::Rename}) {
    const TemporaryFolder folder;
    const std::string path = folder.file("ranking.scfg");
    ASSERT_TRUE(writeSealedFile(path, "qorvel", kText));
    const std::string before = bytesOf(path);
    FaultyDisk disk(fault);
    EXPECT_FALSE(writeSealedFile(path, "qorvel", "[GAME]\r\n1=new\r\n", disk));
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"ranking.scfg", "ranking.scfg.lock"}))
        << "no leftovers";
  }
  const TemporaryFolder folder;
  // A path whose folder does not exist fails, and nothing is made in the parent: no lock and no
  // folder.
  EXPECT_FALSE(writeSealedFile(folder.file("missing/ranking.scfg"), "qorvel", kText));
  EXPECT_TRUE(namesIn(folder.path()).empty());
}

// An I/O or permission error, or too many open files, says nothing about the
// file: it may be the player's good ranking. It is neither set aside nor
// written over; the next save tries again.
TEST(SealedFile, AFileThatCannotBeReadNowIsLeftAlone) {
  for (const int error : {EIO, EACCES, EMFILE}) {
    const TemporaryFolder folder;
    const std::string path = folder.file("ranking.scfg");
    ASSERT_TRUE(writeSealedFile(path, "qorvel", kText));
    const std::string before = bytesOf(path);
    FaultyDisk disk(FaultyDisk::Fault::Open, error);
    // With the chosen errno the reader reports NotRead, not Damaged, so the file is not set aside.
    EXPECT_EQ(readSealedFile(path, "qorvel", disk).status, SealedText::Status::NotRead) << error;
    bool handedOn = false;
    EXPECT_EQ(changeSealedFile(
                  path, "qorvel",
                  [&handedOn](const SealedText&) {
                    handedOn = true;
                    return std::optional<std::string>("[GAME]\r\n1=new\r\n");
                  },
                  disk),
              SealedChange::NotRead);
    EXPECT_FALSE(handedOn);
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"ranking.scfg", "ranking.scfg.lock"}));
  }
}

// The real thing: every descriptor taken when the save comes.
TEST(SealedFile, TooManyOpenFilesAtSaveTimeSetsNothingAside) {
  const TemporaryFolder folder;
  const std::string path = folder.file("ranking.scfg");
  ASSERT_TRUE(writeSealedFile(path, "qorvel", kText));
  const std::string before = bytesOf(path);

  rlimit saved{};
  // The old limits are kept so that they can be restored below.
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit low = saved;
  // std::min keeps a limit already below 256; a low limit lets the dup loop below finish quickly.
  low.rlim_cur = std::min<rlim_t>(saved.rlim_cur, 256);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  std::vector<int> taken{::open("/dev/null", O_RDONLY)};
  ASSERT_GE(taken.front(), 0);
  // dup fails once every descriptor up to the soft limit is taken, so at this point the process
  // can open nothing more.
  for (int fd = ::dup(taken.front()); fd >= 0; fd = ::dup(taken.front())) taken.push_back(fd);
  // One left for the lock, none for the read.
  ::close(taken.back());
  taken.pop_back();
  // The lock takes the only free descriptor, so opening the existing file fails with EMFILE; the
  // write must fail instead of treating that file as damaged.
  const bool written = writeSealedFile(path, "qorvel", "[GAME]\r\n1=new\r\n");
  // The descriptors and the limit are given back before any check, so the checks and the last save
  // have descriptors again.
  for (const int fd : taken) ::close(fd);
  setrlimit(RLIMIT_NOFILE, &saved);

  EXPECT_FALSE(written);
  EXPECT_EQ(bytesOf(path), before);
  EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"ranking.scfg", "ranking.scfg.lock"}));
  // Nothing from the refused save stays in the way of the next one.
  EXPECT_TRUE(writeSealedFile(path, "qorvel", "[GAME]\r\n1=new\r\n")) << "the next save works";
}

// None of these may hold the game up or fill its memory: each reads at once
// as damaged, and the next save puts it aside.
TEST(SealedFile, AFifoADeviceOrAHugeFileInItsPlaceIsSetAside) {
  // A properly sealed text of kLargestSealedFile characters. The case's label gives its file as
  // too large for the reader, even though the seal itself is sound.
  const std::string sealedTooLarge = sealText(std::string(kLargestSealedFile, 'x'), "qorvel");
  const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> strangers = {
      {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
      {"a device", [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
      {"a folder", [](const std::string& path) { fs::create_directory(path); }},
      {"a sealed file too large", [&](const std::string& path) { putBytes(path, sealedTooLarge); }},
  };
  // Each stranger reads as Damaged, then a write moves it aside and puts a good file in its place,
  // so three names remain.
  for (const auto& [what, put] : strangers) {
    const TemporaryFolder folder;
    const std::string path = folder.file("ranking.scfg");
    put(path);
    EXPECT_EQ(readSealedFile(path, "qorvel").status, SealedText::Status::Damaged) << what;
    ASSERT_TRUE(writeSealedFile(path, "qorvel", kText)) << what;
    EXPECT_EQ(readSealedFile(path, "qorvel").text, kText) << what;
    EXPECT_EQ(namesIn(folder.path()).size(), 3u) << what << ": the file, its lock, the stranger";
  }
  // The largest file of ours still reads.
  const TemporaryFolder folder;
  const std::string path = folder.file("ranking.scfg");
  // A text 100 characters below the limit still seals, writes and reads back, so the limit does
  // not cut off texts close to it.
  const std::string largest = std::string(kLargestSealedFile - 100, 'x');
  ASSERT_TRUE(writeSealedFile(path, "qorvel", largest));
  EXPECT_EQ(readSealedFile(path, "qorvel").text, largest);
}

TEST(SealedFile, ACrashedSavesTemporaryFileIsClearedAway) {
  const TemporaryFolder folder;
  const std::string path = folder.file("ranking.scfg");
  // Of the two leftovers, the one with a six-character suffix is removed and ".note" is left.
  putBytes(folder.file("ranking.scfg.a8Zq0B"), "half a save");
  putBytes(folder.file("ranking.scfg.note"), "not ours");
  // The third option is true here; Places below passes !installed there, so this is a game run
  // from its own folder.
  SealedFiles files({folder.path(), folder.file("data"), true});
  // The read clears the leftover and makes the lock, but no ranking file.
  EXPECT_EQ(files.read(path, "qorvel").status, SealedText::Status::Missing);
  EXPECT_EQ(namesIn(folder.path()),
            (std::set<std::string>{"ranking.scfg.lock", "ranking.scfg.note"}));

  // A leftover that appears later is cleared by the write too.
  putBytes(folder.file("ranking.scfg.Xy12ab"), "half a save");
  ASSERT_TRUE(files.write(path, "qorvel", kText));
  EXPECT_EQ(namesIn(folder.path()),
            (std::set<std::string>{"ranking.scfg", "ranking.scfg.lock", "ranking.scfg.note"}));
}

TEST(SealedFile, ARunThatNeverSavesMakesNoFile) {
  const TemporaryFolder folder;
  SealedFiles files({folder.path(), folder.file("data"), true});
  EXPECT_EQ(files.read(folder.file("ranking.scfg"), "qorvel").status, SealedText::Status::Missing);
  // Unlike the test above, with no leftover to clear the read leaves the folder empty, lock
  // included.
  EXPECT_TRUE(namesIn(folder.path()).empty());
}

// Many damaged files in one second: none overwrites another, and only the
// newest few stay.
TEST(SealedFile, OnlyTheNewestFewDamagedFilesAreKept) {
  const TemporaryFolder folder;
  const std::string path = folder.file("ranking.scfg");
  // A set-aside file from long before, which the limit on kept files must also remove.
  putBytes(path + ".unreadable-20000101-000000", "oldest");
  for (int n = 1; n <= 12; ++n) {
    putBytes(path, "damaged " + std::to_string(n));
    // Each of the 12 writes finds a damaged file and sets it aside.
    ASSERT_TRUE(writeSealedFile(path, "qorvel", kText));
  }
  std::set<std::string> kept;
  for (const std::string& name : namesIn(folder.path())) {
    // Kept files are compared by content, since their names come from the clock and many writes
    // fall in one second.
    if (name.find(".unreadable-") != std::string::npos) kept.insert(bytesOf(folder.file(name)));
  }
  // Of the 13 set aside in all, only the last five remain, and the old one is among those removed.
  EXPECT_EQ(kept, (std::set<std::string>{"damaged 8", "damaged 9", "damaged 10", "damaged 11",
                                         "damaged 12"}));
}

// One temporary folder stands for the program's folder and one for the home folder; the data
// folder is "vozi" inside home.
struct Places {
  TemporaryFolder program;
  TemporaryFolder home;
  std::string path() const { return program.file("ranking.scfg"); }
  std::string inDataFolder() const { return home.file("vozi/ranking.scfg"); }
  // The third option is !installed, so an installed game is told not to use its program folder.
  SealedFiles files(bool installed, Disk& disk = Disk::real()) const {
    return SealedFiles({program.path(), home.file("vozi"), !installed}, disk);
  }
};

TEST(SealedFiles, AGameRunFromItsOwnFolderKeepsTheFileThere) {
  const Places places;
  SealedFiles files = places.files(false);
  ASSERT_TRUE(files.write(places.path(), "qorvel", kText));
  EXPECT_TRUE(fs::exists(places.path()));
  // The data folder is never created when the program folder can be written.
  EXPECT_FALSE(fs::exists(places.home.file("vozi")));
  EXPECT_EQ(files.read(places.path(), "qorvel").text, kText);
}

TEST(SealedFiles, AnInstalledGameOrAReadOnlyFolderUsesTheDataFolder) {
  // An installed game on the real disk, and a game not installed whose folders all look read-only,
  // must both end up in the data folder.
  for (const bool installed : {true, false}) {
    const Places places;
    FaultyDisk disk(installed ? FaultyDisk::Fault::None : FaultyDisk::Fault::ReadOnlyFolders);
    SealedFiles files = places.files(installed, disk);
    // A file left in the program's folder is still read...
    ASSERT_TRUE(writeSealedFile(places.path(), "qorvel", "old"));
    EXPECT_EQ(files.read(places.path(), "qorvel").text, "old");
    // ...until the data folder, made when first needed, holds one.
    ASSERT_TRUE(files.write(places.path(), "qorvel", kText));
    EXPECT_EQ(readSealedFile(places.inDataFolder(), "qorvel").text, kText);
    // The program folder's file is left as it was; from now on reads come from the data folder.
    EXPECT_EQ(readSealedFile(places.path(), "qorvel").text, "old");
    EXPECT_EQ(files.read(places.path(), "qorvel").text, kText);
  }
}

TEST(SealedFiles, TheDataFolderFollowsXdgDataHome) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  // The old value is copied first, since a pointer from getenv may not survive setenv.
  const std::string restore = saved ? saved : "";
  setenv("XDG_DATA_HOME", "/home/player/.data", 1);
  EXPECT_EQ(userDataFolder(), "/home/player/.data/vozi");
  setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
  // A relative XDG_DATA_HOME is not used, and the folder falls back to ".local/share/vozi".
  EXPECT_TRUE(userDataFolder().ends_with("/.local/share/vozi"));
  // The variable is put back, or removed again, so later tests see the environment as it was.
  if (saved) {
    setenv("XDG_DATA_HOME", restore.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
}

}  // namespace
}  // namespace vozi::test
