/*
 * Decides on each update which controls an item shows, and stores the player's choice of item. The
 * items of a family share one stored number: equipping writes the item's own, unequipping writes
 * 0, and the others notice when they next refresh. Equip and unequip also switch the controls
 * themselves, so the panel does not wait for that refresh.
 */
#include "progression/Unlockables.h"

#include <cstring>

#include "platform/Engine.h"
#include "progression/framesprite.h"

namespace {

void Show(platform::Node* node, bool shown) {
  if (node != nullptr)
    node->SetActive(shown);
}

// The equip and unequip controls of an unlocked item, from whether it is the equipped one.
void ShowEquipped(platform::Node* equip, platform::Node* unequip, bool equipped) {
  Show(unequip, equipped);
  Show(equip, !equipped);
}

}  // namespace

namespace cosmetics {

void Store(platform::Engine& engine, const char* family, int number) {
  engine.Store().SetInt(family, number);
  engine.Store().Save();
  // The frame is redrawn only after the write, because updateframeprof reads the number back from
  // the store.
  if (std::strcmp(family, kFrames) == 0) {
    if (framesprite* frame = framesprite::instance())
      frame->updateframeprof();
  }
}

}  // namespace cosmetics

void ProgressItem::Refresh() {
  customtablenumber = GetEngine().Store().GetInt(family_, 0);
  // Only an exact match unlocks: with a maxValue of 3, a value of 2 stays locked, as does an item
  // without a slider. The test runs on each refresh, so the item locks again if the value moves
  // off the maximum.
  if (valuslider == nullptr || valuslider->Value() != valuslider->maxValue) {
    Unlocked = false;
    Show(equipbutton, false);
    Show(unequipbutton, false);
    Show(lockedbutton, true);
    return;
  }
  Unlocked = true;
  Show(lockedbutton, false);
  ShowEquipped(equipbutton, unequipbutton, customtablenumber == tablenumber);
}

void ProgressItem::equip() {
  if (!Unlocked)
    return;
  cosmetics::Store(GetEngine(), family_, tablenumber);
  ShowEquipped(equipbutton, unequipbutton, true);
  // This changes only the other items' controls; the store already holds the new number, which
  // changetounequip leaves alone.
  for (ProgressItem* other : otherpanel) {
    if (other != nullptr)
      other->changetounequip();
  }
}

void ProgressItem::Unequip() {
  if (!Unlocked)
    return;
  cosmetics::Store(GetEngine(), family_, 0);
  ShowEquipped(equipbutton, unequipbutton, false);
}

void ProgressItem::changetounequip() {
  if (Unlocked)
    ShowEquipped(equipbutton, unequipbutton, false);
}

void SocialItem::social() {
  Show(socialbutton, false);
  GetEngine().Links().Open(socialPage);
  // Lets the next Refresh show the equip controls. The flag is not stored, so a new instance
  // starts locked again.
  locked = false;
}

void SocialItem::Refresh() {
  customtablenumber = GetEngine().Store().GetInt(family_, 0);
  if (locked)
    return;
  ShowEquipped(equipbutton, unequipbutton, customtablenumber == tablenumber);
}

void SocialItem::equip() {
  cosmetics::Store(GetEngine(), family_, tablenumber);
  ShowEquipped(equipbutton, unequipbutton, true);
  for (ProgressItem* other : otherpanel) {
    if (other != nullptr)
      other->changetounequip();
  }
}

void SocialItem::Unequip() {
  cosmetics::Store(GetEngine(), family_, 0);
  ShowEquipped(equipbutton, unequipbutton, false);
}

void SocialItem::changetounequip() {
  ShowEquipped(equipbutton, unequipbutton, false);
}

void DefaultItem::OnUpdate() {
  customcuenumber = GetEngine().Store().GetInt(family_, 0);
  // With 0 stored the default look is already on, so there is nothing to equip.
  Show(equipbutton, customcuenumber != 0);
}

void DefaultItem::equip() {
  cosmetics::Store(GetEngine(), family_, 0);
  Show(equipbutton, false);
}
