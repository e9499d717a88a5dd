// The command line's dialog mode: the dialogs the commands opened worked by a script, and the
// window layout kept beside a scene.
#pragma once

#include <functional>
#include <string>

namespace hexaform {
class Host;
}

// The text of the dialog script file, read whole and bounded before the run begins; false, with
// the reason told, when it cannot be read. Standard input ("-") is read as it comes instead.
bool readDialogScript(hexaform::Host& host, const std::string& script, std::string& text);
// Runs `commands` with the script at hand (its text, or for "-" standard input, with a prompt
// when it is a terminal), so that a modal window they open takes its lines, then works the open
// dialogs with the rest unless `commands` answered false; false when a line of it fails.
bool driveDialogs(hexaform::Host& host, const std::string& script, const std::string& text,
                  const std::function<bool()>& commands);
// Brings back the windows of the scene's layout file; false when the file cannot be read.
bool restoreSceneWindows(hexaform::Host& host, const std::string& scene);
// Writes the open plug-in windows beside the saved scene (none: no layout file).
bool saveSceneWindows(hexaform::Host& host, const std::string& scene);
