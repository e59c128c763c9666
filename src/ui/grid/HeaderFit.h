#pragma once
class fpSpread;

namespace HeaderFit {
// Widens each column narrower than its header caption and the sort mark
// beside it, at the header font's real width; wider and hidden columns keep
// their width.
void FitHeaderCaptions(fpSpread* sp);
}
