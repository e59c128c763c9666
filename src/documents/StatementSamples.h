#pragma once
// The statement layouts for scripts/print-sample: each prints a statement of
// sample lines of the fixture firm (stored, numbered and printed as the
// statement window does it).
namespace StatementSamples {
void Register();
}
