#pragma once
// The experimental page: readings in, the record with its value, standard uncertainty and
// normal/Student choice out.

#include "projectedits/pageentries.h"
#include "projectedits/pageresult.h"

// Checks the pooled entries and the readings of MemoValues, evaluates the readings by the
// chosen reading mode and returns the record (stddev := u of the mean) or the message. A
// reading that does not convert, an empty reading cell or a single reading refuses the
// page, so an input is never left initialised without samples.
TPageResult CheckExperimentalPage(const TPageEntries& entries, const TParameter& current);
