// The short reliability run of scripts/test (the long one is
// bench/bench_slip_stress).
#include "SlipStress.h"

int main(int argc, char** argv)
{
    return SlipStress::Main(argc, argv, SlipStress::Options{300, 8, 2, 4});
}
