#pragma once
// Sorts a list that arrives as a few runs already in order (the parts of a
// UNION ALL, each read in index order): the runs are merged, in time that
// grows with the list times the runs; many runs are sorted outright. Equal
// items keep their order within a run, and runs keep theirs.
#include <algorithm>
#include <vector>

template <class T, class Less>
void SortRuns(std::vector<T>& v, Less less, size_t maxRuns = 16)
{
    std::vector<size_t> starts{0};
    for (size_t i = 1; i < v.size(); ++i)
        if (less(v[i], v[i - 1])) {
            if (starts.size() == maxRuns) {
                std::stable_sort(v.begin(), v.end(), less);
                return;
            }
            starts.push_back(i);
        }
    for (size_t k = 1; k < starts.size(); ++k)
        std::inplace_merge(v.begin(), v.begin() + std::ptrdiff_t(starts[k]),
                           k + 1 < starts.size() ? v.begin() + std::ptrdiff_t(starts[k + 1]) : v.end(), less);
}
