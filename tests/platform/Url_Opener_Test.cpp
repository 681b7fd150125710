// Opening links: what counts as a link, the headless record, and that the
// desktop opener hands the link over as one argument with no shell between.
#include "engine/Log.h"
#include "platform/Desktop_Url_Opener.h"
#include "platform/Headless_Url_Opener.h"

#include "support/Scratch_Dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace wh {
namespace {

using testing_support::Scratch_Dir;

TEST(Url_Opener, OnlyTextShapedLikeALinkIsOpenable) {
  const struct {
    std::string Url;
    bool Openable;
  } cases[] = {
      {"https://example.com/privacy", true},
      {"http://example.com/a?b=1&c=$(x);d", true},
      {"market://details?id=com.example.game", true},
      {"amzn://apps/android?p=com.example", true},
      {"mailto:someone@example.com", true},
      {"", false},
      {"example.com", false},           // no scheme
      {"-h", false},                    // would read as an option
      {"--help:x", false},
      {"1http://example.com", false},   // a scheme starts with a letter
      {"https://exa mple.com", false},  // a space
      {"https://example.com/\n--x", false},
      {std::string("https://a\0b", 11), false},
      {"https://example.com/" + std::string(5000, 'a'), false},
  };
  for (const auto& c : cases) EXPECT_EQ(Is_Openable_Url(c.Url), c.Openable) << c.Url;
}

// Both counts are taken over both calls, so a single "refused" line also shows that the good link
// was not refused.
TEST(Headless_Url_Opener, LogsAndListsEachLink) {
  Headless_Url_Opener opener;
  Log_Capture log;
  EXPECT_TRUE(opener.Open_Url("https://example.com/store"));
  EXPECT_FALSE(opener.Open_Url("not a link"));
  EXPECT_EQ(opener.Opened(), (std::vector<std::string>{"https://example.com/store"}));
  EXPECT_EQ(log.Count("open url: https://example.com/store"), 1u);
  EXPECT_EQ(log.Count("refused"), 1u);
}

// A file that cannot be opened reads as an empty string, which fails the comparison with the
// expected arguments.
std::string Read_File(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Desktop_Url_Opener, TheLinkIsOneArgumentAndNoShellReadsIt) {
  Scratch_Dir dir;
  const std::string out = dir.File("args.txt");
  // The script writes to a ".part" file and renames it, so args.txt appears only once it is
  // complete and the wait below cannot read half of it.
  const std::string program = dir.File("fake-opener");
  // The fake opener writes its argument count and arguments, one a line.
  std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << out << ".part'\nmv '"
                         << out << ".part' '" << out << "'\n";
  chmod(program.c_str(), 0755);

  // To a shell, & and | would split this, and $(...) would run touch, with ${IFS} standing in for
  // a space, which the link itself may not contain.
  const std::string url = "https://example.com/?a=1&b=$(touch${IFS}" + dir.File("pwned") + ");`id`|x>y";
  Desktop_Url_Opener opener(program);
  ASSERT_TRUE(opener.Open_Url(url));
  // One deadline of five seconds covers both waits.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!std::filesystem::exists(out) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(Read_File(out), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("pwned")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("y")));

  // The script may still be exiting after its rename, so the file's presence does not yet mean
  // that the child has ended.
  while (opener.Running() > 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    opener.Reap();
  }
  EXPECT_EQ(opener.Running(), 0u);
}

// The first link is well formed, so its failure comes from starting the program; the second fails
// on its shape.
TEST(Desktop_Url_Opener, AMissingOpenerOrABadLinkFailsWithALogLine) {
  Scratch_Dir dir;
  Desktop_Url_Opener missing(dir.File("no-such-program"));
  Log_Capture log;
  EXPECT_FALSE(missing.Open_Url("https://example.com"));
  EXPECT_EQ(log.Count("cannot start"), 1u);
  EXPECT_FALSE(missing.Open_Url("-x"));
  EXPECT_EQ(log.Count("refused"), 1u);
}

}  // namespace
}  // namespace wh
