// A model read in one process handed to another over a file descriptor, in the host's own
// terms: nodes, shapes, materials and each texture once with its levels. Both ends are the same
// program, so plain values go across as their bytes.
#pragma once

#include "model.h"

namespace hexaform::scene::model_detail {

// Writes the outcome of a read (the model, or its error); false when the descriptor fails.
bool sendModel(int fd, const ModelRead& read);

enum class ReceiveEnd { Whole, Cut, Stopped };

// Reads what sendModel wrote. `end` is Cut when the stream ends early or does not hold together
// (the sender died on the way), Stopped when `stop` asked for it while waiting; the result is
// then empty.
ModelRead receiveModel(int fd, ReceiveEnd& end, const disk::StopCheck& stop = {});

}  // namespace hexaform::scene::model_detail
