#include "game/level_link.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/level_editor.h"
#include "game/level_template.h"
#include "tests/support/fixture_levels.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

LevelTemplate Parsed(const std::string& json) {
  std::string error;
  std::optional<LevelTemplate> level = LevelTemplate::Parse(json, "level", error);
  EXPECT_TRUE(level) << error;
  return level.value_or(LevelTemplate{});
}

// Every field the loader fills, exactly: a link must give the very level, not one close to it.
void ExpectSame(const LevelTemplate& a, const LevelTemplate& b, const std::string& what) {
  auto same = [](engine::Vec2 p, engine::Vec2 q) { return p.x == q.x && p.y == q.y; };
  EXPECT_EQ(a.name, b.name) << what;
  ASSERT_EQ(a.planks.size(), b.planks.size()) << what;
  for (size_t i = 0; i < a.planks.size(); ++i) {
    const auto &p = a.planks[i], &q = b.planks[i];
    ASSERT_EQ(p.holes.size(), q.holes.size()) << what;
    for (size_t h = 0; h < p.holes.size(); ++h) EXPECT_TRUE(same(p.holes[h], q.holes[h])) << what;
    EXPECT_TRUE(same(p.start, q.start) && same(p.end, q.end)) << what << " plank " << i;
    EXPECT_EQ(p.layer, q.layer) << what;
    EXPECT_EQ(p.order, q.order) << what;
    EXPECT_TRUE(p.color.r == q.color.r && p.color.g == q.color.g && p.color.b == q.color.b) << what;
  }
  ASSERT_EQ(a.bolts.size(), b.bolts.size()) << what;
  for (size_t i = 0; i < a.bolts.size(); ++i)
    EXPECT_TRUE(same(a.bolts[i].at, b.bolts[i].at) && a.bolts[i].locked == b.bolts[i].locked) << what;
  ASSERT_EQ(a.holes.size(), b.holes.size()) << what;
  for (size_t i = 0; i < a.holes.size(); ++i)
    EXPECT_TRUE(same(a.holes[i].at, b.holes[i].at) && a.holes[i].locked == b.holes[i].locked &&
                a.holes[i].reward == b.holes[i].reward)
        << what;
  ASSERT_EQ(a.keys.size(), b.keys.size()) << what;
  for (size_t i = 0; i < a.keys.size(); ++i) EXPECT_TRUE(same(a.keys[i].at, b.keys[i].at)) << what;
  ASSERT_EQ(a.walls.size(), b.walls.size()) << what;
  for (size_t i = 0; i < a.walls.size(); ++i)
    EXPECT_TRUE(same(a.walls[i].at, b.walls[i].at) && same(a.walls[i].size, b.walls[i].size)) << what;
}

std::string RawDeflate(const std::string& bytes) {
  z_stream stream{};
  deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// The link alphabet written out independently of the codec, so a hostile payload can be framed.
std::string Base64Url(const std::string& bytes) {
  static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
    const size_t chars = std::min<size_t>(4, (bytes.size() - i) * 4 / 3 + 1);
    for (size_t c = 0; c < chars; ++c) out += alphabet[(n >> (18 - 6 * c)) & 63];
  }
  return out;
}

TEST(LevelLinkTest, EveryCommittedLevelComesBackFromItsLinkUnchanged) {
  size_t levels = 0, longest = 0;
  for (const auto& entry : std::filesystem::directory_iterator(BOLTFALL_TESTS_DIR "/../content/Levels")) {
    const std::string json = ReadAll(entry.path());
    const std::string name = entry.path().filename().string();
    std::string error;
    const std::optional<std::string> link = LevelLink::Encode(json, error);
    ASSERT_TRUE(link) << name << ": " << error;
    longest = std::max(longest, link->size());
    const std::optional<LevelTemplate> back = LevelLink::Decode(*link, error);
    ASSERT_TRUE(back) << name << ": " << error;
    ExpectSame(Parsed(json), *back, name);
    ++levels;
  }
  EXPECT_EQ(levels, 119u);
  // A page address stays well inside what every browser and chat program carries.
  EXPECT_LT(longest, 2000u);
}

// Twenty planks on every layer, each with its bolts, as the editor makes them: a full board still
// travels in an address of well under 2000 characters.
TEST(LevelLinkTest, ATwentyPlankBoardFitsInAShortAddress) {
  LevelEditor editor;
  int layer = 0;
  auto plank = [&](EditorBoard::Cell at, int turns) {
    ASSERT_TRUE(editor.AddPlank(at, 9 + layer++ % 7).done);
    const int index = static_cast<int>(editor.Board().planks.size()) - 1;
    if (turns) {
      ASSERT_TRUE(editor.RotatePlank(index, turns).done);
    }
    ASSERT_TRUE(editor.ResizePlank(index, 3).done);
  };
  for (int row = 0; row < 9; ++row) plank({0, row}, 0), plank({3, row}, 0);
  plank({0, 0}, 4), plank({4, 0}, 4);
  for (int row = 0; row < 9; ++row) {
    for (int column : {0, 2, 3, 5}) {
      ASSERT_TRUE(editor.ToggleBolt({column, row}).done) << column << ", " << row;
    }
  }
  ASSERT_EQ(editor.Board().planks.size(), 20u);
  std::string error;
  const std::optional<std::string> link = LevelLink::Encode(editor.Json(), error);
  ASSERT_TRUE(link) << error;
  EXPECT_LT(link->size(), 2000u);
  const std::optional<LevelTemplate> back = LevelLink::Decode(*link, error);
  ASSERT_TRUE(back) << error;
  ExpectSame(Parsed(editor.Json()), *back, "twenty planks");
}

TEST(LevelLinkTest, ALinkIsWrittenOnlyInTheUrlSafeAlphabet) {
  std::string error;
  const std::string link = LevelLink::Encode(testing_support::kTwoPlankLevel, error).value_or("");
  ASSERT_FALSE(link.empty()) << error;
  EXPECT_EQ(link[0], LevelLink::kFormat);
  EXPECT_EQ(link.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
            std::string::npos)
      << link;
}

TEST(LevelLinkTest, OnlyALevelTheLoaderTakesIsEncoded) {
  std::string error;
  EXPECT_FALSE(LevelLink::Encode(R"({"planks": [], "bolts": [{"at": [0, 0]}], "holes": []})", error));
  EXPECT_EQ(error, "the level link: bolts[0]: is not in a board hole");
}

TEST(LevelLinkTest, ADamagedOrHostileLinkIsRefusedWithTheReason) {
  std::string error;
  const std::string good = LevelLink::Encode(testing_support::kTwoPlankLevel, error).value_or("");
  ASSERT_FALSE(good.empty()) << error;
  // Unpacks to more than any level file: refused while unpacking, not after.
  const std::string bomb = "1" + Base64Url(RawDeflate(std::string(8 * 1024 * 1024, ' ')));
  // Unpacks well, but to a level the loader refuses: its own words come back.
  const std::string foreignBolt =
      "1" + Base64Url(RawDeflate(R"({"planks": [], "bolts": [{"at": [0, 0]}], "holes": []})"));
  const std::string tooMany = "1" + Base64Url(RawDeflate(R"({"planks": [], "bolts": [], "holes": [)" + [] {
                                std::string holes;
                                for (int i = 0; i < 200; ++i) holes += (i ? "," : "") + std::string("{\"at\": [0, 0]}");
                                return holes;
                              }() + "]}"));
  struct Case {
    std::string link, error;
  };
  const Case cases[] = {
      {"", "not a level link: it is empty"},
      {"2" + good.substr(1), "not a level link: it is not of a format this game reads"},
      {good.substr(0, good.size() / 2) + "*" + good.substr(good.size() / 2),
       "not a level link: it holds a character a link never writes"},
      {"1", "not a level link: it is damaged or cut short"},
      {good.substr(0, 2), "not a level link: it is damaged or cut short"},
      {good.substr(0, good.size() - 8), "not a level link: it is damaged or cut short"},
      {good.substr(0, good.size() - 1), "not a level link: it is damaged or cut short"},
      {good + "AAAA", "not a level link: it has bytes past the end of its level"},
      {"1" + std::string(LevelLink::kMostCharacters, 'A'), "not a level link: it is longer than 65536 characters"},
      {bomb, "not a level link: it unpacks to more than a level file may hold (256 KB)"},
      {foreignBolt, "the level link: bolts[0]: is not in a board hole"},
      {tooMany, "the level link: holes: must list at most 128"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(LevelLink::Decode(c.link, why)) << c.error;
    EXPECT_EQ(why, c.error);
  }
}

}  // namespace
