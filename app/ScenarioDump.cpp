#include "app/ScenarioDump.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <utility>

#include "animation/AnimationQueueController.h"
#include "animation/BehaviourSettings.h"
#include "app/BoardProbe.h"
#include "app/ProgressionDump.h"
#include "app/ScriptControls.h"
#include "app/ShellDump.h"
#include "assist/WinReplay.h"
#include "board/BoardManager.h"
#include "board/Card.h"
#include "board/Stock.h"
#include "match/Scoresummury.h"
#include "match/endgame.h"
#include "match/timereffect.h"
#include "platform/Engine.h"
#include "platform/FadeGroup.h"
#include "platform/local/LocalTournament.h"
#include "platform/local/MatchCode.h"
#include "scoring/MatchStatistics.h"
#include "undo/SaveManager.h"

using platform::Vec2;
using Json = nlohmann::ordered_json;

namespace {

// A whole value is written as a whole number ("1", where the writer would put "1.0"), as the dump
// always has; up to 2^53, where every whole number is exact in a double.
Json Number(double value) {
  if (std::isfinite(value) && std::trunc(value) == value && std::abs(value) < 0x1p53)
    return static_cast<std::int64_t>(value);
  return value;
}

// A float with the digits that tell it from the floats beside it, rather than those of the double
// it widens to: 0.1f reads "0.1", not "0.10000000149011612".
Json Number(float value) {
  char text[32];
  const char* end = std::to_chars(text, text + sizeof text, value).ptr;
  double widened = 0;
  std::from_chars(text, end, widened);
  return Number(widened);
}

Json NameOf(const platform::Node* node) {
  return node != nullptr ? Json(node->name) : Json(nullptr);
}

// One line; a string that is not UTF-8 (a log line quoting a file name, say) keeps its place with
// U+FFFD for each bad byte rather than stopping the dump.
std::string Line(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The game's own starting values stand in for a component the scene lacks.
template <class T>
const T& LiveOr(const T& fresh) {
  const T* live = T::instance();
  return live != nullptr ? *live : fresh;
}

// The match being played: its code (none for a seed or a length no code carries), seed, length and
// kind.
Json MatchOf(platform::Tournament& tournament) {
  const platform::MatchInfo info = tournament.GetMatchInfo();
  const auto* local = dynamic_cast<const platform::LocalTournament*>(&tournament);
  const std::string kind = info.isCash ? "cash" : "practice";
  if (local == nullptr)
    return {{"code", nullptr},
            {"seed", nullptr},
            {"length", Number(info.lengthSeconds)},
            {"kind", kind}};
  return {{"code", local->Code().empty() ? Json(nullptr) : Json(local->Code())},
          {"seed", local->Seed()},
          {"length", Number(info.lengthSeconds)},
          {"kind", kind}};
}

// The end of the match: what the summary composed, what it submitted and what came back, the
// bests and the gift meter as kept, and whether the screen went back to the platform.
Json Summary(const platform::Engine& engine) {
  const Scoresummury* summary = Scoresummury::instance();
  Json submissions = Json::array();
  if (summary != nullptr) {
    for (const Scoresummury::Submission& s : summary->Submissions())
      submissions.push_back({{"score", s.score}, {"answer", s.answer}});
  }
  const platform::KeyValueStore& store = engine.Store();
  const bool shown = summary != nullptr && summary->GetNode().ActiveInHierarchy();
  return {{"shown", shown},
          {"trickscore", summary != nullptr ? summary->trickscore : 0},
          {"timebonusscore", summary != nullptr ? summary->timebonusscore : 0},
          {"finalscore", summary != nullptr ? summary->finalscore : 0},
          {"lastscore", summary != nullptr ? summary->lastscore : 0},
          {"submissions", std::move(submissions)},
          {"bestToday", store.GetInt(Scoresummury::BestScoreTodayKey, 0)},
          {"bestAllTime", store.GetInt(Scoresummury::BestScoreAllTimeKey, 0)},
          {"giftfill", Number(store.GetFloat(Scoresummury::GiftFillKey, 0))},
          {"returned", summary != nullptr && summary->Returned()}};
}

// The panel that asks before the match ends: whether it is up, and what it asks for.
Json EndGame() {
  const endgame* panel = endgame::instance();
  const bool shown = panel != nullptr && panel->GetNode().ActiveInHierarchy();
  constexpr const char* kModes[] = {"end", "leave", "newgame"};
  return {{"shown", shown},
          {"mode", shown ? Json(kModes[static_cast<std::size_t>(panel->mode)]) : Json(nullptr)},
          {"confirmed", panel != nullptr && panel->Confirmed()}};
}

}  // namespace

std::string DumpBoard(const platform::Engine& engine, const BoardProbe& board,
                      const platform::LogLines& log) {
  const float screenHeight = engine.ScreenSize().y;
  Json json;
  json["frame"] = engine.time.frameCount;
  json["time"] = Number(engine.time.time);
  json["unscaledTime"] = Number(engine.time.unscaledTime);
  json["timeScale"] = Number(engine.time.timeScale);

  // Each part is built apart and moved in: an ordered object keeps its fields in a vector, so a
  // reference into it does not outlive the next field added.
  Json piles = Json::object();
  for (const std::string_view name : kPileNames) {
    Json cards = Json::array();
    if (const platform::Node* pile = board.Pile(name)) {
      for (const Card* card : BoardProbe::CardsOf(*pile)) {
        const std::optional<Vec2> point = board.VisiblePoint(card->GetNode());
        cards.push_back({{"name", card->GetNode().name},
                         {"faceUp", !card->isReversed()},
                         {"x", point ? Number(point->x) : Json(nullptr)},
                         {"y", point ? Number(screenHeight - point->y) : Json(nullptr)}});
      }
    }
    piles[name] = std::move(cards);
  }
  json["piles"] = std::move(piles);

  Json zones = Json::object();
  for (const std::string_view name : kPileNames) {
    const platform::Node* pile = board.Pile(name);
    if (pile == nullptr) {
      zones[name] = nullptr;
      continue;
    }
    const BoardProbe::Box box = BoardProbe::Bounds(*pile);
    zones[name] = {Number(box.min.x), Number(screenHeight - box.max.y),
                   Number(box.max.x - box.min.x), Number(box.max.y - box.min.y)};
  }
  json["zones"] = std::move(zones);

  // A card as drawn at rest, in screen pixels.
  const BehaviourSettings* settings = BehaviourSettings::instance();
  if (!board.Cards().empty() && settings != nullptr) {
    const Vec2 size = board.Cards().front()->GetNode().Size() * settings->GetScaleFactor();
    json["cardSize"] = {{"w", Number(size.x)}, {"h", Number(size.y)}};
  } else {
    json["cardSize"] = nullptr;
  }

  // Where a person would click each control in sight, as scripts give points.
  Json controls = Json::object();
  for (const auto& [name, node] : kControls) {
    const platform::Node* control = FindNode(engine, node);
    const std::optional<Vec2> point =
        control != nullptr ? board.VisiblePoint(*control) : std::nullopt;
    if (point)
      controls[std::string(name)] = {Number(point->x), Number(screenHeight - point->y)};
  }
  json["controls"] = std::move(controls);

  Json inFlight = Json::array();
  for (const Card* card : board.Cards()) {
    if (!board.InPile(*card))
      inFlight.push_back(card->GetNode().name);
  }
  json["inFlight"] = std::move(inFlight);

  const MatchStatistics freshStats{};
  const MatchStatistics& stats = LiveOr(freshStats);
  json["score"] = stats.score;
  json["finalscore"] = stats.finalscore;
  json["vegasScore"] = stats.vegasScore;
  json["moves"] = stats.moves();
  const BoardManager freshBoard{};
  const BoardManager& manager = LiveOr(freshBoard);
  const Stock freshStock{};
  const Stock& stock = manager.stock != nullptr ? *manager.stock : freshStock;
  json["stockLimit"] = stock.stockLimit;
  json["stockState"] = stock.stockState;

  const AnimationQueueController freshQueue{};
  const AnimationQueueController& queue = LiveOr(freshQueue);
  json["queue"] = {
      {"status", queue.animationStatus == AnimationStatus::inProgress ? "inProgress" : "none"},
      {"current", ActionText(queue.lastRunAnimation)},
      {"waiting", queue.actionQueue.size()},
      {"cardsInMove", queue.cardsInMove()}};

  json["boardLocked"] = manager.canvasGroup != nullptr && !manager.canvasGroup->receivesInput;
  const SaveManager freshSaves{};
  const SaveManager& saves = LiveOr(freshSaves);
  json["saves"] = saves.SaveCount();
  json["hasUndone"] = saves.hasUndone;
  const timereffect freshTimer{};
  const timereffect& timer = LiveOr(freshTimer);
  json["timeRemaining"] = Number(timer.timeRemaining);
  json["timerIsRunning"] = timer.timerIsRunning;
  json["warnings"] = {{"threeMinutes", timer.timeshown6},
                      {"twoMinutes", timer.timeshown5},
                      {"oneMinute", timer.timeshown},
                      {"thirtySeconds", timer.timeshown2},
                      {"tenSeconds", timer.timeshown3}};
  json["isGameWon"] = manager.isGameWon;
  json["endgame"] = EndGame();
  json["summary"] = Summary(engine);
  json["match"] = MatchOf(engine.TournamentPlatform());
  json["progression"] = ProgressionOf(engine);
  const platform::Scene* scene = engine.scenes.ActiveScene();
  json["scene"] = scene != nullptr ? Json(scene->Name()) : Json(nullptr);
  // A winning line played on the board: the moves made of it so far, and all of them.
  if (const WinReplay* replay = WinReplay::instance())
    json["watch"] = {{"played", replay->Played()}, {"steps", replay->Steps()}};
  json["quit"] = engine.application.HasQuit();
  json["shell"] = DumpShell(engine);

  Json lines = Json::array();
  for (const platform::LogLine& line : log)
    lines.push_back(line.text);
  json["log"] = std::move(lines);
  return Line(json);
}

std::string DumpMoves(std::queue<HintManager::HintMove> moves) {
  Json json = Json::array();
  for (; !moves.empty(); moves.pop()) {
    const HintManager::HintMove& move = moves.front();
    json.push_back({{"card", NameOf(move.card != nullptr ? &move.card->GetNode() : nullptr)},
                    {"dest", NameOf(move.destParent)},
                    {"carried", move.parentCardsBelow},
                    {"element", NameOf(move.customHintElement)}});
  }
  return Line(json);
}
