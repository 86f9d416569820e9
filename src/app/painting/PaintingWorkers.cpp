#include "app/painting/PaintingWorkers.h"

engine::WorkerPool& paintingWorkers() {
    // Never destroyed: a write still running as the program ends must not outlive the pool's
    // own bookkeeping (the program waits for its writes before it ends; ArtworkSaves::waitAll).
    static engine::WorkerPool& pool = *new engine::WorkerPool(PAINTING_THREADS);
    return pool;
}

engine::WorkerPool& openingWorker() {
    static engine::WorkerPool& pool = *new engine::WorkerPool(1);
    return pool;
}
