#pragma once
// Which canvas work a gallery painting was sold from. A sale writes its gallery entry and the
// price in one record write and removes the picture's work files ("<pic>_file.txt",
// "<pic>_new.png") after it; a process that ends in between leaves work files of a painting
// already sold. Before the record write the sale therefore leaves a marker "<pic>_sold.txt"
// naming its run id, and removes it last, once the work files are gone; start-up and every
// canvas open finish what a marker names when the record holds that sale. A painting made
// later, however like the sold one, has no marker and is never taken for it.
//
// Entries of the game's earlier versions name the picture and a digest of the log they sold,
// with no marker; their work is taken as sold only while the log is no newer than the gallery
// image the sale wrote after it.
#include <string>

#include "engine/base/Value.h"

// The fields a sale adds to its gallery entry: {"pic": picName}.
engine::Value soldWorkFields(const std::string& picName);

// The sale's record write (UserData::storeSale of `runId` and `score`) between the marker
// and, when it fails, the marker's removal. Answers the run id stored, or 0. Without the
// marker the sale is not made: a process ending after the record write would leave the work
// to be sold again.
long long recordSale(const std::string& picName, long long runId, const engine::Value& score);
// After the record write: the work files go, the marker last. False when a file stays (the
// next start or open of the picture tries again).
bool removeWorkOfSale(const std::string& picName);
// Finishes the sales that reached the record (`galleryEntries`, the record's `storage_pics`)
// but not the removal of their work, and drops markers of sales that did not; answers how
// many pictures were cleared. The player's other work is never touched.
int removeSoldWork(const engine::Value& galleryEntries);
