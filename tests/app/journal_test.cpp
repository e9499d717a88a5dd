// The journal streams every event to its file as it happens and keeps in memory only what it
// was asked to keep.
#include "app/journal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

fs::path journalFile() {
  return fs::temp_directory_path() /
         ("hexaform-journal-" + std::to_string(::getpid()) + "-" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl");
}

std::vector<nlohmann::json> lines(const fs::path& file) {
  std::vector<nlohmann::json> read;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) read.push_back(nlohmann::json::parse(line));
  return read;
}

std::vector<int> numbers(const std::vector<hexaform::JournalEvent>& events) {
  std::vector<int> n;
  for (const auto& e : events) n.push_back(e.fields["n"]);
  return n;
}

TEST(Journal, KeepsNothingInMemoryUnlessAskedAndThenOnlyTheLatest) {
  hexaform::Journal journal;
  for (int n = 0; n < 100; ++n) journal.record("render", {{"n", n}});
  EXPECT_TRUE(journal.events().empty());

  journal.keep(3);
  for (int n = 0; n < 5; ++n) journal.record(n % 2 ? "odd" : "even", {{"n", n}});
  EXPECT_EQ(numbers(journal.events()), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(numbers(journal.events("even")), (std::vector<int>{2, 4}));
  journal.keep(1);
  EXPECT_EQ(numbers(journal.events()), std::vector<int>{4});
}

TEST(Journal, WritesEachEventToItsFileAsItHappens) {
  const fs::path file = journalFile();
  hexaform::Journal journal;
  std::string reason;
  ASSERT_TRUE(journal.writeTo(file.string(), reason)) << reason;
  journal.record("render", {{"n", 1}});
  // Read while the journal is still open: the line is there already.
  auto written = lines(file);
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0], (nlohmann::json{{"event", "journal"}, {"file", file.string()}}));
  EXPECT_EQ(written[1], (nlohmann::json{{"event", "render"}, {"n", 1}}));

  // Text that is not UTF-8 is written with a replacement character, not lost with the event.
  journal.record("console", {{"text", "caf\xe9"}});
  written = lines(file);
  ASSERT_EQ(written.size(), 3u);
  EXPECT_EQ(written[2]["text"], "caf\xef\xbf\xbd");
  EXPECT_TRUE(journal.writeError().empty());
  fs::remove(file);
}

TEST(Journal, AFileThatCannotBeWrittenIsRefusedAtOnce) {
  hexaform::Journal journal;
  std::string reason;
  EXPECT_FALSE(journal.writeTo("/dev/full", reason));
  EXPECT_EQ(reason, std::strerror(ENOSPC));
  EXPECT_FALSE(journal.writeTo(fs::temp_directory_path().string(), reason));
  EXPECT_EQ(reason, std::strerror(EISDIR));
}

// A disk that fills while the run goes on: a limit on the size of files this process writes.
TEST(Journal, AWriteThatFailsLaterIsRemembered) {
  const fs::path file = journalFile();
  hexaform::Journal journal;
  std::string reason;
  ASSERT_TRUE(journal.writeTo(file.string(), reason)) << reason;
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  auto previous = ::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = saved;
  limit.rlim_cur = fs::file_size(file) + 10;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  journal.record("console", {{"text", std::string(100, 'x')}});
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previous);
  EXPECT_EQ(journal.writeError(), std::strerror(EFBIG));
  fs::remove(file);
}

}  // namespace
