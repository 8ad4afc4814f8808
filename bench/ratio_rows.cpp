/*
 * Prints the ratio table to standard output, the header first and then one row a call; both pad
 * the name to RatioNameWidth so that the figures stand under their titles.
 */
#include "ratio_rows.h"

#include <math.h>
#include <stdio.h>

// As printed, to three places: a verdict never contradicts its figure.
static double Printed(double ratio)
{
    return floor(ratio * 1000 + 0.5) / 1000;
}

void PrintRatioHeader(int count, const char *unit)
{
    printf("  ratios of the %d %s own: their median, the lowest and highest of\n"
           "  their %d blocks' medians, the ratio of the two medians; borderline:\n"
           "  within the goal, not in every block\n",
           count, unit, RatioBlocks);
    printf("  %-*s  median  blocks       medians  goal\n", RatioNameWidth, "ratio");
}

void PrintRatioRow(const char *name, const PairedRatio &ratio, double ofMedians, double goal)
{
    printf("  %-*s  %6.3f  %5.3f-%5.3f  %7.3f", RatioNameWidth, name, ratio.median,
           ratio.lowBlock, ratio.highBlock, ofMedians);
    if (goal > 0) {
        // Both tests use the rounded figures: with a goal of 1.05 a median of 1.0504 prints as
        // 1.050 and is not OVER, while 1.0506 prints as 1.051 and is.
        const char *verdict = Printed(ratio.median) > goal      ? "OVER"
                              : Printed(ratio.highBlock) > goal ? "borderline"
                                                                : "within";
        printf("  <=%.2f %s", goal, verdict);
    }
    printf("\n");
}
