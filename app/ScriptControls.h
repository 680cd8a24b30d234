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
};

// The first node of that name in the loaded scenes, the active one first.
platform::Node* FindNode(const platform::Engine& engine, std::string_view name);
