#pragma once
// Where an import starts, from the "+" card, a file dropped on the window, `--import FILE` or
// the headless driver's `import FILE`: the file is read, checked and analysed (the page's
// corners found), and the clean-up screen (WIN_IMPORT) opens on it. A file that is refused
// leaves nothing behind and the player is told why. While a picture is being painted an
// import is refused: the painting is the player's to leave first.
#include <memory>
#include <string>

namespace importing {
struct ImportPhoto;
}

namespace ImportFlow {

// Starts importing the file at `path`; false (with the player told) when it is refused.
bool begin(const std::string& path);
// The same once the game is up (the content tables built): at once when it is, else when
// startWaiting() is called.
void beginWhenReady(const std::string& path);
// Starts the import that waited for the game to be up, if any.
void startWaiting();
// Forgets everything (a new game session starts not yet up).
void reset();
// The photo the clean-up screen works on; handed over once.
std::shared_ptr<importing::ImportPhoto> takePhoto();
// Asks the player for a picture: the browser's file picker, or on the desktop a hint to drop
// a file onto the window.
void pickFile();

}  // namespace ImportFlow
