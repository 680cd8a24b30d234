#pragma once

namespace platform {
class Scene;
}

// The game screen of one match: the felt, the stock, waste, foundations and columns, the board's
// components and its controls. Also registers, once per engine, the templates the board creates
// at run time: "CardPrefabs/CardPrefab", "RaycastHelper" and the foundation's sparks.
void BuildBoardScene(platform::Scene& scene);
