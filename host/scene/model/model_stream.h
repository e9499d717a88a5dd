// A model read in one process handed to another over a file descriptor, in the host's own
// terms: nodes, shapes, materials and each texture once with its levels. Both ends are the same
// program, so plain values go across as their bytes.
#pragma once

#include "model.h"

namespace hexaform::scene::model_detail {

// Writes the outcome of a read (the model, or its error); false when the descriptor fails.
bool sendModel(int fd, const ModelRead& read);

// Reads what sendModel wrote. `complete` is false when the stream ends early or does not hold
// together (the sender died on the way); the result is then empty.
ModelRead receiveModel(int fd, bool& complete);

}  // namespace hexaform::scene::model_detail
