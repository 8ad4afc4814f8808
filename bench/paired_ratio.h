// A ratio of two jobs timed in the same rounds. Each round's two times are
// divided, so that what the machine did in that round falls on both; the
// figure is the median of those ratios. The rounds are also cut into blocks
// in the order they ran, and the spread of the blocks' medians is the run's
// own measure of how far the figure can be trusted.
#pragma once

#include <vector>

enum { RatioBlocks = 8 };

struct PairedRatio {
    double median;     // of every round's ratio
    double lowBlock;   // the lowest and highest of the blocks' medians
    double highBlock;
    int pairs;         // rounds in which both times were taken
};

// a[i] / b[i] for each round i; a negative time is a round that failed and
// is left out.
PairedRatio PairRatios(const std::vector<double> &a, const std::vector<double> &b);
