// Texture search paths and the host's preferences.
#ifndef HXF_PREFERENCES_H
#define HXF_PREFERENCES_H

#include "hxf_container.h"
#include "hxf_filename.h"
#include "hxf_string.h"

// One of the TEXTUREPATH_COUNT global texture folders; false for an index outside them.
Bool SetGlobalTexturePath(int32 index, const Filename& path);
// An empty name when the folder is not set.
Filename GetGlobalTexturePath(int32 index);
// True when the texture is found beside the document, in its "tex" folder or in a global path.
Bool IsInSearchPath(const Filename& texture, const Filename& documentPath);
// Finds the texture as IsInSearchPath does, trying suggestedFolder first; *found is its path.
Bool GenerateTexturePath(const Filename& documentPath, const Filename& texture,
                         const Filename& suggestedFolder, Filename* found);
// Drops a texture, or all that no material uses, from the host's texture cache.
void FlushTexture(const Filename& documentPath, const String& name,
                  const Filename& suggestedFolder);
void FlushUnusedTextures();

// A copy of a plug-in's preferences, empty when it has stored none.
BaseContainer GetWorldPluginData(int32 id);
// Stores a plug-in's preferences: merged into what it has (add) or replacing it.
Bool SetWorldPluginData(int32 id, const BaseContainer& data, Bool add = true);
// The host's preferences themselves; the caller neither copies nor frees them.
BaseContainer* GetWorldContainerInstance();
void SetWorldContainer(const BaseContainer& world);

#endif
