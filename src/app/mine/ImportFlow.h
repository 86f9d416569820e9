#pragma once
// Where an import starts, from the "+" card, a file dropped on the window, `--import FILE`, the
// browser's file picker or the headless driver's `import FILE`: the file is read, checked and
// analysed (the page's corners found) on the import worker under the loading mask, and the
// clean-up screen (WIN_IMPORT) opens on it; the back key meanwhile gives it up. A file that is
// refused leaves nothing behind and the player is told why. While a picture is being painted an
// import is refused: the painting is the player's to leave first; so is one asked while another is
// being read.
#include <memory>
#include <string>

namespace importing {
struct ImportPhoto;
}

namespace ImportFlow {

// What becomes of the file once read: the player's own is left alone, a copy made for the
// import (the browser's picker puts the chosen file in the page's file system) is removed.
enum class FileAfterReading { Keep, Remove };

// Starts importing the file at `path`; false (with the player told) when it is refused at
// once. The rest of the answer comes in a later frame: the clean-up screen, or the reason.
bool begin(const std::string& path, FileAfterReading after = FileAfterReading::Keep);
// The same once the game is up (the content tables built): at once when it is, else when
// startWaiting() is called.
void beginWhenReady(const std::string& path, FileAfterReading after = FileAfterReading::Keep);
// Starts the import that waited for the game to be up, if any.
void startWaiting();
// Whether a file is being read and analysed.
bool isReading();
// Gives up the reading under way and forgets everything (a new game session starts not yet
// up).
void reset();
// The photo the clean-up screen works on; handed over once.
std::shared_ptr<importing::ImportPhoto> takePhoto();
// Asks the player for a picture: the browser's file picker, or on the desktop a hint to drop
// a file onto the window.
void pickFile();

}  // namespace ImportFlow
