/*
 * Reads the count of board starts, with 0 as the fallback, and leaves the store unchanged.
 */
#include "app/FirstBoard.h"

#include "board/BoardManager.h"

std::string FirstBoardLine(const platform::KeyValueStore& store) {
  return store.GetInt(BoardManager::kBoardStartsKey, 0) == 0 ? "boards 0" : "";
}
