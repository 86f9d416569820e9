#pragma once
// The painting's background work, on pools made on first use: writing artworks and covers
// on PAINTING_THREADS threads, and opening a picture (decode, labelling, replay) on one of its
// own, so that a picture the player waits for never queues behind the writes of the ones
// before. No job waits for another (writes of one file run one after another in one job, see
// ArtworkSaves), so no job can hold a thread that another needs.
#include "engine/base/WorkerPool.h"

inline constexpr unsigned PAINTING_THREADS = 2;

engine::WorkerPool& paintingWorkers();
engine::WorkerPool& openingWorker();
