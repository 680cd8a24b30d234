#pragma once

#include <memory>
#include <vector>

#include "platform/Ads.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Clipboard.h"
#include "platform/DateTime.h"
#include "platform/Haptics.h"
#include "platform/ImageDownload.h"
#include "platform/KeyValueStore.h"
#include "platform/Keyboard.h"
#include "platform/Links.h"
#include "platform/Notifications.h"
#include "platform/OrdinaryRandom.h"
#include "platform/PointerInput.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Scheduler.h"
#include "platform/Screen.h"
#include "platform/Share.h"
#include "platform/Time.h"
#include "platform/Tournament.h"
#include "platform/Tweens.h"

// The engine: clocks, scenes and every facility the game reaches, and the frame loop that runs
// them in one fixed order:
//   advance time → pending scene load → pointer and key events → the close request → first-active
//   hooks → per-frame updates (hierarchy order) → due delayed calls and resumed tasks → the
//   tournament platform's answers → platform tweens → layout rebuilds → render → end-of-frame
//   tasks → pending destroys.
namespace platform {

class LayoutGroup;

// Receives the frame at the render phase (a window, an offscreen picture, a recorder).
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void Render(Engine& engine) = 0;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that is running; there is one at a time.
  static Engine& Current();

  Time time;
  Scheduler scheduler{time};
  Tweens tweens{time};
  PointerInput input{*this};
  Screen screen;
  Keyboard keyboard;
  Application application;
  Resources resources;
  Haptics haptics;
  OrdinaryRandom random;
  SceneManager scenes{*this};

  // The player's key-value store: in memory until a file is opened; saved on exit.
  KeyValueStore& Store() const { return *store_; }
  void OpenStore(std::string path) { store_ = std::make_unique<KeyValueStore>(std::move(path)); }
  // Local date and time, injectable for tests.
  const Clock& LocalClock() const { return *clock_; }
  void SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }

  // The tournament platform the program set. There is no default: asked before one is set, the
  // engine logs the fault and stops, as a deal drawn from anything but the match's platform
  // would differ from every other player's.
  Tournament& TournamentPlatform() const;
  Tournament* TournamentIfSet() const { return tournament_.get(); }
  // The one who hears the platform's events (the bridge) hears the new one.
  void SetTournament(std::unique_ptr<Tournament> tournament);

  // Where links are opened; headless, a recorder.
  LinkOpener& Links() const { return *links_; }
  void SetLinks(std::unique_ptr<LinkOpener> links) { links_ = std::move(links); }
  // The clipboard, the share sheet and the local reminders; headless, recorders.
  Clipboard& TextClipboard() const { return *clipboard_; }
  void SetClipboard(std::unique_ptr<Clipboard> clipboard) { clipboard_ = std::move(clipboard); }
  ShareSheet& Share() const { return *share_; }
  void SetShare(std::unique_ptr<ShareSheet> share) { share_ = std::move(share); }
  NotificationService& Notifications() const { return *notifications_; }
  void SetNotifications(std::unique_ptr<NotificationService> notifications) {
    notifications_ = std::move(notifications);
  }

  // The advertising service the program set; none, and the game shows no ads.
  Advertising* Ads() const { return ads_.get(); }
  void SetAds(std::unique_ptr<Advertising> ads) { ads_ = std::move(ads); }

  // Where pictures from the network come from; none, and every download fails.
  ImageDownloader* Downloads() const { return downloads_.get(); }
  void SetDownloads(std::unique_ptr<ImageDownloader> downloads) {
    downloads_ = std::move(downloads);
  }

  AudioBackend& Audio() const { return *audio_; }
  void SetAudioBackend(std::unique_ptr<AudioBackend> backend) { audio_ = std::move(backend); }
  void SetRenderer(Renderer* renderer) { renderer_ = renderer; }

  Vec2 ScreenSize() const { return screen_; }
  void SetScreenSize(Vec2 pixels);  // refits every canvas; the window's shape turns the device

  // One frame of `unscaledDelta` seconds.
  void Frame(double unscaledDelta);

  void MarkLayoutDirty(LayoutGroup& group);
  void ForgetLayout(LayoutGroup& group);
  void RebuildLayouts();
  void NodeDestroyed(const Node& node);

 private:
  std::unique_ptr<KeyValueStore> store_ = std::make_unique<KeyValueStore>("");
  std::unique_ptr<Clock> clock_ = std::make_unique<SystemClock>();
  std::unique_ptr<Tournament> tournament_;
  std::unique_ptr<AudioBackend> audio_;
  std::unique_ptr<LinkOpener> links_ = std::make_unique<RecordingLinks>();
  std::unique_ptr<Advertising> ads_;
  std::unique_ptr<ImageDownloader> downloads_;
  std::unique_ptr<Clipboard> clipboard_ = std::make_unique<RecordingClipboard>();
  std::unique_ptr<ShareSheet> share_ = std::make_unique<RecordingShare>();
  std::unique_ptr<NotificationService> notifications_ = std::make_unique<RecordingNotifications>();
  Renderer* renderer_ = nullptr;
  Vec2 screen_{1080, 1920};
  std::vector<LayoutGroup*> dirtyLayouts_;
};

// Steps the engine by a fixed delta and reads no clock: a run is a pure function of its inputs.
// Like the window's loop, it runs no frame once the application has quit.
class HeadlessLoop {
 public:
  explicit HeadlessLoop(Engine& engine, double delta = 1.0 / 60.0)
      : engine_(engine), delta_(delta) {}
  void Step(int frames = 1);
  void RunFor(double seconds);  // whole frames until that much unscaled time has passed
  double Delta() const { return delta_; }

 private:
  Engine& engine_;
  double delta_;
};

}  // namespace platform
