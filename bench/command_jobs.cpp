/*
 * Runs each job once a round, timing only job.run and dropping the warm-up rounds' results.
 */
#include "command_jobs.h"

#include "clock.h"
#include "module_files.h"
#include "round_order.h"

static void RunJobOnce(Job &job, bool keep)
{
    LONGLONG start = ReadClock();
    bool ok = job.run();
    LONGLONG end = ReadClock();
    if (job.writesFiles)
        ok = ModuleFilesMatch() && ok;
    if (job.wentRight)
        ok = job.wentRight() && ok;
    RemoveModuleFiles();
    if (!keep)
        return;
    // Kept even when the run went wrong, so that equal indexes in two jobs' samples stay the same
    // round.
    job.samples.push_back(ElapsedMicroseconds(start, end));
    if (!ok)
        ++job.failures;
}

const int WarmUpRounds = 50;

void RunRounds(std::vector<Job> &jobs, int runs)
{
    RoundOrder order = StartRoundOrder();
    for (int round = 0; round < WarmUpRounds + runs; ++round) {
        for (int k : NextRoundOrder(&order, static_cast<int>(jobs.size())))
            RunJobOnce(jobs[k], round >= WarmUpRounds);
    }
}
