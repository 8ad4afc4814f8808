/*
 * Shuffles job indices with a generator whose state lives in the caller's RoundOrder, so each call
 * carries the sequence on.
 */
#include "round_order.h"

RoundOrder StartRoundOrder()
{
    return RoundOrder{0x9E3779B9u};
}

// xorshift32: enough for an order, and the same on every build.
static unsigned NextNumber(RoundOrder *order)
{
    // The state must not be zero: the shifts would keep it zero for good.
    unsigned x = order->state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    order->state = x;
    return x;
}

std::vector<int> NextRoundOrder(RoundOrder *order, int count)
{
    std::vector<int> indices(count);
    for (int i = 0; i < count; ++i)
        indices[i] = i;
    for (int i = count - 1; i > 0; --i) {
        // j may equal i, which leaves that index in place.
        int j = static_cast<int>(NextNumber(order) % static_cast<unsigned>(i + 1));
        int kept = indices[i];
        indices[i] = indices[j];
        indices[j] = kept;
    }
    return indices;
}
