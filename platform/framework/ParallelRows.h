// The one helper that splits a row loop over the cores. body(begin, end)
// handles rows begin..end-1; calls from inside a body run on the calling
// thread, so kernels can nest. The first exception a body throws is rethrown
// to the caller after every chunk has ended.
#pragma once

#include <functional>

void ParallelRows(int rows, const std::function<void(int begin, int end)>& body,
                  int minRowsPerChunk = 8);

// Number of threads ParallelRows uses (the cores; 1 turns it off, for tests).
int ParallelThreadCount();
void SetParallelThreadCount(int n);
// Whether the calling thread runs a body, where a nested call gets no other threads.
bool InsideParallelRows();
