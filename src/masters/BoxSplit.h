#pragma once
// A quantity as whole boxes and loose pieces, as lists and statements show
// it where box quantities are in use.
namespace BoxSplit {
// Both numbers rounded to whole numbers (halves to even), boxes the quotient
// cut toward zero, pieces the remainder with the sign of the quantity.
// Pieces per box of 0 give 0 boxes and the whole quantity as pieces.
void Split(double qty, double perBox, double& boxes, double& pieces);
}
