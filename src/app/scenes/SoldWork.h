#pragma once
// Which canvas work a gallery painting was sold from. A sale writes its gallery entry and the
// price in one record write and removes the picture's work files ("<pic>_file.txt",
// "<pic>_new.png") after it; a process that ends in between leaves work files of a painting
// already sold. The entry therefore names the picture and a digest of the fill log it sold,
// and start-up removes work files that match an entry, so a painting is never sold twice.
#include <string>
#include <string_view>

#include "engine/base/Value.h"

// The fields a sale adds to its gallery entry: {"pic": picName, "work": digest of the log}.
engine::Value soldWorkFields(const std::string& picName, std::string_view fillLogText);

// Removes the work files of every gallery entry whose picture's fill log is the one it sold;
// answers how many pictures were cleared. The player's other work is never touched.
int removeSoldWork(const engine::Value& galleryEntries);
