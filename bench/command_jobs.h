// The jobs the bench times run by run: the plugin's command and the floors
// beside it, each run into a clean folder and checked after the time taken.
#pragma once

#include <functional>
#include <vector>

struct Job {
    const char *name;
    std::function<bool()> run;        // one run; false when a system call failed
    bool writesFiles;                 // the module's files are checked after each run
    std::function<bool()> wentRight;  // after each run, when set: what the host saw was right
    std::vector<double> samples;      // one a round, in the rounds' order
    int failures = 0;
};

// Every job once per round, in a fresh order each round (round_order.h);
// the first rounds warm up and are not kept. The files are checked
// and removed after each run, outside the time taken.
void RunRounds(std::vector<Job> &jobs, int runs);

// The rounds run before those kept: every job runs this many times more.
extern const int WarmUpRounds;
