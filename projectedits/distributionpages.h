#pragma once
// The rules of the distribution pages: a page's entries in, the record it defines or the
// exact messages out. Nothing here draws or changes the project; the apply flow
// (inputsampling.h) draws the samples of an accepted record and commits both together.

#include "projectedits/pageentries.h"
#include "projectedits/pageresult.h"

// Cleans the page's entries (commas to points, the von Mises mean defaulted to "0", the
// normal page's standard deviation from a certificate) and checks them in the page's order.
// `current` is the record of the selected quantity. Pages 0 and 20 to 25 accept nothing.
TPageResult CheckPage(int page, TPageEntries& entries, const TParameter& current,
                      const TCurveStatistics& curve);

// Whether page `page` defines an input's kind (pages 1 to 19).
bool HasPage(int page);

// The entries of the page of a record's code, filled from the record (other pages keep their
// texts); codes without a page fill nothing. The window must write EditNReliability before
// EditNdf (and EditRReliability before EditRDf), since a change of reliability rewrites the
// degrees of freedom. Returns whether the advanced options of the page are to be opened.
bool FillPageFromRecord(const TParameter& record, TPageEntries& entries);

// Whether page `page`, as its entries stand, holds something that the record of its quantity
// does not: entries typed or changed since the page was shown, not applied. Only what an apply
// would read counts (the number of readings sizes the readings window only); a page that
// defines no kind holds nothing.
bool PageDiffersFromRecord(int page, const TPageEntries& entries, const TParameter& record);

// Every "," of the page's cleaned entries becomes "." (the experimental and regression pages
// have none).
void CleanPageEntries(int page, TPageEntries& entries);

// The coefficient of the connected curve a regression-kind record follows (its Par_b); false,
// `choice` untouched, for a record of no known coefficient.
bool RegressionChoiceOf(const TParameter& record, TRegressionChoice& choice);

// A regression-kind record's value, standard deviation and Par_b for coefficient `choice` of
// the connected curve.
void SetRegressionFields(TParameter& record, TRegressionChoice choice, const TCurveStatistics& curve);
