// The ratios' rows, the same in every bench, each within 80 columns: a
// ratio's name, the median of the rounds' own ratios, the lowest and highest
// of its blocks' medians, the ratio of the two medians, and for a ratio
// with a goal the goal and the verdict: "within", "OVER", or "borderline"
// (the median within the goal, a block's not). tools/run-bench gathers
// the verdicts from these rows into its last line.
#pragma once

#include "paired_ratio.h"

enum { RatioNameWidth = 24 };

// The lines above the rows: what each column is, of how many rounds (or
// load cycles: the unit's name as the line says it, "rounds'").
void PrintRatioHeader(int count, const char *unit);

// One ratio's row; goal 0: none.
void PrintRatioRow(const char *name, const PairedRatio &ratio, double ofMedians, double goal);
