#include "OculPrepForNet.h"

#include "../_api/hxf_basedraw.h"
#include "../_api/hxf_browsefiles.h"
#include "../_api/hxf_document.h"
#include "../_api/hxf_general.h"
#include "OculCommands.h"
#include "OculRegister.h"
#include "OculRig.h"

namespace {

// The host's "save project": the scene saved in its folder with the files it uses beside it.
enum { ID_SAVE_PROJECT = 12255 };

// Where one run reads and writes, fixed before it starts: the scene's folder D, its file F
// and its name S; camera N gets the sibling folder S_CameraN of D with the scene S_CameraN.hxf.
struct OculPrepPlaces {
  Filename folder;
  Filename file;
  String scene;

  String CameraName(int32 n) const { return scene + String("_Camera") + String::IntToString(n); }
  Filename CameraFolder(int32 n) const { return folder.GetDirectory() + Filename(CameraName(n)); }
  Filename CameraScene(int32 n) const {
    return CameraFolder(n) + Filename(CameraName(n) + String(".hxf"));
  }
};

OculPrepPlaces PlacesOf(BaseDocument* doc) {
  OculPrepPlaces places;
  places.folder = doc->GetDocumentPath();
  places.file = doc->GetDocumentName();
  Filename name = places.file;
  name.ClearSuffix();
  places.scene = name.GetString();
  return places;
}

Bool Occupied(const Filename& f) { return GeFExist(f, true) || GeFExist(f, false); }

// Why the run must not start, or an empty text; the rig's cameras into cameras. The run
// renames the scene's folder and copies its whole content, so it starts only when that
// folder is the scene's own and none of the camera folders is there yet.
String RefusalOf(BaseDocument* doc, const OculPrepPlaces& places,
                 BaseObject* (&cameras)[RIG_CAMERA_COUNT]) {
  if (!places.folder.Content() || !places.file.Content())
    return String("The scene has never been saved. Save it in a folder of its own first.");
  if (places.folder.GetFile().GetString().Compare(places.scene) != 0)
    return String("The scene ") + places.file.GetString() + String(" does not lie in a folder ") +
           String("of its own named ") + places.scene + String(", and preparing it would copy ") +
           String("and rename everything beside it in ") + places.folder.GetString() +
           String(". Save it as ") + places.scene + String("/") + places.file.GetString() +
           String(" first.");
  for (int32 n = 1; n <= RIG_CAMERA_COUNT; ++n)
    if (Occupied(places.CameraFolder(n)))
      return places.CameraFolder(n).GetString() +
             String(" exists already. Move it away to prepare the scenes again.");
  for (int32 n = 1; n <= RIG_CAMERA_COUNT; ++n) {
    cameras[n - 1] = doc->SearchObject(OculRigCameraName(n));
    if (!cameras[n - 1]) return GeLoadString(IDS_CAMERA_MISSING);
  }
  if (!doc->GetRenderBaseDraw())
    return String("The scene has no render view to look through the Oculane cameras.");
  return String();
}

// Saves doc into folder as file, looking through camera. The document lies in folder from
// now on: its relative references lead into the copy there, and it knows where it is when
// the run has renamed its own folder.
Bool SaveCameraScene(BaseDocument* doc, BaseObject* camera, const Filename& folder,
                     const Filename& file) {
  doc->SetDocumentPath(folder);
  doc->SetDocumentName(file.GetFile());
  doc->GetRenderBaseDraw()->SetViewCamera(camera, false);
  return SaveDocument(doc, file, SAVEDOCUMENTFLAGS_DONTADDTORECENTLIST, FORMAT_HXF);
}

}  // namespace

Bool OculNetPrepCommand::Execute(BaseDocument* doc) {
  if (!doc) return false;
  const OculPrepPlaces places = PlacesOf(doc);
  BaseObject* cameras[RIG_CAMERA_COUNT] = {};
  const String refusal = RefusalOf(doc, places, cameras);
  if (refusal.GetLength() > 0) {
    GeOutString(refusal, GEMB_OK);
    return false;
  }
  CallCommand(ID_SAVE_PROJECT, 0);
  String unwritten;
  for (int32 n = 1; n <= RIG_CAMERA_COUNT; ++n) {
    // Folder 8 is the scene's own folder under its new name; the others are copies of it
    // without the scene file.
    const Filename folder = places.CameraFolder(n);
    if (n == RIG_CAMERA_COUNT)
      GeFRename(places.folder, folder);
    else
      CopyFolder(places.folder, folder, places.file);
    if (SaveCameraScene(doc, cameras[n - 1], folder, places.CameraScene(n))) continue;
    GePrint(String("Save Error"));
    unwritten = unwritten + String(unwritten.GetLength() > 0 ? ", " : "") +
                places.CameraScene(n).GetString();
  }
  if (unwritten.GetLength() == 0) return true;
  GeOutString(String("These Oculane scenes were not written: ") + unwritten, GEMB_OK);
  return false;
}

Bool OculNetPrepCommand::CopyFolder(Filename source, Filename target, Filename skip) {
  GeFCreateDirRec(target);
  BrowseFiles* entries = BrowseFiles::Alloc();
  if (!entries) return false;
  entries->Init(source, 0);
  while (entries->GetNext()) {
    const Filename name = entries->GetFilename();
    if (entries->IsDir()) {
      if (name.GetString().CompareRange(String("Camera"), 6, 0) != 0)
        CopyFolder(source + name, target + name.GetFile(), skip);
    } else if (name != skip) {
      GeFCopyFile(source + name, target + name, 0);
    }
  }
  BrowseFiles::Free(entries);
  return true;
}

Bool RegisterOculPrepForNet() {
  return RegisterOculCommand<OculNetPrepCommand>(ID_OCUL_PREP_FOR_NET, IDS_PREPFORNET,
                                                 IDS_PREPFORNET);
}
