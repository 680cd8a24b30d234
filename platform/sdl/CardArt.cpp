/*
 * Lists every card image as a named job, then draws them on several threads and returns the
 * sprites in the order listed: the faces suit by suit, then the backs. The rank glyphs are
 * rendered once beforehand and only read by the jobs.
 */
#include "platform/sdl/CardArt.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "platform/Log.h"
#include "platform/sdl/CardBack.h"
#include "platform/sdl/CardFace.h"
#include "platform/sdl/FontFile.h"
#include "platform/sdl/TextMask.h"

namespace platform {
namespace {

// Drawing is put off until `draw` is called, so its cost falls on the thread that picks up the
// job.
struct Job {
  std::string name;
  std::function<PixelCanvas()> draw;
};

SpriteRef MakeSprite(const Job& job) {
  const PixelCanvas canvas = job.draw();
  auto sprite = std::make_shared<Sprite>();
  sprite->name = job.name;
  sprite->width = canvas.Width();
  sprite->height = canvas.Height();
  sprite->pixels = canvas.ToArgb();
  return sprite;
}

// The cards are independent and together take the better part of 100 ms on one core, which
// shows as a stall at start-up; spread over a few cores they come in a quarter of that.
std::vector<SpriteRef> RunAll(const std::vector<Job>& jobs) {
  std::vector<SpriteRef> sprites(jobs.size());
  // Each thread takes the next index in one atomic step, so no card is drawn twice and each slot
  // has a single writer. The vector has its full size already and never moves, so the slots need
  // no lock.
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      sprites[i] = MakeSprite(jobs[i]);
    }
  };
  // The calling thread works too, hence the minus one: 4 cores give 3 helpers, 16 give 7, and an
  // unknown count, reported as 0, gives none.
  const unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u) - 1;
  std::vector<std::thread> threads;
  threads.reserve(helpers);
  for (unsigned i = 0; i < helpers; ++i) {
    threads.emplace_back(work);
  }
  work();
  for (auto& t : threads) {
    // The threads use this function's locals by reference, so all must end before it returns.
    t.join();
  }
  return sprites;
}

}  // namespace

std::vector<SpriteRef> GenerateCardArt() {
  const TextRasterizer bold(FindFontFile(true));
  if (!bold.IsOpen()) {
    Log::Error("card art not generated: no font for the rank text");
    return {};
  }
  // The face jobs keep a reference to this, so it must live until RunAll returns.
  const FaceGlyphs glyphs = RenderFaceGlyphs(bold);

  struct SuitName {
    Suit suit;
    const char* name;
  };
  static constexpr SuitName kSuits[] = {{Suit::Clubs, "clubs"},
                                        {Suit::Diamonds, "diamonds"},
                                        {Suit::Hearts, "hearts"},
                                        {Suit::Spades, "spades"}};
  static const char* const kRanks[13] = {"Ace",   "Two",  "Three", "Four", "Five",  "Six", "Seven",
                                         "Eight", "Nine", "Ten",   "Jack", "Queen", "King"};
  std::vector<Job> jobs;
  jobs.reserve(52 + kCardBackCount);
  for (const SuitName& s : kSuits) {
    for (int rank = 1; rank <= 13; ++rank) {
      // Rank 1 of clubs becomes "Cards/clubs/clubs_Ace". Suit and rank are captured by value, as
      // the loop variables are gone when the job runs.
      jobs.push_back({std::string("Cards/") + s.name + "/" + s.name + "_" + kRanks[rank - 1],
                      [&glyphs, suit = s.suit, rank] { return DrawCardFace(suit, rank, glyphs); }});
    }
  }
  for (int design = 0; design < kCardBackCount; ++design) {
    jobs.push_back({"Cards/covers/Cover" + (design == 0 ? "" : std::to_string(design)),
                    [design] { return DrawCardBack(design); }});
  }
  return RunAll(jobs);
}

}  // namespace platform
