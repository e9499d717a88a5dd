// The network preparation: eight sibling folders of the scene's folder, S_Camera1 to
// S_Camera8, each holding the folder's content and a scene S_CameraN.hxf whose render view
// looks through rig camera N, for a render farm to render one camera per scene.
#ifndef OCUL_PREP_FOR_NET_H
#define OCUL_PREP_FOR_NET_H

#include "../_api/hxf_filename.h"
#include "../_api/hxf_plugin.h"

class OculNetPrepCommand : public CommandData {
 public:
  // False, with the user told why, when nothing could be prepared or a scene was not written.
  Bool Execute(BaseDocument* doc) override;
  int32 GetState(BaseDocument*) override { return COMMAND_STATE_ENABLED; }
  // Copies the content of source into target (made when missing): every file but those named
  // skip, every sub-folder but those whose names begin with "Camera", at every level. A link
  // to a folder is listed as no folder and not followed. False when the host gives no listing.
  virtual Bool CopyFolder(Filename source, Filename target, Filename skip);
};

#endif
