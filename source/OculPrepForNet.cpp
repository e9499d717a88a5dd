#include "OculPrepForNet.h"

#include "../_api/hxf_basedraw.h"
#include "../_api/hxf_browsefiles.h"
#include "../_api/hxf_document.h"
#include "../_api/hxf_filesystem.h"
#include "../_api/hxf_general.h"
#include "OculCommands.h"
#include "OculRegister.h"
#include "OculRig.h"

namespace {

// The host's "save project": the scene saved in its folder with the files it uses beside it.
enum { ID_SAVE_PROJECT = 12255 };

// Where one run reads and writes: the scene's folder D, its file F and its name S; camera N
// gets the sibling folder S_CameraN of D with the scene S_CameraN.hxf, built first under a
// hidden name of this run beside it.
struct OculPrepPlaces {
  Filename folder;
  Filename file;
  String scene;
  String run;

  String CameraName(int32 n) const { return scene + String("_Camera") + String::IntToString(n); }
  Filename CameraFolder(int32 n) const { return folder.GetDirectory() + Filename(CameraName(n)); }
  Filename CameraScene(int32 n) const { return Filename(CameraName(n) + String(".hxf")); }
  // Hidden, and named after at most the first 40 characters of the scene, so that it fits the
  // system's limit on a name wherever the camera folder's own name does.
  Filename Staging(int32 n) const {
    const String hint = scene.GetLength() > 40 ? scene.SubString(0, 40) : scene;
    return folder.GetDirectory() +
           Filename(String(".") + hint + String("_Camera") + String::IntToString(n) + run);
  }
};

// A name no other run uses at the same time: the time of day and where this process's stack
// lies, which the system places anew for every process.
String RunName() {
  LocalFileTime now;
  GeGetCurrentTime(&now);
  const int stackPlace = 0;
  const auto place = reinterpret_cast<unsigned long long>(&stackPlace);
  return String(".preparing-") +
         String::IntToString(now.hour * 10000 + now.minute * 100 + now.second) + String("-") +
         String::IntToString(static_cast<int32>((place >> 4) & 0x7fffffff));
}

OculPrepPlaces PlacesOf(BaseDocument* doc, const String& run) {
  OculPrepPlaces places;
  places.folder = doc->GetDocumentPath();
  places.file = doc->GetDocumentName();
  Filename name = places.file;
  name.ClearSuffix();
  places.scene = name.GetString();
  places.run = run;
  return places;
}

// Anything under that name: a file, a folder or a link, even one that leads nowhere.
Bool Occupied(const Filename& f) {
  return GeFExist(f, true) || GeFExist(f, false) ||
         (GeFGetAttributes(f) & GE_FILE_ATTRIBUTE_LINK) != 0;
}

Bool InFolderOfItsOwn(const OculPrepPlaces& places) {
  return places.folder.GetFile().GetString().Compare(places.scene) == 0;
}

// Why the rig cannot be prepared, or an empty text; its cameras into cameras.
String RigRefusal(BaseDocument* doc, BaseObject* (&cameras)[RIG_CAMERA_COUNT]) {
  for (int32 n = 1; n <= RIG_CAMERA_COUNT; ++n) {
    cameras[n - 1] = doc->SearchObject(OculRigCameraName(n));
    if (!cameras[n - 1]) return GeLoadString(IDS_CAMERA_MISSING);
  }
  if (!doc->GetRenderBaseDraw())
    return String("The scene has no render view to look through the Oculane cameras.");
  return String();
}

// Why the scene's folder cannot be prepared, or an empty text. The run renames that folder
// and copies its whole content, so it starts only when the folder is the scene's own and no
// name the run gives (in any form, links included) is taken yet.
String FolderRefusal(const OculPrepPlaces& places) {
  if (!InFolderOfItsOwn(places))
    return String("The scene ") + places.file.GetString() + String(" does not lie in a folder ") +
           String("of its own named ") + places.scene + String(", and preparing it would copy ") +
           String("and rename everything beside it in ") + places.folder.GetString() +
           String(". Save it as ") + places.scene + String("/") + places.file.GetString() +
           String(" (File > Save Project) and prepare it again.");
  for (int32 n = 1; n <= RIG_CAMERA_COUNT; ++n) {
    if (Occupied(places.CameraFolder(n)))
      return places.CameraFolder(n).GetString() +
             String(" exists already. Move it away to prepare the scenes again.");
    if (Occupied(places.Staging(n)))
      return places.Staging(n).GetString() + String(" is in the way of this preparation.");
  }
  if (Occupied(places.folder + places.CameraScene(RIG_CAMERA_COUNT)))
    return (places.folder + places.CameraScene(RIG_CAMERA_COUNT)).GetString() +
           String(" exists already. Move it away to prepare the scenes again.");
  return String();
}

// What one run has made, taken back when it fails: the staging folders, the camera folders
// it has given their names and camera 8's scene inside the scene's folder.
class OculPrepRun {
 public:
  OculPrepRun(BaseDocument* doc, const OculPrepPlaces& places)
      : doc_(doc), places_(places), view_(doc->GetRenderBaseDraw()->GetSceneCamera(doc)) {}

  // Folder N under its hidden name, with its copy of D (none for camera 8) and its scene.
  Bool Build(OculNetPrepCommand& command, int32 n, BaseObject* camera) {
    const Filename staging = places_.Staging(n);
    made_[n - 1] = Hidden;
    const Bool copied = n == RIG_CAMERA_COUNT
                            ? GeFCreateDir(staging)
                            : command.CopyFolder(places_.folder, staging, places_.file);
    if (!copied) {
      if (!GeFExist(places_.folder, true)) return Taken(places_.CameraFolder(RIG_CAMERA_COUNT));
      failure_ = String("The scene's folder could not be copied whole to ") + staging.GetString() +
                 String(" (is the disk full?).");
      return false;
    }
    doc_->SetDocumentPath(staging);
    doc_->SetDocumentName(places_.CameraScene(n));
    doc_->GetRenderBaseDraw()->SetViewCamera(camera, false);
    if (SaveDocument(doc_, staging + places_.CameraScene(n), SAVEDOCUMENTFLAGS_DONTADDTORECENTLIST,
                     FORMAT_HXF))
      return true;
    GePrint(String("Save Error"));
    failure_ = String("The Oculane scene ") +
               (places_.CameraFolder(n) + places_.CameraScene(n)).GetString() +
               String(" could not be written.");
    return false;
  }

  // Every folder under its own name, the scene's folder last; false when another run (or
  // anyone) took one of the names meanwhile.
  Bool Publish() {
    for (int32 n = 1; n < RIG_CAMERA_COUNT; ++n) {
      if (!GeFRename(places_.Staging(n), places_.CameraFolder(n)))
        return Taken(places_.CameraFolder(n));
      made_[n - 1] = Named;
    }
    const int32 last = RIG_CAMERA_COUNT;
    const Filename scene = places_.folder + places_.CameraScene(last);
    if (!GeFRename(places_.Staging(last) + places_.CameraScene(last), scene)) return Taken(scene);
    sceneMoved_ = true;
    GeFKill(places_.Staging(last), GE_FKILL_DIRECTORY);
    made_[last - 1] = Nothing;
    if (!GeFRename(places_.folder, places_.CameraFolder(last)))
      return Taken(places_.CameraFolder(last));
    sceneMoved_ = false;
    doc_->SetDocumentPath(places_.CameraFolder(last));
    doc_->SetDocumentName(places_.CameraScene(last));
    return true;
  }

  // Where the scenes are now: they were saved under the hidden names.
  void Announce() const {
    for (int32 n = 1; n <= RIG_CAMERA_COUNT; ++n)
      GePrint(String("prepared ") + (places_.CameraFolder(n) + places_.CameraScene(n)).GetString());
  }

  // Everything this run made is removed and the document is back in its folder.
  void TakeBack() {
    for (int32 n = 1; n <= RIG_CAMERA_COUNT; ++n) {
      if (made_[n - 1] == Hidden)
        GeFKill(places_.Staging(n), GE_FKILL_DIRECTORY | GE_FKILL_RECURSIVE);
      else if (made_[n - 1] == Named)
        GeFKill(places_.CameraFolder(n), GE_FKILL_DIRECTORY | GE_FKILL_RECURSIVE);
    }
    if (sceneMoved_) GeFKill(places_.folder + places_.CameraScene(RIG_CAMERA_COUNT), 0);
    doc_->SetDocumentPath(places_.folder);
    doc_->SetDocumentName(places_.file);
    doc_->GetRenderBaseDraw()->SetViewCamera(view_, false);
    GeOutString(failure_ + String(" Nothing was prepared; ") + places_.folder.GetString() +
                    String(" is as it was."),
                GEMB_OK);
  }

 private:
  enum Made { Nothing, Hidden, Named };

  Bool Taken(const Filename& name) {
    failure_ = name.GetString() +
               String(" was made meanwhile, by another preparation of the scene or by hand.");
    return false;
  }

  BaseDocument* doc_;
  OculPrepPlaces places_;
  BaseObject* view_;
  Made made_[RIG_CAMERA_COUNT] = {};
  Bool sceneMoved_ = false;
  String failure_;
};

Bool Refuse(const String& refusal) {
  GeOutString(refusal, GEMB_OK);
  return false;
}

}  // namespace

Bool OculNetPrepCommand::Execute(BaseDocument* doc) {
  if (!doc) return false;
  const String run = RunName();
  OculPrepPlaces places = PlacesOf(doc, run);
  if (!places.folder.Content() || !places.file.Content())
    return Refuse(String("The scene has never been saved. Save it in a folder of its own first."));
  BaseObject* cameras[RIG_CAMERA_COUNT] = {};
  const String rig = RigRefusal(doc, cameras);
  if (rig.GetLength() > 0) return Refuse(rig);
  // A scene already in its own folder is refused before its project is saved; one that is
  // not gets that folder from the save and is checked in it.
  if (InFolderOfItsOwn(places) && FolderRefusal(places).GetLength() > 0)
    return Refuse(FolderRefusal(places));
  CallCommand(ID_SAVE_PROJECT, 0);
  places = PlacesOf(doc, run);
  const String refusal = FolderRefusal(places);
  if (refusal.GetLength() > 0) return Refuse(refusal);

  OculPrepRun prep(doc, places);
  for (int32 n = 1; n <= RIG_CAMERA_COUNT; ++n)
    if (!prep.Build(*this, n, cameras[n - 1])) return prep.TakeBack(), false;
  if (!prep.Publish()) return prep.TakeBack(), false;
  prep.Announce();
  return true;
}

Bool OculNetPrepCommand::CopyFolder(Filename source, Filename target, Filename skip) {
  Bool whole = GeFCreateDirRec(target);
  BrowseFiles* entries = BrowseFiles::Alloc();
  if (!entries) return false;
  whole = entries->Init(source, 0) && whole;
  while (entries->GetNext()) {
    const Filename name = entries->GetFilename();
    if (entries->IsDir()) {
      if (name.GetString().CompareRange(String("Camera"), 6, 0) != 0)
        whole = CopyFolder(source + name, target + name.GetFile(), skip) && whole;
    } else if (name != skip) {
      whole = GeFCopyFile(source + name, target + name, 0) && whole;
    }
  }
  BrowseFiles::Free(entries);
  return whole;
}

Bool RegisterOculPrepForNet() {
  return RegisterOculCommand<OculNetPrepCommand>(ID_OCUL_PREP_FOR_NET, IDS_PREPFORNET,
                                                 IDS_PREPFORNET);
}
