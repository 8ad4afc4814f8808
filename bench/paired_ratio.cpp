/*
 * Turns two lists of times into per-round ratios, then takes one median over all of them and one
 * for each block of consecutive ratios.
 */
#include "paired_ratio.h"

#include <algorithm>

// Works on a copy, as nth_element reorders it and the blocks need the ratios in round order.
static double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    size_t middle = values.size() / 2;
    // Puts the middle value in place with nothing larger before it, so for an even count the lower
    // middle is the largest of the first half.
    std::nth_element(values.begin(), values.begin() + middle, values.end());
    double upper = values[middle];
    if (values.size() % 2)
        return upper;
    double lower = *std::max_element(values.begin(), values.begin() + middle);
    return (lower + upper) / 2;
}

PairedRatio PairRatios(const std::vector<double> &a, const std::vector<double> &b)
{
    std::vector<double> ratios;
    size_t rounds = std::min(a.size(), b.size());
    for (size_t i = 0; i < rounds; ++i)
        if (a[i] >= 0 && b[i] > 0)
            ratios.push_back(a[i] / b[i]);
    PairedRatio ratio = {Median(ratios), 0, 0, static_cast<int>(ratios.size())};
    if (ratios.empty())
        return ratio;
    size_t blocks = std::min<size_t>(RatioBlocks, ratios.size());
    for (size_t block = 0; block < blocks; ++block) {
        // Block edges are rounded down: 20 ratios in 8 blocks are cut at 0, 2, 5, 7 and so on, so
        // block sizes differ by at most one.
        std::vector<double> part(ratios.begin() + block * ratios.size() / blocks,
                                 ratios.begin() + (block + 1) * ratios.size() / blocks);
        double median = Median(part);
        ratio.lowBlock = block == 0 ? median : std::min(ratio.lowBlock, median);
        ratio.highBlock = block == 0 ? median : std::max(ratio.highBlock, median);
    }
    return ratio;
}
