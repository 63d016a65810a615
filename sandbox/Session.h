#pragma once

// A session script: the user's actions against the plug-in in the simulated host, one per line, with
// expectations checked on the way. Words are separated by blanks; '#' starts a comment.
//
//   setting SECTION KEY VALUE      a line of the host's settings file (before start)
//   shortcut KEY [MODIFIERS]       the tool's line of the host's shortcut file, e.g. "shortcut K c"
//   object NAME                    a new empty object, made current
//   cube SIZE X Y Z                a cube of edge SIZE centred at (X, Y, Z) in the current object
//   symmetry on|off                the host's symmetry editing
//   start | stop                   initialise and activate the tool | deactivate it and exit
//   key KEY [ctrl] [shift] [alt]   a key press of the virtual-key code KEY (a letter or a number)
//   click PANE AT [mods]           left button down and up
//   rclick PANE AT [mods]          right button down and up
//   drag PANE AT AT [mods]         left button down, moves in eight steps, up
//   hover PANE AT                  a pointer move
//   orbit PANE DEGREES             turns the pane's camera about its look-at point, around world y
//   palette move|draw|face         clicks a button of the tool's palette
//   snapshot NAME                  every pane as NAME-<pane>.svg
//   expect vertices|faces|edges|selected N    counts in the whole document (live elements)
//   expect status TEXT...          the status bar's text (decoded from cp932)
//
// PANE is top, front, side or persp. AT is a pixel position "X Y" or a world point "@X,Y,Z" that is
// projected into the pane. mods are shift, ctrl and alt.

#include <string>
#include <vector>

namespace sandbox {

struct SessionResult {
  int failedExpectations = 0;
  std::vector<std::string> messages;  // one line per failed expectation or error
};

// Runs the script at scriptPath with the plug-in module at pluginPath, writing pictures and the final
// document (NAME.obj) into outFolder.
SessionResult RunSession(const std::string& scriptPath, const std::string& pluginPath,
                         const std::string& outFolder);

}  // namespace sandbox
