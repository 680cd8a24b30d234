#include "app/ScenarioDump.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "animation/AnimationQueueController.h"
#include "app/BoardProbe.h"
#include "board/BoardManager.h"
#include "board/Card.h"
#include "board/Stock.h"
#include "match/timereffect.h"
#include "platform/Engine.h"
#include "platform/FadeGroup.h"
#include "scoring/MatchStatistics.h"
#include "undo/SaveManager.h"

using platform::Vec2;

namespace {

// Writes JSON as it goes; commas fall out of the nesting, so a field is one call.
class JsonLine {
 public:
  void Begin(char bracket) {
    Separate();
    out_ += bracket;
    fresh_ = true;
  }
  void End(char bracket) {
    out_ += bracket;
    fresh_ = false;
  }
  void Key(std::string_view key) {
    String(key);
    out_ += ':';
    fresh_ = true;
  }
  void String(std::string_view text) {
    Separate();
    out_ += '"';
    for (const char ch : text) {
      const auto byte = static_cast<unsigned char>(ch);
      if (ch == '"' || ch == '\\') {
        out_ += '\\';
        out_ += ch;
      } else if (ch == '\n') {
        out_ += "\\n";
      } else if (ch == '\t') {
        out_ += "\\t";
      } else if (ch == '\r') {
        out_ += "\\r";
      } else if (byte < 0x20) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
        out_ += escaped;
      } else {
        out_ += ch;
      }
    }
    out_ += '"';
  }
  // The shortest text that reads back as the same value; JSON has no infinities.
  template <class T>
  void Number(T value) {
    Separate();
    if constexpr (std::is_floating_point_v<T>) {
      if (!std::isfinite(value)) {
        out_ += "null";
        return;
      }
    }
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out_.append(text, result.ptr);
  }
  void Bool(bool value) {
    Separate();
    out_ += value ? "true" : "false";
  }
  void Null() {
    Separate();
    out_ += "null";
  }
  std::string Take() { return std::move(out_); }

 private:
  void Separate() {
    if (!fresh_)
      out_ += ',';
    fresh_ = false;
  }

  std::string out_;
  bool fresh_ = true;
};

template <class T>
void Field(JsonLine& json, std::string_view key, T value) {
  json.Key(key);
  if constexpr (std::is_same_v<T, bool>)
    json.Bool(value);
  else
    json.Number(value);
}

// The game's own starting values stand in for a component the scene lacks.
template <class T>
const T& LiveOr(const T& fresh) {
  const T* live = T::instance();
  return live != nullptr ? *live : fresh;
}

}  // namespace

std::string DumpBoard(const platform::Engine& engine, const BoardProbe& board,
                      const platform::LogLines& log) {
  const float screenHeight = engine.ScreenSize().y;
  const auto toScreen = [screenHeight](Vec2 p) { return Vec2{p.x, screenHeight - p.y}; };
  JsonLine json;
  json.Begin('{');
  Field(json, "frame", engine.time.frameCount);
  Field(json, "time", engine.time.time);
  Field(json, "unscaledTime", engine.time.unscaledTime);
  Field(json, "timeScale", engine.time.timeScale);

  json.Key("piles");
  json.Begin('{');
  for (const std::string_view name : kPileNames) {
    json.Key(name);
    json.Begin('[');
    if (const platform::Node* pile = board.Pile(name)) {
      for (const Card* card : BoardProbe::CardsOf(*pile)) {
        json.Begin('{');
        json.Key("name");
        json.String(card->GetNode().name);
        Field(json, "faceUp", !card->isReversed());
        const std::optional<Vec2> point = board.VisiblePoint(card->GetNode());
        for (const bool x : {true, false}) {
          json.Key(x ? "x" : "y");
          if (point)
            json.Number(x ? toScreen(*point).x : toScreen(*point).y);
          else
            json.Null();
        }
        json.End('}');
      }
    }
    json.End(']');
  }
  json.End('}');

  json.Key("zones");
  json.Begin('{');
  for (const std::string_view name : kPileNames) {
    json.Key(name);
    const platform::Node* pile = board.Pile(name);
    if (pile == nullptr) {
      json.Null();
      continue;
    }
    const BoardProbe::Box box = BoardProbe::Bounds(*pile);
    json.Begin('[');
    json.Number(box.min.x);
    json.Number(screenHeight - box.max.y);
    json.Number(box.max.x - box.min.x);
    json.Number(box.max.y - box.min.y);
    json.End(']');
  }
  json.End('}');

  json.Key("inFlight");
  json.Begin('[');
  for (const Card* card : board.Cards()) {
    if (!board.InPile(*card))
      json.String(card->GetNode().name);
  }
  json.End(']');

  const MatchStatistics freshStats{};
  const MatchStatistics& stats = LiveOr(freshStats);
  Field(json, "score", stats.score);
  Field(json, "finalscore", stats.finalscore);
  Field(json, "vegasScore", stats.vegasScore);
  Field(json, "moves", stats.moves());
  const BoardManager freshBoard{};
  const BoardManager& manager = LiveOr(freshBoard);
  const Stock freshStock{};
  const Stock& stock = manager.stock != nullptr ? *manager.stock : freshStock;
  Field(json, "stockLimit", stock.stockLimit);
  Field(json, "stockState", stock.stockState);

  const AnimationQueueController freshQueue{};
  const AnimationQueueController& queue = LiveOr(freshQueue);
  json.Key("queue");
  json.Begin('{');
  json.Key("status");
  json.String(queue.animationStatus == AnimationStatus::inProgress ? "inProgress" : "none");
  json.Key("current");
  json.String(std::string(ActionText(queue.lastRunAnimation)));
  Field(json, "waiting", queue.actionQueue.size());
  Field(json, "cardsInMove", queue.cardsInMove());
  json.End('}');

  Field(json, "boardLocked", manager.canvasGroup != nullptr && !manager.canvasGroup->receivesInput);
  const SaveManager freshSaves{};
  const SaveManager& saves = LiveOr(freshSaves);
  Field(json, "saves", saves.SaveCount());
  Field(json, "hasUndone", saves.hasUndone);
  const timereffect freshTimer{};
  const timereffect& timer = LiveOr(freshTimer);
  Field(json, "timeRemaining", timer.timeRemaining);
  Field(json, "timerIsRunning", timer.timerIsRunning);
  Field(json, "isGameWon", manager.isGameWon);

  json.Key("log");
  json.Begin('[');
  for (const platform::LogLine& line : log)
    json.String(line.text);
  json.End(']');
  json.End('}');
  return json.Take();
}

std::string DumpMoves(std::queue<HintManager::HintMove> moves) {
  const auto name = [](JsonLine& json, const platform::Node* node) {
    if (node != nullptr)
      json.String(node->name);
    else
      json.Null();
  };
  JsonLine json;
  json.Begin('[');
  for (; !moves.empty(); moves.pop()) {
    const HintManager::HintMove& move = moves.front();
    json.Begin('{');
    json.Key("card");
    name(json, move.card != nullptr ? &move.card->GetNode() : nullptr);
    json.Key("dest");
    name(json, move.destParent);
    Field(json, "carried", move.parentCardsBelow);
    json.Key("element");
    name(json, move.customHintElement);
    json.End('}');
  }
  json.End(']');
  return json.Take();
}
