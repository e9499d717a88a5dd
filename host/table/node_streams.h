// Whole nodes in the host's chunked stream: a document as its scene text, a node with a name
// and settings (render data, materials, video posts, multipasses) as the two of them.
#pragma once

#include <string>

#include "../files/hyper_stream.h"
#include "hxf_boundary.h"

namespace hexaform {

// The node's data alone; false for a node that is not written this way (objects, views,
// layers, tracks) or when the stream fails.
bool writeNodeData(HxfNode* node, HyperStream& stream);
bool readNodeData(HxfNode* node, HyperStream& stream, std::string& warning);

// The same inside a chunk whose identifier names the node's kind, so that a reader can tell
// what it holds.
bool writeNodeObject(HxfNode* node, HyperStream& stream);
bool readNodeObject(HxfNode* node, HyperStream& stream, bool readHeader, std::string& warning);

// Whether the node is of a kind that is written this way (asked before any file is opened).
bool streamsWhole(HxfNode* node);

}  // namespace hexaform
