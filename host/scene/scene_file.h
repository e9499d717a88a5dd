// The native scene format .hxf: a versioned JSON document (see docs/scene-format.md).
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "disk/whole_file.h"
#include "document.h"

namespace hexaform::scene {

// What a scene file may hold; beyond these the reader refuses it.
constexpr size_t kMaxSceneBytes = 64u << 20;
constexpr int kMaxJsonNesting = 100;
constexpr size_t kMaxJsonValues = 4'000'000;
constexpr size_t kMaxObjects = 100'000;
constexpr size_t kMaxListItems = 100'000;  // user data, tracks, keys, layers, views, drivers...
constexpr size_t kMaxTextBytes = 4096;     // names, channels, paths
constexpr int64_t kMaxTimeTerm = int64_t{1} << 62;

struct ReadOptions {
  // Folder that relative mesh files resolve against.
  std::filesystem::path folder;
  // Whether mesh objects that name a file read it (off: the mesh stays empty).
  bool readMeshFiles = true;
  // Asked while the text is parsed and before each object; a stopped read gives no document.
  disk::StopCheck stop;
};

struct ReadResult {
  std::unique_ptr<Document> document;  // null on failure
  std::string error;                   // "PLACE: what is wrong", PLACE like objects[3].camera.focal
};

// The folder a document in file lies in, as the document keeps it: absolute, so that it stays
// right whatever the current directory becomes.
std::filesystem::path folderOf(const std::filesystem::path& file);

ReadResult readScene(std::string_view text, const ReadOptions& options = {});
// Reads a file; the document's name and folder are the file's. Errors start with the file name.
// `stop` is also asked before each chunk of the file.
ReadResult loadScene(const std::filesystem::path& file, const disk::StopCheck& stop = {});

struct WriteResult {
  std::string text;   // empty on failure
  std::string error;  // a number that is not finite, with its place
};

// Meshes with a source are written as a reference to their file (relative to the scene's
// folder); the others with their points and triangles.
WriteResult writeScene(const Document& doc);
// Writes the file compactly (through a temporary beside it, so that a failed save leaves the old
// file); a document whose file the reader would refuse is not saved. On success the document's
// name and folder become the file's, relative mesh sources are rewritten to stay valid from the
// new folder, and the changed flag is cleared.
bool saveScene(Document& doc, const std::filesystem::path& file, std::string& error);

}  // namespace hexaform::scene
