// Timings of one kind of run, and the figures the bench prints of them.
#pragma once

#include <vector>

struct Summary {
    double median;
    double p90;
    double minimum;
};

// The median, 90th percentile and minimum of the samples (all 0 when empty).
Summary Summarize(std::vector<double> samples);
