#pragma once

// The page's document: its history (undo and redo through the host's journal, web's side of which is
// telling the tool) and its files (a new scene, Open and Save of OBJ text).

#include <string>
#include <string_view>

#include "sim/Host.h"

namespace web {

// Takes back the tool's last step and tells the tool; false when there is none.
bool Undo(sim::Host& host);
// Puts back what the last undo took back, as a step the host can take back again, and tells the tool;
// false when there is nothing to redo.
bool Redo(sim::Host& host);

// The host's "select all": every live vertex of every visible object, told to the tool as the host's
// selection. The document changed outside the journal, so nothing is left to redo. Answers the number
// of selected vertices.
int SelectAll(sim::Host& host);

// Replaces the current object's content with a scene of web/Shapes.h (kind, size) and starts the
// history again. Answers the vertex count, or -1 (nothing changed; why in message).
int NewScene(sim::Host& host, int kind, int size, std::string& message);

// Opens OBJ text as a new document, as the modeller opens a file: the old document and its history end,
// a new one with new views of the panes' sizes begins. False with the reason in message, the document
// kept; on success message says what the file had that the document does not take (empty: nothing).
bool OpenObj(sim::Host& host, std::string_view text, std::string& message);

// Writes the document as OBJ to path. What the page saves it can open: a document beyond the reader's
// caps (web/ObjReader.h) is refused, not written. False with the reason in message.
bool SaveObj(const sim::Document& doc, const std::string& path, std::string& message);

}  // namespace web
