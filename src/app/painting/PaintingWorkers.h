#pragma once
// The painting's background work: opening a picture (decode, labelling, replay) and writing
// artworks and covers. One pool of PAINTING_THREADS threads, made on first use; its jobs never
// wait for one another (writes of one file run one after another in one job, see
// ArtworkSaves), so no job can hold a thread that another needs.
#include "engine/base/WorkerPool.h"

inline constexpr unsigned PAINTING_THREADS = 2;

engine::WorkerPool& paintingWorkers();
