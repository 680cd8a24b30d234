/*
 * Counts launches in the store, shows a panel on the first and second, and runs sharing as a task
 * that may start a second one for the notice.
 */
#include "shell/MainFunctions.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "shell/Addresses.h"

namespace {

constexpr const char* kCountedMark = "LaunchCounted";
constexpr const char* kShareSubject = "Tessaly 🤑 ";
constexpr const char* kShareText = "🔥 Join the Brindle now and win amazing prizes! 💰💎 ";
constexpr double kNoticeSeconds = 2;

}  // namespace

// The mark is a root node in the persistent scene, found by name. The call has a side effect: the
// first one leaves the mark and returns false, and later ones find it and return true.
bool MainFunctions::CountedThisRun() {
  platform::Scene& persistent = GetEngine().scenes.PersistentScene();
  for (const platform::Node* root : persistent.Roots()) {
    if (root->name == kCountedMark)
      return true;
  }
  persistent.CreateRoot(kCountedMark);
  return false;
}

void MainFunctions::OnStart() {
  platform::KeyValueStore& store = GetEngine().Store();
  if (CountedThisRun()) {
    // A return within the same run only reads the count, so no panel is opened again.
    launchcount = store.GetInt(kLaunchesKey, 0);
    return;
  }
  launchcount = store.GetInt(kLaunchesKey, 0) + 1;
  store.SetInt(kLaunchesKey, launchcount);
  platform::Log::Info("The App is launched  " + std::to_string(launchcount) + "Times");
  if (launchcount == 1 && welcomepanel != nullptr)
    welcomepanel->SetActive(true);
  else if (launchcount == 2 && rate2 != nullptr)
    rate2->SetActive(true);
}

void MainFunctions::Rate() {
  OpenLink(addresses::StorePage(GetEngine().Store()));
}

void MainFunctions::OpenLink(const std::string& link) {
  GetEngine().Links().Open(link);
}

void MainFunctions::Share() {
  StartTask(Sahrelink(this));
}

platform::Task MainFunctions::Sahrelink(MainFunctions* self) {
  // Sharing waits for the end of the frame in which it was asked for.
  co_await platform::EndOfFrame();
  platform::Engine& engine = self->GetEngine();
  const std::string text = kShareText + addresses::StorePage(engine.Store());
  const bool shared = engine.Share().Share(kShareSubject, text);
  if (shared && self->sharednotice != nullptr)
    self->StartTask(Notice(self->sharednotice));
}

platform::Task MainFunctions::Notice(platform::Node* notice) {
  notice->SetActive(true);
  // Unscaled time lets the notice go away even while game time is slowed or stopped.
  co_await platform::WaitUnscaledSeconds(kNoticeSeconds);
  notice->SetActive(false);
}
