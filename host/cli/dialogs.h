// The command line's dialog mode: the dialogs the commands opened worked by a script, and the
// window layout kept beside a scene.
#pragma once

#include <string>

namespace hexaform {
class Host;
}

// Works the open dialogs with the script in `script` ("-": standard input, a prompt when it
// is a terminal); false when a line of a script fails.
bool driveDialogs(hexaform::Host& host, const std::string& script);
// Brings back the windows of the scene's layout file; false when the file cannot be read.
bool restoreSceneWindows(hexaform::Host& host, const std::string& scene);
// Writes the open plug-in windows beside the saved scene (none: no layout file).
bool saveSceneWindows(hexaform::Host& host, const std::string& scene);
