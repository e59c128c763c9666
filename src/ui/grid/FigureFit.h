#pragma once
// The columns of a small grid of figures that never scrolls sideways (the
// totals over a voucher's lines) laid out inside its view, whatever the
// figures: each column as wide as its widest text asks and the room left
// shared out; where the texts need more than the view has, the column of
// labels keeps only what its labels need and the figures too long for
// their column's share take a smaller font. The grid never asks its window
// for more room, so a long figure never widens the window past the screen.
//
//   FigureFit::Follow(spSum, 1);   // column 1 holds the row labels
//   ... fill the figures ...
//   FigureFit::Fit(spSum, 1);
class fpSpread;

namespace FigureFit {
// The smallest share of the grid's own font a figure is drawn in.
inline constexpr double kLeastScale = 0.7;
// Lays out the shown columns once, for the texts the grid holds now.
void Fit(fpSpread* sp, int labelCol);
// Lays them out again whenever the grid's view changes width.
void Follow(fpSpread* sp, int labelCol);
}
