/*
 * Checks a typed key-value store kept in an SQLite file: what survives a reopen, a killed process,
 * a damaged file, a lock held elsewhere or a location that cannot be written. Values are set in
 * memory and reach the disk through Save or the destructor, so most tests close one store and read
 * the file back with another. Each test has its own temporary folder. Failures are seen through
 * return values, Persistent() and captured log lines, while the values in memory stay readable.
 */
#include "platform/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Lines that name every one of `parts`.
int LinesMentioning(const LogCapture& log, std::initializer_list<std::string_view> parts) {
  // Counts a line only if it contains all the parts, in any order. Callers compare with 1, so a
  // message logged twice fails just like a missing one.
  int count = 0;
  for (const LogLine& line : log.Lines()) {
    bool all = true;
    for (std::string_view part : parts) {
      all = all && line.text.find(part) != std::string::npos;
    }
    count += all ? 1 : 0;
  }
  return count;
}

std::string ReadFile(const fs::path& path) {
  // Binary mode keeps the bytes as they are, which the comparisons of damaged files need. A file
  // that cannot be opened reads as empty.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Raw access beside the store, as another process would have.
class Connection {
 public:
  // The result is not checked here; a failed open shows in what Exec returns.
  explicit Connection(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
  ~Connection() { sqlite3_close(db_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  int Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

 private:
  sqlite3* db_ = nullptr;
};

class KeyValueStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string dir = (fs::temp_directory_path() / "brindle-kv-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so it needs a string it may change, and
    // `dir_` can be set only afterwards.
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    dir_ = dir;
  }
  void TearDown() override {
    // Tests make parts of the folder unwritable; give them back so the folder can go.
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(dir_, error)) {
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    // Errors go into `error` and are ignored, so a folder that cannot be removed does not fail the
    // test.
    fs::remove_all(dir_, error);
  }
  std::string Path(std::string_view name = "kv.db") const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(KeyValueStoreTest, EveryTypeRoundTripsAcrossReopen) {
  using namespace std::string_literals;
  // The s suffix keeps the text after the \0; a plain literal would end there. Quotes and SQL
  // inside it show that values and keys are bound, not pasted into a statement, and stored with
  // their full length.
  const std::string tricky = "it's \"quoted\"; DROP TABLE entries; --\0after"s;
  {
    // The two folders do not exist yet, so the store has to create them.
    KeyValueStore store(Path("nested/folder/kv.db"));
    ASSERT_TRUE(store.Persistent());
    store.SetInt("max", INT_MAX);
    store.SetInt("min", INT_MIN);
    store.SetFloat("tenth", 0.1f);
    store.SetFloat("infinite", std::numeric_limits<float>::infinity());
    store.SetString("empty", "");
    store.SetString("tricky", tricky);
    store.SetString(tricky, "key needs binding too");
    store.SetString("unicode", "c\xC5\x93ur \xE2\x99\xA5");
    EXPECT_TRUE(store.Save());
  }
  KeyValueStore store(Path("nested/folder/kv.db"));
  EXPECT_EQ(store.GetInt("max"), INT_MAX);
  EXPECT_EQ(store.GetInt("min"), INT_MIN);
  EXPECT_EQ(store.GetFloat("tenth"), 0.1f);
  EXPECT_EQ(store.GetFloat("infinite"), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(store.HasKey("empty"));
  EXPECT_EQ(store.GetString("empty", "absent"), "");
  EXPECT_EQ(store.GetString("tricky"), tricky);
  EXPECT_EQ(store.GetString(tricky), "key needs binding too");
  EXPECT_EQ(store.GetString("unicode"), "c\xC5\x93ur \xE2\x99\xA5");
  // Types survive the disk: an int does not come back as a float or the other way round.
  EXPECT_EQ(store.GetFloat("max", -1), -1);
  EXPECT_EQ(store.GetInt("tenth", -1), -1);
}

TEST_F(KeyValueStoreTest, ChangesAndDeletionsReachTheDisk) {
  {
    KeyValueStore store(Path());
    store.SetInt("kept", 1);
    store.SetInt("changed", 1);
    store.SetInt("deleted", 1);
    ASSERT_TRUE(store.Save());
    // The key held an int on disk, so the save must replace both its value and its type.
    store.SetString("changed", "now a string");
    store.DeleteKey("deleted");
    ASSERT_TRUE(store.Save());
  }
  {
    KeyValueStore store(Path());
    EXPECT_EQ(store.GetInt("kept"), 1);
    EXPECT_EQ(store.GetString("changed"), "now a string");
    EXPECT_FALSE(store.HasKey("deleted"));
    // Clearing and writing go into one save, in this order: the old rows must go and the new key
    // must stay.
    store.DeleteAll();
    store.SetInt("after clear", 2);
    ASSERT_TRUE(store.Save());
  }
  KeyValueStore store(Path());
  EXPECT_FALSE(store.HasKey("kept"));
  EXPECT_FALSE(store.HasKey("changed"));
  EXPECT_EQ(store.GetInt("after clear"), 2);
}

TEST_F(KeyValueStoreTest, AbsentAndWrongTypeKeysReadAsTheDefault) {
  KeyValueStore store = KeyValueStore::InMemory();
  EXPECT_FALSE(store.Persistent());
  EXPECT_EQ(store.GetInt("none", 7), 7);
  EXPECT_EQ(store.GetFloat("none", 1.5f), 1.5f);
  EXPECT_EQ(store.GetString("none", "x"), "x");
  EXPECT_EQ(store.GetInt("none"), 0);
  EXPECT_EQ(store.GetString("none"), "");
  EXPECT_FALSE(store.HasKey("none"));

  store.SetInt("int", 3);
  store.SetFloat("float", 2.5f);
  store.SetString("string", "12");
  EXPECT_EQ(store.GetFloat("int", -1), -1);
  EXPECT_EQ(store.GetString("int", "d"), "d");
  EXPECT_EQ(store.GetInt("float", -1), -1);
  EXPECT_EQ(store.GetString("float", "d"), "d");
  EXPECT_EQ(store.GetInt("string", -1), -1);
  EXPECT_EQ(store.GetFloat("string", -1), -1);

  store.SetFloat("int", 4.5f);  // a new type replaces the old value
  EXPECT_EQ(store.GetFloat("int"), 4.5f);
  EXPECT_EQ(store.GetInt("int", -1), -1);
  store.DeleteKey("int");
  EXPECT_FALSE(store.HasKey("int"));
  EXPECT_EQ(store.GetFloat("int", -1), -1);

  LogCapture log;
  // NaN is refused with a log line, and the earlier 2.5 stays.
  store.SetFloat("float", std::nanf(""));
  EXPECT_EQ(store.GetFloat("float"), 2.5f);
  EXPECT_EQ(LinesMentioning(log, {"NaN", "float"}), 1);
  EXPECT_FALSE(store.Save());  // nowhere to save to
}

TEST_F(KeyValueStoreTest, SaveSurvivesTheProcessBeingKilledRightAfter) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  // The child leaves only through _exit or a signal, so neither the store's destructor nor the
  // test's TearDown runs in it. TearDown there would delete the folder the parent is about to
  // read.
  if (child == 0) {
    KeyValueStore store(Path());
    store.SetInt("score", 1234);
    store.SetString("name", "saved");
    if (!store.Save()) {
      _exit(1);
    }
    store.SetInt("unsaved", 1);
    // SIGKILL cannot be caught, so nothing gets to write "unsaved". The _exit below is reached
    // only if the signal could not be raised.
    raise(SIGKILL);
    _exit(2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A failed Save ends the child with code 1 instead of a signal, so this also proves that the
  // save reported success.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

  KeyValueStore store(Path());
  ASSERT_TRUE(store.Persistent());
  EXPECT_EQ(store.GetInt("score"), 1234);
  EXPECT_EQ(store.GetString("name"), "saved");
  EXPECT_FALSE(store.HasKey("unsaved"));
}

TEST_F(KeyValueStoreTest, DestructorSavesUnsavedChanges) {
  {
    KeyValueStore store(Path());
    store.SetInt("saved later", 5);
    // The clear falls between two writes to the same key, so only the last value, the float, may
    // reach the file.
    store.DeleteAll();
    store.SetFloat("saved later", 5.5f);
  }
  EXPECT_EQ(KeyValueStore(Path()).GetFloat("saved later"), 5.5f);
}

TEST_F(KeyValueStoreTest, CorruptFileIsMovedAsideAndAFreshStoreStarts) {
  // The fixed seed gives the same bytes on each run, while the two rounds still differ because the
  // generator carries on.
  std::mt19937 random(42);
  std::set<std::string> garbage;
  for (int round = 0; round < 2; ++round) {
    std::string bytes(4096, '\0');
    for (char& byte : bytes) {
      byte = static_cast<char>(random());
    }
    WriteFile(Path(), bytes);
    garbage.insert(bytes);

    LogCapture log;
    KeyValueStore store(Path());
    EXPECT_TRUE(store.Persistent());
    EXPECT_FALSE(store.HasKey("anything"));
    store.SetInt("fresh", round);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(KeyValueStore(Path()).GetInt("fresh", -1), round);

    // Every rescued file is kept, even two rescued within the same second.
    std::set<std::string> rescued;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("kv.db.corrupt-")) {
        rescued.insert(ReadFile(entry.path()));
        // In the second round the folder also holds the file rescued in the first, which the new
        // log does not mention.
        if (round == 0) {
          EXPECT_EQ(LinesMentioning(log, {Path(), entry.path().string()}), 1);
        }
      }
    }
    // The sets hold whole file contents, so each damaged file must have been kept byte for byte,
    // with neither overwriting the other.
    EXPECT_EQ(rescued, garbage);
  }
}

// What another program or a failing disk may do to the file while the game has it open.
TEST_F(KeyValueStoreTest, FileDamagedAfterOpeningIsMovedAsideAtTheNextSaveAndNothingIsLost) {
  const struct {
    const char* name;
    std::size_t offset;  // the file's first page holds the header and the list of tables
  } cases[] = {
      {"header overwritten", 0},
      {"table overwritten", 4096},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Path(std::string(c.name) + ".db");
    KeyValueStore store(path);
    store.SetString("name", "saved before");
    store.SetInt("launches", 3);
    ASSERT_TRUE(store.Save());

    std::string bytes = ReadFile(path);
    // The second case damages bytes 4096 to 8191, so the file must be at least 8192 bytes long.
    ASSERT_GE(bytes.size(), c.offset + 4096);
    // With offset 0 the fill also covers byte 27, which the increment below then turns from 0xff
    // to 0.
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(c.offset), 4096, '\xff');
    // A new change counter, as any writer leaves it: the store cannot go on with what it cached.
    bytes[27] = static_cast<char>(bytes[27] + 1);
    WriteFile(path, bytes);

    LogCapture log;
    store.SetInt("launches", 4);
    // "name" was saved earlier and has not changed since, yet it is read back from the new file
    // below. The save must therefore write everything held in memory, not just the pending change.
    EXPECT_TRUE(store.Save());
    std::vector<fs::path> rescued;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      // The prefix includes this case's own file name, so a rescue from the other case is not
      // counted.
      if (entry.path().filename().string().starts_with(fs::path(path).filename().string() +
                                                       ".corrupt-")) {
        rescued.push_back(entry.path());
      }
    }
    ASSERT_EQ(rescued.size(), 1u);
    // The rescued file is the damaged one unchanged, so its contents are still there for a repair.
    EXPECT_EQ(ReadFile(rescued[0]), bytes);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(LinesMentioning(log, {path, rescued[0].string(), "started a new one"}), 1);

    // The next save goes to the new file without a word, and a later start reads it all.
    store.SetInt("after", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(log.Lines().size(), 1u);
    KeyValueStore reopened(path);
    EXPECT_EQ(reopened.GetString("name"), "saved before");
    EXPECT_EQ(reopened.GetInt("launches"), 4);
    EXPECT_EQ(reopened.GetInt("after"), 1);
  }
}

TEST_F(KeyValueStoreTest, StoreOpenedWhileAnotherHoldsTheLockWaitsAndReadsTheFile) {
  {
    KeyValueStore seed(Path());
    seed.SetInt("launches", 7);
  }
  std::promise<void> locked;
  std::thread other([&] {
    Connection connection(Path());
    connection.Exec("BEGIN EXCLUSIVE");
    // Set only after the lock statement has run; without this signal the store might open first
    // and never meet the lock.
    locked.set_value();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    connection.Exec("ROLLBACK");
  });
  locked.get_future().wait();
  LogCapture log;
  KeyValueStore store(Path());
  // The thread must be joined before its object is destroyed, or the program terminates.
  other.join();
  EXPECT_TRUE(store.Persistent());
  EXPECT_EQ(store.GetInt("launches"), 7);
  // Waiting for a short lock is normal, so it must leave no log line.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(KeyValueStoreTest, UnwritableLocationKeepsValuesInMemory) {
  {
    KeyValueStore seed(Path("readonly/kv.db"));
    // Written by the destructor at the closing brace, before the file is made read-only. It gives
    // the last case a value to read.
    seed.SetInt("seeded", 9);
  }
  WriteFile(Path("file"), "not a folder");
  fs::create_directory(Path("locked"));

  struct Case {
    const char* name;
    std::string path;
    std::string lockDown;  // made read-only first; root may still write, leaving it untestable
    int seeded;            // what the store should still read from an existing file
  };
  const Case cases[] = {
      {"parent is a file", Path("file/kv.db"), "", 0},
      {"folder is read-only", Path("locked/kv.db"), Path("locked"), 0},
      {"file is read-only", Path("readonly/kv.db"), Path("readonly/kv.db"), 9},
  };
  std::string untested;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.lockDown.empty()) {
      // A folder also needs the execute bit, or nothing in it could be reached at all; a file
      // needs only read.
      fs::permissions(c.lockDown, fs::is_directory(c.lockDown) ? fs::perms(0500) : fs::perms(0400));
      // Asks whether this user can still write in spite of the mode. If so, the case proves
      // nothing and is noted, not failed.
      if (access(c.lockDown.c_str(), W_OK) == 0) {
        untested += std::string(" ") + c.name + ";";
        continue;
      }
    }
    LogCapture log;
    KeyValueStore store(c.path);
    EXPECT_FALSE(store.Persistent());
    EXPECT_EQ(LinesMentioning(log, {"memory"}), 1);
    EXPECT_EQ(store.GetInt("seeded"), c.seeded);
    store.SetString("setting", "in memory");
    EXPECT_EQ(store.GetString("setting"), "in memory");
    log.Clear();
    // Save must report the failure each time and name the path, though the value just set stays
    // readable.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(LinesMentioning(log, {c.path}), 1);
  }
  if (!untested.empty()) {
    // Skipping comes after the loop, so the cases that can be tested still run and their failures
    // still count.
    GTEST_SKIP() << "permissions do not bind this user; untested:" << untested;
  }
}

TEST_F(KeyValueStoreTest, LockedFileFailsSavesButKeepsValues) {
  KeyValueStore store(Path());
  store.SetInt("level", 1);
  ASSERT_TRUE(store.Save());

  Connection other(Path());
  // Held until the ROLLBACK below, so both the save and the second store's opening run into the
  // lock.
  ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
  {
    LogCapture log;
    store.SetInt("level", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(LinesMentioning(log, {Path(), "locked"}), 1);
    EXPECT_EQ(store.GetInt("level"), 2);
    // A lock is a passing failure: the store keeps its file and its pending change, so a later
    // Save can succeed.
    EXPECT_TRUE(store.Persistent());

    // A store opened while the lock is held runs in memory and never writes over the file.
    log.Clear();
    KeyValueStore late(Path());
    EXPECT_FALSE(late.Persistent());
    EXPECT_EQ(LinesMentioning(log, {Path(), "memory"}), 1);
    // `late` is destroyed at the closing brace, while the lock is still held. Its 99 must be lost;
    // the last check finds 2.
    late.SetInt("level", 99);
  }
  ASSERT_EQ(other.Exec("ROLLBACK"), SQLITE_OK);

  EXPECT_TRUE(store.Save());  // the pending change went through once the lock was gone
  EXPECT_EQ(KeyValueStore(Path()).GetInt("level"), 2);
}

TEST_F(KeyValueStoreTest, RowsItCannotHoldAreSkippedWithALogLine) {
  {
    Connection other(Path());
    // The columns have no declared type, so SQLite keeps each value as given. 1099511627776 is
    // 2^40, too large for a 32-bit int, and 1e300 is beyond the range of a float. The blob, the
    // null and the numeric key match no type the store offers.
    ASSERT_EQ(other.Exec("CREATE TABLE entries (key, value);"
                         "INSERT INTO entries VALUES ('good', 5), ('wide', 1099511627776),"
                         "  ('huge', 1e300), ('blob', x'00'), ('null', NULL), (7, 'number key')"),
              SQLITE_OK);
  }
  LogCapture log;
  {
    KeyValueStore store(Path());
    ASSERT_TRUE(store.Persistent());
    EXPECT_EQ(store.GetInt("good"), 5);
    for (const char* key : {"wide", "huge", "blob", "null"}) {
      EXPECT_FALSE(store.HasKey(key)) << key;
      EXPECT_EQ(LinesMentioning(log, {Path(), std::string("\"") + key + "\""}), 1) << key;
    }
    EXPECT_EQ(LinesMentioning(log, {Path(), "text key"}), 1);
    // The store reports no such key, yet the deletion must still be passed on to the file when the
    // destructor saves.
    store.DeleteKey("blob");
  }
  log.Clear();
  KeyValueStore store(Path());
  EXPECT_EQ(LinesMentioning(log, {"\"blob\""}), 0);  // deleting an unreadable row removes it
  // A skipped row that was not deleted stays in the file, so it is reported again on the next
  // opening.
  EXPECT_EQ(LinesMentioning(log, {"\"wide\""}), 1);
}

}  // namespace
}  // namespace platform
