#pragma once

namespace platform {
class Node;
class Resources;
}  // namespace platform

class timereffect;

// The match countdown on its own node under `systems`, with the audio player every timer sound
// goes through and its clips: "Sounds/tick", "Sounds/minute", "Sounds/thirty", "Sounds/timeup".
timereffect& AddCountdown(platform::Node& systems, const platform::Resources& resources);

// What the countdown shows: its figures in the top bar ("TopBar/Countdown/Figures", which the bar
// lays out), in a warning amber under two minutes and a danger red under one, and its pictures
// over the board, "Timer/..." sprites waiting hidden under "TimerPictures": the four warnings,
// the time-up badge and the picture the last ten seconds count down in. The time-up animation
// ends by showing `summary`.
void BuildCountdownPictures(platform::Node& game, timereffect& countdown, platform::Node* summary);
