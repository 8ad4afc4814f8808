// The order of the jobs within each round. A fixed rotation puts each job
// mostly right after the same other one, and the job that follows another
// finds the file system, the Wine server and the caches as that one left
// them: a bias of its own, not the job's. A fresh shuffle each round gives
// every job every place and every predecessor alike. The shuffle is seeded,
// so that two runs of the bench take the same orders.
#pragma once

#include <vector>

struct RoundOrder {
    unsigned state;
};

RoundOrder StartRoundOrder();

// The indices 0 .. count-1 in this round's order.
std::vector<int> NextRoundOrder(RoundOrder *order, int count);
