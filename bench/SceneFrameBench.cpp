#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/FadeGroup.h"
#include "platform/Image.h"
#include "platform/LayoutGroup.h"
#include "platform/Text.h"

using namespace platform;

namespace {

// A table in play, about the size of the game's: a canvas, 13 piles with layout groups, 52 cards
// (each an image with a fade group, a rank label and a suit image) and a bar of labels, with 60
// tweens running that will not finish while measured.
class Table {
 public:
  Table() {
    engine.SetScreenSize({1080, 1920});
    auto& fit = canvas.AddComponent<Canvas>();
    fit.referenceResolution = {1080, 1920};
    fit.FitScreen(engine.ScreenSize());

    Node& bar = canvas.AddChild("bar");
    bar.localPosition = {0, 900, 0};
    bar.sizeDelta = {1080, 120};
    bar.AddComponent<HorizontalLayoutGroup>().SetSpacing(4);
    for (int i = 0; i < 26; ++i) {
      Node& item = bar.AddChild("item" + std::to_string(i));
      item.sizeDelta = {40, 40};
      if (i % 2 == 0) {
        item.AddComponent<Text>().text = std::to_string(i);
      } else {
        item.AddComponent<Image>();
      }
    }

    // Seven tableau piles holding 1..7 cards, four foundations, stock and waste.
    const int counts[13] = {1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 0, 24, 0};
    int dealt = 0;
    for (int p = 0; p < 13; ++p) {
      Node& pile = canvas.AddChild("pile" + std::to_string(p));
      // Tableau below, the other six in a row above it, clear of each other.
      const bool tableau = p < 7;
      pile.localPosition = {-450.0f + 150.0f * static_cast<float>(p % 7), tableau ? 100.0f : 650.0f,
                            0};
      pile.sizeDelta = {130, tableau ? 700.0f : 180.0f};
      pile.AddComponent<Image>();
      pile.AddComponent<VerticalLayoutGroup>().SetSpacing(tableau ? -140 : -180);
      for (int c = 0; c < counts[p]; ++c, ++dealt) {
        Node& card = pile.AddChild("card" + std::to_string(dealt));
        card.sizeDelta = {130, 180};
        card.AddComponent<Image>();
        card.AddComponent<FadeGroup>();
        cards.push_back(&card);
        Node& rank = card.AddChild("rank");
        rank.sizeDelta = {40, 40};
        rank.AddComponent<Text>().text.assign(1, 'Q');  // not = "Q": g++ 12 -O3 warns falsely
        Node& suit = card.AddChild("suit");
        suit.sizeDelta = {40, 40};
        suit.AddComponent<Image>().receivesInput = false;
      }
    }

    constexpr float kForever = 1e7f;  // seconds: far beyond any measured run
    // The first card, which the hit test aims at, stays still.
    auto card = [&](int index) -> Node& { return *cards[static_cast<std::size_t>(index)]; };
    for (int i = 0; i < 20; ++i) {
      engine.tweens.Move(card(28 + i), {540, 960, 0}, kForever);
      engine.tweens.Rotate(card(8 + i), {0, 180, 0}, kForever);
      engine.tweens.Scale(card(1 + i), {1.2f, 1.2f, 1}, kForever);
    }
    loop.Step();  // first hooks and layouts done
  }

  Engine engine;
  Scene& scene = engine.scenes.CreateScene("table");
  Node& canvas = scene.CreateRoot("canvas");
  std::vector<Node*> cards;
  HeadlessLoop loop{engine};
};

void BM_HeadlessFrame(benchmark::State& state) {
  Table table;
  for (auto _ : state)
    table.engine.Frame(1.0 / 60);
  state.counters["tweens"] = static_cast<double>(table.engine.tweens.ActiveCount());
}
BENCHMARK(BM_HeadlessFrame);

// The card of the first tableau pile, beside its labels: near the end of the walk, which goes
// top-most first.
void BM_HitTestOverCards(benchmark::State& state) {
  Table table;
  const Vec2 point = table.cards.front()->Position().xy() + Vec2{40, -60};
  for (auto _ : state)
    benchmark::DoNotOptimize(table.engine.input.HitTest(point));
  if (table.engine.input.HitTest(point) != table.cards.front())
    state.SkipWithError("missed");
}
BENCHMARK(BM_HitTestOverCards);

}  // namespace
