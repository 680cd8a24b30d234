/*
 * Feeds hand-made SDL events through the event mapping into a headless engine and checks what the
 * game sees. Small builders fill in the SDL structures, Deliver passes them on, and loop.Step runs
 * the frame in which taps, keys and notices reach the components. The fixture's one target counts
 * taps and keeps the order of pause and focus notices. No window is opened, so the screen size and
 * pixel scale are set by hand.
 */
#include <gtest/gtest.h>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/sdl/EventMapping.h"

using namespace platform;

namespace {

// The notices are kept as lists rather than as a last value, so that a repeated pause would show
// up as an extra entry.
struct Taps : Component, TapHandler, PauseHandler, FocusHandler {
  int taps = 0;
  std::vector<bool> pauses;
  std::vector<bool> focus;
  void OnTap(const PointerEvent&) override { ++taps; }
  void OnPause(bool paused) override { pauses.push_back(paused); }
  void OnFocus(bool focused) override { focus.push_back(focused); }
};

// SDL_Event is a union, and motion and button events lay out their fields differently, so the
// member filled in has to match the type. Passing SDL_TOUCH_MOUSEID as which marks the event as
// SDL's mouse copy of a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
  }
  return e;
}

// SDL gives finger positions as fractions of the window, so 0.25 of the 400 pixel screen is 100.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.fingerId = id;
  return e;
}

SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// A 100 x 100 target in the top-left quarter of a 400 x 400 window (window y grows downward).
class EventMappingTest : public ::testing::Test {
 protected:
  EventMappingTest() {
    engine.SetScreenSize({400, 400});
    canvas.AddComponent<Canvas>();
    Node& target = canvas.AddChild("target");
    target.sizeDelta = {100, 100};
    // Measured from the middle of the canvas with y upward: the centre is at 200 - 100 = 100
    // across and 200 + 100 = 300 up, which is 100 down from the top. The target covers 50 to 150
    // both ways in window coordinates.
    target.localPosition = {-100, 100, 0};
    target.AddComponent<Image>();
    taps = &target.AddComponent<Taps>();
  }

  // The order matters: scene is made from engine, canvas from scene, and members are initialised
  // as declared.
  Engine engine;
  Scene& scene = engine.scenes.CreateScene("events");
  Node& canvas = scene.CreateRoot("canvas");
  Taps* taps;
  EventMapping mapping;
  HeadlessLoop loop{engine};
};

// Window y 100 is 400 - 100 = 300 from the bottom and hits the target. Without the flip the second
// click, at y 300, would hit it instead.
TEST_F(EventMappingTest, MouseClicksBecomeTapsWithYFlipped) {
  mapping.Deliver(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100), engine);
  mapping.Deliver(Mouse(SDL_MOUSEBUTTONUP, 100, 100), engine);
  loop.Step();
  EXPECT_EQ(taps->taps, 1);
  mapping.Deliver(Mouse(SDL_MOUSEBUTTONDOWN, 100, 300), engine);  // the bottom-left quarter
  mapping.Deliver(Mouse(SDL_MOUSEBUTTONUP, 100, 300), engine);
  loop.Step();
  EXPECT_EQ(taps->taps, 1);
}

// Finger 7 goes down first and is the one followed. Its own press and release make the single tap,
// although a second finger and two mouse copies arrive in between.
TEST_F(EventMappingTest, OneFingerIsTrackedAndMouseCopiesOfTouchesAreIgnored) {
  mapping.Deliver(Finger(SDL_FINGERDOWN, 0.25f, 0.25f, 7), engine);
  mapping.Deliver(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_TOUCH_MOUSEID), engine);
  mapping.Deliver(Finger(SDL_FINGERDOWN, 0.9f, 0.9f, 8), engine);  // a second finger: ignored
  mapping.Deliver(Finger(SDL_FINGERUP, 0.9f, 0.9f, 8), engine);
  mapping.Deliver(Finger(SDL_FINGERUP, 0.25f, 0.25f, 7), engine);
  mapping.Deliver(Mouse(SDL_MOUSEBUTTONUP, 100, 100, SDL_TOUCH_MOUSEID), engine);
  loop.Step();
  EXPECT_EQ(taps->taps, 1);
}

// 50 x 2 = 100, the target's centre; unscaled, the click would land on its corner.
TEST_F(EventMappingTest, HiDpiWindowsScaleMouseCoordinates) {
  mapping.pixelScale = 2;  // a 200 x 200 window drawn in 400 x 400 pixels
  mapping.Deliver(Mouse(SDL_MOUSEBUTTONDOWN, 50, 50), engine);
  mapping.Deliver(Mouse(SDL_MOUSEBUTTONUP, 50, 50), engine);
  loop.Step();
  EXPECT_EQ(taps->taps, 1);
}

// Minimising sends both MINIMIZED and HIDDEN, but one pause comes of them. Focus is reported
// separately and causes no pause.
TEST_F(EventMappingTest, MinimisingPausesOnceAndFocusChangesAreNoticed) {
  mapping.Deliver(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), engine);
  mapping.Deliver(WindowEvent(SDL_WINDOWEVENT_MINIMIZED), engine);
  mapping.Deliver(WindowEvent(SDL_WINDOWEVENT_HIDDEN), engine);
  mapping.Deliver(WindowEvent(SDL_WINDOWEVENT_RESTORED), engine);
  mapping.Deliver(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), engine);
  loop.Step();
  EXPECT_EQ(taps->pauses, (std::vector<bool>{true, false}));
  EXPECT_EQ(taps->focus, (std::vector<bool>{false, true}));
}

// Keys are held until the next frame, so nothing is down before Step. With ctrl held, z goes by
// the name "ctrl+z" alone and a plain "z" does not match.
TEST_F(EventMappingTest, KeysArriveByNameInTheNextFrameWithoutRepeatsOrBareModifiers) {
  mapping.Deliver(Key(SDLK_SPACE), engine);
  mapping.Deliver(Key(SDLK_z, KMOD_LCTRL), engine);
  mapping.Deliver(Key(SDLK_LCTRL, KMOD_LCTRL), engine);
  mapping.Deliver(Key(SDLK_h, KMOD_NONE, 1), engine);  // held down: the press was already given
  EXPECT_FALSE(engine.keyboard.WentDown("space"));
  loop.Step();
  EXPECT_TRUE(engine.keyboard.WentDown("space"));
  EXPECT_TRUE(engine.keyboard.WentDown("ctrl+z"));
  EXPECT_FALSE(engine.keyboard.WentDown("z"));
  EXPECT_FALSE(engine.keyboard.WentDown("h"));
  loop.Step();
  EXPECT_FALSE(engine.keyboard.WentDown("space"));  // one frame only
}

// What the window records is what the scenario runner replays: points in pixels from the top-left
// corner, and only the notices the game acts on.
TEST_F(EventMappingTest, RecordsEveryDeliveredEventAsAScriptLine) {
  std::vector<std::string> lines;
  mapping.record = [&lines](const std::string& line) { lines.push_back(line); };
  mapping.pixelScale = 2;
  mapping.Deliver(Mouse(SDL_MOUSEBUTTONDOWN, 50, 60), engine);
  mapping.Deliver(Mouse(SDL_MOUSEMOTION, 51, 62), engine);
  mapping.Deliver(Mouse(SDL_MOUSEBUTTONUP, 52, 64), engine);
  // The finger's fractions are of the 400 pixel screen, giving 50,100; pixelScale applies to mouse
  // positions and must not double these.
  mapping.Deliver(Finger(SDL_FINGERDOWN, 0.125f, 0.25f, 7), engine);
  mapping.Deliver(Key(SDLK_z, KMOD_RCTRL), engine);
  mapping.Deliver(Key(SDLK_KP_5), engine);  // no name a script could replay: not handed over
  // Losing focus and being restored leave no line in the script; of these three notices just the
  // minimising does, as "pause".
  mapping.Deliver(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), engine);
  mapping.Deliver(WindowEvent(SDL_WINDOWEVENT_MINIMIZED), engine);
  mapping.Deliver(WindowEvent(SDL_WINDOWEVENT_RESTORED), engine);
  mapping.Deliver(Key(SDLK_ESCAPE), engine);
  mapping.Deliver(WindowEvent(SDL_WINDOWEVENT_CLOSE), engine);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"down 100,120", "move 102,124", "up 104,128", "down 50,100",
                                      "key ctrl+z", "pause", "key escape", "close"}));
}

// Nothing here holds the close: the window's close button quits in the next frame.
TEST_F(EventMappingTest, TheCloseButtonAsksTheApplicationToCloseInTheNextFrame) {
  mapping.Deliver(WindowEvent(SDL_WINDOWEVENT_CLOSE), engine);
  // The close request waits for a frame, which gives the game the chance to answer it before the
  // application quits.
  EXPECT_FALSE(engine.application.HasQuit());
  loop.Step();
  EXPECT_TRUE(engine.application.HasQuit());
}

}  // namespace
