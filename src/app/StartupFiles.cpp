/*
 * Start-up runs in a fixed order: unfinished temporaries go first, then the player record is
 * loaded, and only then can the two gallery clean-ups compare files on disk with its storage_pics
 * entries.
 */
#include "app/StartupFiles.h"

#include <string>

#include "app/gallery/GalleryFillLogFile.h"
#include "app/gallery/SoldWork.h"
#include "app/scenes/UserData.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

void loadPlayerFiles() {
    auto& files = engine::FileUtils::instance();
    if (const int stale = files.removeStaleTemporaries(files.getWritablePath()))
        engine::log("removed " + std::to_string(stale) + " unfinished temporary files");
    USER_DATA.init();
    removeSoldWork(USER_DATA.record().value("storage_pics", engine::Value()));
    removeUnlistedGalleryFillLogs(USER_DATA.record().value("storage_pics", engine::Value()));
}
