#pragma once
// The program from its start to its end: what main() runs (apart from it so
// that a benchmark can start the same program with hooks of its own).
namespace ProgramMain {
int Run(int argc, char** argv);
}
