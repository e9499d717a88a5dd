#include "node_streams.h"

#include "../hosting/host.h"
#include "../hosting/nodes.h"
#include "../hosting/scene_values.h"
#include "../scene/scene_file.h"

namespace hexaform {

namespace {

constexpr int32 fourCC(const char (&c)[5]) {
  // Packs four characters with the first in the highest byte: "Tdoc" becomes 0x54646F63. Going
  // through uint8_t keeps a negative char from spreading its sign into the other bytes, and the
  // array size of 5 counts the closing zero.
  return int32(uint32_t(uint8_t(c[0])) << 24 | uint32_t(uint8_t(c[1])) << 16 |
               uint32_t(uint8_t(c[2])) << 8 | uint32_t(uint8_t(c[3])));
}

// The chunk identifier of a node's kind; 0 for kinds not written.
int32 chunkId(HxfNode* node) {
  if (Nodes::document(node)) return fourCC("Tdoc");
  if (Nodes::renderData(node)) return fourCC("Trdt");
  if (Nodes::named(node, NodeKind::Material)) return fourCC("Tmat");
  if (Nodes::named(node, NodeKind::VideoPost)) return fourCC("Tvdp");
  if (Nodes::named(node, NodeKind::Multipass)) return fourCC("Tmps");
  return 0;
}

std::string* nameOf(HxfNode* node) {
  if (scene::RenderData* rd = Nodes::renderData(node)) return &rd->name;
  for (NodeKind kind : {NodeKind::Material, NodeKind::VideoPost, NodeKind::Multipass})
    if (scene::NamedSettings* named = Nodes::named(node, kind)) return &named->name;
  return nullptr;
}

bool writeDocument(scene::Document& doc, HyperStream& stream) {
  Host::current().nodes().settle(doc);
  scene::WriteResult written = scene::writeScene(doc);
  // Empty text is how a failed scene write shows up here, and the stream is marked so its user can
  // see the failure.
  if (written.text.empty()) {
    stream.setError(FILEERROR_WRITE);
    return false;
  }
  // Mesh files are named relative to the document's folder: the reader resolves them there.
  return stream.writeText(HYPERFILEVALUE_FILENAME, doc.folder.string()) &&
         stream.writeText(HYPERFILEVALUE_STRING, written.text);
}

// The document takes the read contents over; its name, folder and history stay, and handles of
// what it held before go.
bool readDocument(scene::Document& doc, HyperStream& stream, std::string& warning) {
  std::string folder, text;
  // Folder first, then scene text, as writeDocument wrote them.
  if (!stream.readText(HYPERFILEVALUE_FILENAME, &folder) ||
      !stream.readText(HYPERFILEVALUE_STRING, &text))
    return false;
  scene::ReadResult read = scene::readScene(text, {.folder = folder});
  // A scene that cannot be read returns before the swap, so the document keeps its contents.
  if (!read.document) {
    warning = read.error;
    stream.setError(FILEERROR_WRONG_VALUE);
    return false;
  }
  doc.swapContents(*read.document);
  Host::current().nodes().forgetContents(&doc);
  return true;
}

bool writeNamed(HxfNode* node, HyperStream& stream) {
  Host::current().nodes().settle(*Nodes::of(node));
  return stream.writeText(HYPERFILEVALUE_STRING, *nameOf(node)) &&
         stream.writeContainer(settingsContainer(*Nodes::settings(node)));
}

bool readNamed(HxfNode* node, HyperStream& stream) {
  std::string name;
  Container settings;
  // Both values are read into locals before the node is touched, so a stream that fails halfway
  // leaves name and settings as they were.
  if (!stream.readText(HYPERFILEVALUE_STRING, &name) || !stream.readContainer(&settings))
    return false;
  Node& n = *Nodes::of(node);
  *nameOf(node) = std::move(name);
  *Nodes::settings(node) = sceneSettings(settings);
  // Refilled in place, so a settings instance already handed out shows the values just read.
  if (n.live) *n.live = settingsContainer(*Nodes::settings(node));
  return true;
}

}  // namespace

bool streamsWhole(HxfNode* node) { return chunkId(node) != 0; }

bool writeNodeData(HxfNode* node, HyperStream& stream) {
  if (scene::Document* doc = Nodes::document(node)) return writeDocument(*doc, stream);
  return nameOf(node) && writeNamed(node, stream);
}

bool readNodeData(HxfNode* node, HyperStream& stream, std::string& warning) {
  if (scene::Document* doc = Nodes::document(node)) return readDocument(*doc, stream, warning);
  return nameOf(node) && readNamed(node, stream);
}

bool writeNodeObject(HxfNode* node, HyperStream& stream) {
  const int32 id = chunkId(node);
  // The steps run from left to right and stop at the first failure, in which case the chunk is not
  // closed.
  return id && stream.writeChunkStart(id, 0) && writeNodeData(node, stream) &&
         stream.writeChunkEnd();
}

bool readNodeObject(HxfNode* node, HyperStream& stream, bool readHeader, std::string& warning) {
  const int32 id = chunkId(node);
  if (!id) return false;
  if (readHeader) {
    int32 found = 0, level = 0;
    if (!stream.readChunkStart(&found, &level)) return false;
    if (found != id) {
      warning = "the stream holds another kind of node";
      stream.setError(FILEERROR_WRONG_VALUE);
      return false;
    }
  }
  // The end of the chunk is sought just when its start was read here; otherwise the caller handles
  // both.
  return readNodeData(node, stream, warning) && (!readHeader || stream.skipToEndChunk());
}

}  // namespace hexaform
