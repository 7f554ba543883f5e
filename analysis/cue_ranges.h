#pragma once

// Work over a long list of subtitles shared out to worker threads in ranges of neighbouring
// subtitles, taken up in order while the calling thread joins each range's results in order:
// what the join sees is what one thread would have produced, range after range.

#include <functional>

namespace corvelo {

// The worker threads for `count` subtitles: 1 for a short list, else as many as the machine
// runs at once (at most 8). `asked` > 0 is taken as it is.
int cue_threads(int count, int asked = 0);

// Ranges of about `count` / (8 x `threads`) subtitles, at least `smallest`.
int cue_range_size(int count, int threads, int smallest = 64);

// Splits 0 .. count-1 into ranges of `range_size` (the last may be shorter). examine(index,
// first, end) works out range `index` (subtitles first .. end-1) on one of `threads` worker
// threads; it must not throw. join(index) runs on the calling thread once range `index` and
// every range before it have been examined, in order; when it returns false no later range is
// joined and the workers stop after the range they are in. Returns when every worker has
// ended.
void for_cue_ranges(int count, int range_size, int threads,
                    const std::function<void(int index, int first, int end)> &examine,
                    const std::function<bool(int index)> &join);

} // namespace corvelo
