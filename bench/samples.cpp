/*
 * Reduces timings to three figures: failed runs are dropped, the rest sorted, and the quantiles
 * picked by position.
 */
#include "samples.h"

#include <algorithm>

// The value at fraction q (0 to 1) of the sorted samples, nearest rank.
static double Quantile(const std::vector<double> &sorted, double q)
{
    // The list must not be empty, as size() - 1 would wrap; ten samples at 0.5 give 4.5 + 0.5,
    // index 5.
    size_t index = static_cast<size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[index];
}

Summary Summarize(std::vector<double> samples)
{
    Summary summary = {0, 0, 0};
    samples.erase(std::remove_if(samples.begin(), samples.end(), [](double s) { return s < 0; }),
                  samples.end());
    if (samples.empty())
        return summary;
    std::sort(samples.begin(), samples.end());
    summary.median = Quantile(samples, 0.5);
    summary.p90 = Quantile(samples, 0.9);
    summary.minimum = samples.front();
    return summary;
}
