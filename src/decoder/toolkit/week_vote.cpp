/*
 * Counts votes by week; a tie leaves the earlier leader standing.
 */
#include "decoder/toolkit/week_vote.h"

namespace decoder {

void WeekVote::add(int week) {
    const int votes = ++votes_[week];
    if (!agreed_ || votes > votes_[*agreed_]) agreed_ = week;
}

}  // namespace decoder
