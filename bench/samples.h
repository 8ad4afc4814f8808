// Timings of one kind of run, and the figures the bench prints of them.
#pragma once

#include <vector>

struct Summary {
    double median;
    double p90;
    double minimum;
};

// The median, 90th percentile and minimum of the samples, a negative one
// (a failed run) left out; all 0 when none is left.
Summary Summarize(std::vector<double> samples);
