/*
 * Starts loading scene 1 in the background as its component is created.
 */
#include "match/WebGLLoader.h"

#include "platform/Engine.h"

void WebGLLoader::OnCreate() {
  GetEngine().scenes.LoadSceneInBackground(1);
}
