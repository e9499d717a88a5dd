// The network preparation: eight sibling folders of the scene's folder, S_Camera1 to
// S_Camera8, each holding the folder's content and a scene S_CameraN.hxf whose render view
// looks through rig camera N, for a render farm to render one camera per scene. Each folder is
// built whole under a hidden name beside its own and named only when all eight are whole, the
// scene's folder last; a run that fails removes what it made.
#ifndef OCUL_PREP_FOR_NET_H
#define OCUL_PREP_FOR_NET_H

#include "../_api/hxf_filename.h"
#include "../_api/hxf_plugin.h"

class OculNetPrepCommand : public CommandData {
 public:
  // False, with the user told why, when nothing was prepared.
  Bool Execute(BaseDocument* doc) override;
  int32 GetState(BaseDocument*) override { return COMMAND_STATE_ENABLED; }
  // Copies the content of source into target (made when missing): every file but those named
  // skip, every sub-folder but those whose names begin with "Camera", at every level. A link
  // is copied as the same link, not followed. False when the host gives no listing or any
  // entry could not be copied.
  virtual Bool CopyFolder(Filename source, Filename target, Filename skip);
};

#endif
