#pragma once

#include <string_view>
#include <utility>

#include "platform/Engine.h"
#include "platform/Node.h"

// The controls of the game's scenes by the names scripts give them (`button NAME`), beside the
// names of their nodes.
inline constexpr std::pair<std::string_view, std::string_view> kControls[] = {
    {"newgame", "NewGameButton"},
    {"replay", "ReplayButton"},
    {"undo", "UndoButton"},
    {"hint", "HintButton"},
    {"endgame", "EndGameButton"},
    {"endgame-confirm", "ConfirmButton"},
    {"endgame-cancel", "CancelButton"},
    {"submit", "SubmitButton"},
    {"details", "DetailsButton"},
    {"details-up", "DetailsUp"},
    {"details-down", "DetailsDown"},
    {"details-close", "DetailsClose"},
    {"play", "PlayButton"},
    {"treasures", "TreasuresButton"},
    {"back", "BackButton"},
    {"name", "NameField"},
    {"save-name", "SaveNameButton"},
    {"length", "LengthButton"},
    {"practice", "PracticeButton"},
    {"cash", "CashButton"},
    {"code", "CodeField"},
    {"join", "JoinButton"},
    {"progress", "ProgressButton"},
    {"menu", "MenuButton"},
    {"lobby", "LobbyButton"},
    // The progression room: tabs, reward ads, and each cosmetic's controls by family and number
    // ("equip" and "unequip" are the first card back's).
    {"equip", "EquipBack1"},
    {"unequip", "UnequipBack1"},
    {"tab-backs", "TabBacks"},
    {"tab-felts", "TabFelts"},
    {"tab-frames", "TabFrames"},
    {"rewarded-table", "RewardedTable"},
    {"rewarded-cue", "RewardedCue"},
    {"rewarded-frame", "RewardedFrame"},
    {"ad-close", "AdCloseButton"},
    {"equip-back-0", "EquipBack0"},
    {"equip-back-1", "EquipBack1"},
    {"unequip-back-1", "UnequipBack1"},
    {"equip-back-2", "EquipBack2"},
    {"unequip-back-2", "UnequipBack2"},
    {"equip-back-3", "EquipBack3"},
    {"unequip-back-3", "UnequipBack3"},
    {"equip-back-4", "EquipBack4"},
    {"unequip-back-4", "UnequipBack4"},
    {"equip-back-5", "EquipBack5"},
    {"unequip-back-5", "UnequipBack5"},
    {"equip-back-6", "EquipBack6"},
    {"unequip-back-6", "UnequipBack6"},
    {"equip-back-7", "EquipBack7"},
    {"unequip-back-7", "UnequipBack7"},
    {"social-back", "SocialBack7"},
    {"equip-felt-0", "EquipFelt0"},
    {"equip-felt-1", "EquipFelt1"},
    {"unequip-felt-1", "UnequipFelt1"},
    {"equip-felt-2", "EquipFelt2"},
    {"unequip-felt-2", "UnequipFelt2"},
    {"equip-felt-3", "EquipFelt3"},
    {"unequip-felt-3", "UnequipFelt3"},
    {"equip-felt-4", "EquipFelt4"},
    {"unequip-felt-4", "UnequipFelt4"},
    {"equip-felt-5", "EquipFelt5"},
    {"unequip-felt-5", "UnequipFelt5"},
    {"social-felt", "SocialFelt5"},
    {"equip-frame-0", "EquipFrame0"},
    {"equip-frame-1", "EquipFrame1"},
    {"unequip-frame-1", "UnequipFrame1"},
    {"equip-frame-2", "EquipFrame2"},
    {"unequip-frame-2", "UnequipFrame2"},
    {"equip-frame-3", "EquipFrame3"},
    {"unequip-frame-3", "UnequipFrame3"},
    {"equip-frame-4", "EquipFrame4"},
    {"unequip-frame-4", "UnequipFrame4"},
    {"equip-frame-5", "EquipFrame5"},
    {"unequip-frame-5", "UnequipFrame5"},
    {"social-frame", "SocialFrame5"},
    {"settings", "SettingsButton"},
    {"save", "SaveButton"},
    {"haptic", "HapticSwitch"},
    {"share", "ShareButton"},
    {"rate", "RateButton"},
    {"rules", "RulesButton"},
    {"welcome-close", "WelcomeButton"},
    {"rate-later", "LaterButton"},
    {"rate-now", "RateUsButton"},
    {"winnable", "WinnableButton"},  // the lobby's switch between winnable deals and any deal
    {"watch", "WatchButton"},        // the results' replay of a winning line of the match's deal
};

// The sliders of the settings panel by the names scripts give them (`slider NAME VALUE`).
inline constexpr std::pair<std::string_view, std::string_view> kSliders[] = {
    {"music", "MusicSlider"},
    {"effects", "EffectsSlider"},
};

// The first node of that name in the loaded scenes, the active one first.
platform::Node* FindNode(const platform::Engine& engine, std::string_view name);
