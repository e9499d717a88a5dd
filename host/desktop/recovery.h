// Unsaved changes kept when the window is ended from outside (SIGTERM, SIGHUP): the recovery
// file beside the scene, never the scene itself, and the offer to restore it at the next start
// on that scene.
#pragma once

#include <filesystem>

class QWidget;

namespace hexaform::scene {
class Document;
}

namespace hexaform::desktop {

class SceneSession;

// SCENE.recovery.hxf beside SCENE.hxf; for a scene never saved, Untitled.recovery.hxf in the
// user's data folder.
std::filesystem::path recoveryFileOf(const scene::Document& doc);
std::filesystem::path recoveryFileOf(const std::filesystem::path& scene);

// Writes the active document to its recovery file when it has unsaved changes, and says where
// on the console.
void keepUnsaved(SceneSession& session);
// Before the scene (empty: a new document) is opened at the start: when a recovery file of it
// is there, asks whether to restore it. Restored, it is opened as the scene, its changes
// unsaved, and the answer is true; discarded, the file goes.
bool openRecovered(SceneSession& session, QWidget* window, const std::filesystem::path& scene);
// The document was saved: nothing of it is left to recover.
void forgetRecovery(const scene::Document& doc);

}  // namespace hexaform::desktop
