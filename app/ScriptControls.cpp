/*
 * Looks a node up by exact name, scene by scene, testing each root itself before searching beneath
 * it with Find.
 */
#include "app/ScriptControls.h"

platform::Node* FindNode(const platform::Engine& engine, std::string_view name) {
  for (const platform::Scene* scene : engine.scenes.Loaded()) {
    for (platform::Node* root : scene->Roots()) {
      if (root->name == name)
        return root;
      if (platform::Node* found = root->Find(name))
        return found;
    }
  }
  return nullptr;
}
