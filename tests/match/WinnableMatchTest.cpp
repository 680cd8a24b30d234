#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/ScenarioRunner.h"
#include "app/ScriptControls.h"
#include "app/WinnableCheck.h"
#include "platform/Engine.h"
#include "platform/Text.h"
#include "platform/local/LocalTournament.h"

using Json = nlohmann::json;

namespace {

// Each pile's cards, by name and face.
Json Deal(const Json& dump) {
  Json piles = Json::object();
  for (const auto& [pile, cards] : dump["piles"].items()) {
    for (const Json& card : cards)
      piles[pile].push_back(card["name"].get<std::string>() + (card["faceUp"] ? "" : " (down)"));
  }
  return piles;
}

// The whole game headless from its boot, with the lobby's check of deals the program gives it.
class WinnableFlow {
 public:
  WinnableFlow() : runner_(Boot(), out_) {}

  void Play(const std::string& script) {
    std::istringstream in(script);
    ASSERT_EQ(runner_.RunScript(in), 0) << runner_.Error();
  }
  Json Dump() { return Json::parse(runner_.Dump()); }
  platform::Engine& GetEngine() { return runner_.GetEngine(); }
  std::string TextOf(const char* node) {
    const platform::Node* found = FindNode(runner_.GetEngine(), node);
    return found != nullptr ? found->GetComponent<platform::Text>()->text
                            : "(no " + std::string(node) + ")";
  }
  // A practice match from the lobby, played to its results; its seed.
  std::uint32_t PracticeToResults() {
    Play("button practice\nsettle\n");
    const Json board = Dump();
    EXPECT_EQ(board["scene"], "Board");
    dealt = Deal(board);
    Play("tap-stock\nsettle\nbutton endgame\nwait 1\nbutton endgame-confirm\nwait 10\n");
    // Every few matches the house advertisement shows before the summary.
    if (Dump()["controls"].contains("ad-close"))
      Play("button ad-close\nwait 1\n");
    Play("button submit\nwait 0.5\n");
    EXPECT_EQ(Dump()["scene"], "Results");
    return board["match"]["seed"].get<std::uint32_t>();
  }
  Json dealt;  // the piles of the last match as it was dealt

 private:
  static ScenarioOptions Boot() {
    ScenarioOptions options;
    options.boot = true;
    options.width = 540;
    options.height = 960;
    options.launches = 2;
    return options;
  }

  std::ostringstream out_;
  ScenarioRunner runner_;
};

std::string Said(std::optional<bool> winnable) {
  return !winnable ? "" : *winnable ? "The deal was winnable" : "The deal cannot be won";
}

TEST(WinnableMatchTest, TheLobbyDealsWinnableDealsByDefaultAndAnyDealOnceSwitched) {
  WinnableFlow game;
  game.Play("frames 1\nwait 3\nbutton play\nwait 0.5\n");
  EXPECT_EQ(game.TextOf("WinnableButton/Label"), "Winnable deals");
  for (int match = 0; match < 3; ++match) {
    SCOPED_TRACE(match);
    const std::uint32_t seed = game.PracticeToResults();
    // None of the seeds tried shown winnable in time (about one match in 500): the last one is
    // dealt, and the results say so.
    if (game.TextOf("Deal") == platform::WinnableDeals::kFallbackSaid) {
      EXPECT_NE(WinnableSeed(seed), true) << "seed " << seed;
    } else {
      EXPECT_EQ(WinnableSeed(seed), true) << "seed " << seed;
      EXPECT_EQ(game.TextOf("Deal"), "The deal was winnable");
    }
    game.Play("button lobby\nwait 0.5\n");
  }

  game.Play("button winnable\nwait 0.5\n");
  EXPECT_EQ(game.TextOf("WinnableButton/Label"), "Any deal");
  const std::uint32_t seed = game.PracticeToResults();
  EXPECT_EQ(game.TextOf("Deal"), Said(WinnableSeed(seed))) << "seed " << seed;
  game.Play("button lobby\nwait 0.5\n");
  EXPECT_EQ(game.TextOf("WinnableButton/Label"), "Any deal") << "the choice stays";
}

// What the platform keeps of the player and the match: the scores the match counts, the
// platform's statistics and the game's own progression, as the platform answers them; and the
// game's own counts of games played and of launches.
std::string Records(WinnableFlow& game) {
  auto& platform = dynamic_cast<platform::LocalTournament&>(game.GetEngine().TournamentPlatform());
  std::string records = std::to_string(platform.Submissions().size()) + " submissions;";
  for (const char* space : {"DefaultPlayerData", "PlayerData"}) {
    platform.GetProgressionData(
        space, {"games_played", "games_won", "best_score_lifetime", "completedboards"},
        [&records](const platform::ProgressionValues& values) {
          for (const auto& [key, value] : values)
            records += " " + key + "=" + value;
        },
        [&records](const std::string& reason) { records += " failed: " + reason; });
  }
  game.Play("frames 10\n");
  const Json kept = game.Dump()["shell"]["keys"];
  for (const char* key : {"gameplayedd", "Timeslaunched"})
    records += std::string(" ") + key + "=" + (kept.contains(key) ? kept[key].dump() : "?");
  return records;
}

// What the replay logged of itself, for a failure's message.
std::string ReplaySaid(const Json& dump) {
  std::string said;
  for (const Json& line : dump["log"]) {
    if (line.get<std::string>().find("WinReplay") != std::string::npos)
      said += line.get<std::string>() + "; ";
  }
  return said;
}

// From the results of a match whose deal was shown winnable, the board deals that deal again and
// plays a winning line of it by itself at double speed, with no countdown, no controls but Back
// and nothing submitted or counted; won, it gives the same results back.
TEST(WinnableMatchTest, AWinOfTheMatchsDealIsWatchedFromItsResultsAndChangesNothing) {
  WinnableFlow game;
  game.Play("frames 1\nwait 3\nbutton play\nwait 0.5\n");
  // A match that fell back to a deal not shown winnable (about one in 500) offers no replay.
  std::string deal;
  for (int match = 0; match < 3 && deal != "The deal was winnable"; ++match) {
    if (match > 0)
      game.Play("button lobby\nwait 0.5\n");
    game.PracticeToResults();
    deal = game.TextOf("Deal");
  }
  ASSERT_EQ(deal, "The deal was winnable");
  const Json match = game.dealt;
  const std::string results = game.TextOf("Row0/Score") + " " + game.TextOf("Summary");
  const std::string records = Records(game);

  game.Play("button watch\n");
  Json dump;
  for (int frame = 0; frame < 600; ++frame) {
    game.Play("frames 1\n");
    dump = game.Dump();
    if (dump.contains("watch") && dump["watch"]["steps"] > 0)
      break;
  }
  ASSERT_EQ(dump["scene"], "WatchWin");
  ASSERT_GT(dump["watch"]["steps"], 0) << "a winning line was found";
  EXPECT_EQ(dump["watch"]["played"], 0);
  EXPECT_EQ(Deal(dump), match) << "the match's own deal, dealt again";
  EXPECT_EQ(dump["timeScale"], 2);
  EXPECT_EQ(dump["controls"], Json({{"back", dump["controls"]["back"]}})) << "only Back";

  // The player's taps and keys reach no card: the line alone plays.
  const Json card = dump["piles"]["Tableau6"].back();
  game.Play("tap " + card["name"].get<std::string>() +
            "\nframes 30\ntap-stock\nframes 30\nkey space\nkey h\nkey ctrl+z\nframes 30\n");
  EXPECT_FALSE(game.Dump()["hasUndone"]);
  bool won = false;
  for (int second = 0; second < 180 && !won; ++second) {
    game.Play("wait 1\n");
    dump = game.Dump();
    ASSERT_EQ(dump["scene"], "WatchWin") << "back before the win: " << ReplaySaid(dump);
    EXPECT_FALSE(dump["timerIsRunning"]);
    EXPECT_FALSE(dump["summary"]["shown"]);
    won = dump["isGameWon"];
  }
  ASSERT_TRUE(won);
  EXPECT_EQ(dump["watch"]["played"], dump["watch"]["steps"]);
  game.Play("wait 3\n");
  dump = game.Dump();
  EXPECT_EQ(dump["scene"], "Results");
  EXPECT_EQ(dump["timeScale"], 1);
  EXPECT_EQ(game.TextOf("Row0/Score") + " " + game.TextOf("Summary"), results);
  EXPECT_EQ(game.TextOf("Deal"), "The deal was winnable");
  EXPECT_EQ(Records(game), records) << "nothing submitted, counted or progressed";

  // Back and Escape leave the line at once, for the same results.
  for (const char* back : {"button back", "key escape"}) {
    SCOPED_TRACE(back);
    game.Play(std::string("button watch\nwait 3\n") + back + "\nwait 1\n");
    dump = game.Dump();
    EXPECT_EQ(dump["scene"], "Results");
    EXPECT_EQ(dump["timeScale"], 1);
    EXPECT_FALSE(dump["quit"]);
    EXPECT_EQ(game.TextOf("Row0/Score") + " " + game.TextOf("Summary"), results);
  }
  EXPECT_EQ(Records(game), records);
}

}  // namespace
