#pragma once
// The writable directory as start-up finds it after any ending, a kill included: the
// temporaries of writes that never finished are removed, the player record is loaded (or
// created), and the work files of a painting whose sale already reached the record go.
void loadPlayerFiles();
