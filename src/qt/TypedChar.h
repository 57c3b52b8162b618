#pragma once

class QKeyEvent;

namespace dovrina::qt {

// The character a key press types, worked out the way the calculator's key
// handlers expect it (one byte, Windows style): Ctrl+letter gives 1..26,
// Ctrl+Enter 10, Enter 13, Backspace 8, else the key's text (Windows-1252;
// other characters give '?'). Returns false for keys that type no character
// (Delete, arrows, function keys, bare modifiers).
bool typedChar(const QKeyEvent& event, char& character);

} // namespace dovrina::qt
