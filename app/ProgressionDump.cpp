/*
 * Collects what the progression shows and stores into one ordered JSON object. ProgressionOf reads
 * the key store, the live singletons and the local advertisements, and hands the room and the
 * updater to their own functions when they exist. A part whose source is not live becomes null
 * there instead of stopping the dump, and the small helpers do the same for a label or slider that
 * is not wired up. Everything is read through const access, so a dump leaves the game as it was.
 * Fields come out in the order they are inserted here.
 */
#include "app/ProgressionDump.h"

#include <string>
#include <utility>

#include "platform/Engine.h"
#include "platform/local/LocalAds.h"
#include "progression/ProgressionManager.h"
#include "progression/ProgressionUpdater.h"
#include "progression/TabSystem.h"
#include "progression/Unlockables.h"
#include "progression/adsmanager.h"
#include "progression/framesprite.h"

using Json = nlohmann::ordered_json;

namespace {

// Null means the pointer is unset; a label that exists but shows nothing gives an empty string, so
// the two cases stay apart.
Json TextOf(const platform::Text* label) {
  return label != nullptr ? Json(label->text) : Json(nullptr);
}

Json ValueOf(const platform::Slider* slider) {
  return slider != nullptr ? Json(slider->Value()) : Json(nullptr);
}

// A null node counts as hidden, so callers pass nullptr for a button their kind of item does not
// have.
bool Shown(const platform::Node* node) {
  return node != nullptr && node->ActiveSelf();
}

// What an item shows: "locked", "equip", "unequip", "social" or "none".
std::string StateOf(const platform::Node* locked, const platform::Node* social,
                    const platform::Node* equip, const platform::Node* unequip) {
  // The first visible button wins, so the order of the tests is the rule: an item showing both its
  // lock and its equip button reads "locked", and one showing both equip and unequip reads
  // "unequip".
  if (Shown(locked))
    return "locked";
  if (Shown(social))
    return "social";
  if (Shown(unequip))
    return "unequip";
  if (Shown(equip))
    return "equip";
  return "none";
}

Json Room(const ProgressionManager& room) {
  Json labels = Json::object();
  // The output key is the member's name repeated as text, so renaming a member leaves the key as
  // it was until the string is changed too.
  const std::pair<const char*, const platform::Text*> texts[] = {
      {"completedboards10", room.completedboards10},
      {"secondcompletedboards10", room.secondcompletedboards10},
      {"completedboards20", room.completedboards20},
      {"secondcompletedboards20", room.secondcompletedboards20},
      {"completedboards50", room.completedboards50},
      {"completedboards100", room.completedboards100},
      {"completedboards150", room.completedboards150},
      {"cashwon5", room.cashwon5},
      {"cashwon20", room.cashwon20},
      {"cashwon100", room.cashwon100},
      {"gaemswoonten", room.gaemswoonten},
      {"gaemswoonten2", room.gaemswoonten2},
      {"gaemswoon", room.gaemswoon},
      {"Playerleveltext", room.Playerleveltext},
      {"playernmame", room.playernmame}};
  for (const auto& [name, text] : texts)
    labels[name] = TextOf(text);
  Json sliders = Json::object();
  const std::pair<const char*, const platform::Slider*> bars[] = {
      {"completedboards10slider", room.completedboards10slider},
      {"secondcompletedboards10slider", room.secondcompletedboards10slider},
      {"completedboards20slider", room.completedboards20slider},
      {"secondcompletedboards20slider", room.secondcompletedboards20slider},
      {"completedboards50slider", room.completedboards50slider},
      {"completedboards100slider", room.completedboards100slider},
      {"completedboards150slider", room.completedboards150slider},
      {"cashslider5", room.cashslider5},
      {"cashslider20", room.cashslider20},
      {"cashslider100", room.cashslider100},
      {"gameswonten", room.gameswonten},
      {"gameswonten2", room.gameswonten2},
      {"gameswon", room.gameswon}};
  for (const auto& [name, slider] : bars)
    sliders[name] = ValueOf(slider);

  const platform::Node& root = room.GetNode();
  Json items = Json::object();
  // The three kinds of item share one object keyed by node name, so a later item with the same
  // name replaces the earlier one.
  for (const ProgressItem* item : root.GetComponentsInChildren<ProgressItem>(true)) {
    items[item->GetNode().name] =
        StateOf(item->lockedbutton, nullptr, item->equipbutton, item->unequipbutton);
  }
  for (const SocialItem* item : root.GetComponentsInChildren<SocialItem>(true)) {
    items[item->GetNode().name] =
        StateOf(nullptr, item->socialbutton, item->equipbutton, item->unequipbutton);
  }
  // With just an equip button to look at, a default item reads "equip" while the button shows and
  // "none" otherwise.
  for (const DefaultItem* item : root.GetComponentsInChildren<DefaultItem>(true))
    items[item->GetNode().name] = StateOf(nullptr, nullptr, item->equipbutton, nullptr);

  Json tab = nullptr;
  Json rewards = Json::object();
  // The tabs are looked up on the room's own node. Without them the tab stays null and the rewards
  // stay an empty object.
  if (const TabSystem* tabs = root.GetComponent<TabSystem>()) {
    tab = tabs->currentTab;
    rewards = {{"rewardtable", TextOf(tabs->rewardtabletext)},
               {"rewardcue", TextOf(tabs->rewardcuetext)},
               {"rewardframe", TextOf(tabs->rewardframetext)}};
  }
  Json avatar = nullptr;
  // No image widget makes the whole avatar null. A widget without a texture still reports its
  // size, with "loaded" false and "pixels" null; a texture of 64 by 64 gives [64,64].
  if (room.rawImage != nullptr) {
    const platform::SpriteRef& picture = room.rawImage->texture;
    avatar = {
        {"url", room.playerAvatarUrl},
        {"loaded", picture != nullptr},
        {"pixels", picture != nullptr ? Json({picture->width, picture->height}) : Json()},
        {"widget", {room.rawImage->GetNode().sizeDelta.x, room.rawImage->GetNode().sizeDelta.y}}};
  }
  const framesprite* frame = framesprite::instance();
  // The frame's name needs the singleton, its Image and that image's sprite; they are tested from
  // left to right, so a missing one gives null before it is followed.
  return {
      {"labels", std::move(labels)},
      {"sliders", std::move(sliders)},
      {"items", std::move(items)},
      {"tab", std::move(tab)},
      {"rewards", std::move(rewards)},
      {"frame", frame != nullptr && frame->GetNode().GetComponent<platform::Image>() != nullptr &&
                        frame->GetNode().GetComponent<platform::Image>()->sprite
                    ? Json(frame->GetNode().GetComponent<platform::Image>()->sprite->name)
                    : Json(nullptr)},
      {"avatar", std::move(avatar)}};
}

Json Updater(const ProgressionUpdater& updater) {
  // Starting from an object makes an empty map come out as {} rather than null.
  Json staged = Json::object();
  for (const auto& [key, value] : updater.customProgressionUpdates)
    staged[key] = value;
  Json custom = Json::object();
  for (const auto& [key, value] : updater.customProgressionData)
    custom[key] = value;
  return {{"trickshotscore", updater.trickshotscore},
          {"hasDefault", updater.hasRevievedDefaultData},
          {"hasCustom", updater.hasRecievedCustomData},
          {"custom", std::move(custom)},
          {"staged", std::move(staged)}};
}

}  // namespace

Json ProgressionOf(const platform::Engine& engine) {
  const platform::KeyValueStore& store = engine.Store();
  Json keys = Json::object();
  // A key that was never stored reads 0, the same as a stored 0; the dump does not tell them
  // apart.
  for (const char* key : {"covernumber", "bgnumber", "profile", "rewardcue", "rewardtable",
                          "rewardframe", adsmanager::kClickCountKey})
    keys[key] = store.GetInt(key, 0);
  const ProgressionManager* room = ProgressionManager::instance();
  const ProgressionUpdater* updater = ProgressionUpdater::instance();
  Json ads = nullptr;
  // The cast gives null both when there is no provider and when it is of another type, and "ads"
  // then stays null.
  if (const auto* local = dynamic_cast<const platform::LocalAds*>(engine.Ads())) {
    Json loaded = Json::array();
    for (const std::string& placement : local->Loaded())
      loaded.push_back(placement);
    ads = {{"showing", local->Showing()},
           {"secondsLeft", local->SecondsLeft()},
           {"shown", local->Shown()},
           {"loaded", std::move(loaded)}};
  }
  const adsmanager* manager = adsmanager::instance();
  return {{"keys", std::move(keys)},
          {"room", room != nullptr ? Room(*room) : Json(nullptr)},
          {"updater", updater != nullptr ? Updater(*updater) : Json(nullptr)},
          {"ads", std::move(ads)},
          {"grantedreward", manager != nullptr ? Json(manager->grantedreward) : Json(nullptr)}};
}
