// Resource sets of the plug-in's folder and the localized strings in them.
#ifndef HXF_RESOURCE_H
#define HXF_RESOURCE_H

#include "hxf_filename.h"

// An opaque host type: this header handles it only by pointer.
class LocalResource;

// Owns a copy of the folder name and, unless the set is the global one, the loaded set. Copying is
// deleted because two objects would release the same set.
class GeResource {
 public:
  GeResource() = default;
  ~GeResource() { Free(); }
  GeResource(const GeResource&) = delete;
  GeResource& operator=(const GeResource&) = delete;

  Bool Init(const Filename& folder);
  Bool Init();
  Bool InitAsGlobal();
  const String& LoadString(int32 id);
  Bool ReloadResource();
  void Free();

  LocalResource* GetLocalResource() const { return localResource; }

 private:
  LocalResource* localResource = nullptr;
  // Records that a load was attempted, not that it succeeded; localResource tells that.
  Bool loaded = false;
  // Set by InitAsGlobal, and from then on Free releases nothing.
  Bool global = false;
  // The folder given to the first Init, kept for ReloadResource.
  Filename* path = nullptr;
};

// The plug-in's one resource set, loaded from its folder.
extern GeResource resource;

class BaseContainer;
class GeData;

// Returns a reference to the string itself, while the forms with arguments build a new one.
const String& GeLoadString(int32 id);
String GeLoadString(int32 id, const String& p1);
String GeLoadString(int32 id, const String& p1, const String& p2);
String GeLoadString(int32 id, const String& p1, const String& p2, const String& p3);
String GeLoadString(int32 id, const String& p1, const String& p2, const String& p3,
                    const String& p4);
void FreeResource();
Filename GeGetPluginPath();

// A null res stands for the plug-in's own resource set.
Bool RegisterDescription(int32 id, const String& name, LocalResource* res = nullptr);

BaseContainer* GetMenuResource(const String& menuName);
void UpdateMenus();
Bool SearchMenuResource(BaseContainer* menu, const String& command);
GeData* SearchPluginMenuResource(const String& identifier);
GeData* SearchPluginSubMenuResource(const String& identifier, BaseContainer* menu = nullptr);

#endif
