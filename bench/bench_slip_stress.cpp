// The long reliability run: 1,200 saves, edits and deletes by 8 workstation
// processes while the server is killed 6 times and workstations 12 times;
// prints what it checked.
//   bench_slip_stress [--saves N] [--workers N] [--server-kills N] [--worker-kills N] [--keep]
//                     [--replica [DIR] | --galera [DIR] | --host H --port P | --socket S]
//                     [--user U] [--database D]
// The same against a primary with a replica or a Galera cluster
// (bench/slip_stress_set replica|galera): see tests/stress/SlipStress.h.
#include "SlipStress.h"
#include "BenchArgs.h"

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_slip_stress [--saves N] [--workers N] [--server-kills N] [--worker-kills N] [--keep]\n                         [--replica [DIR] | --galera [DIR] | --host H --port P | --socket S]\n                         [--user U] [--database D]\n");
    return SlipStress::Main(argc, argv, SlipStress::Options{1200, 8, 6, 12});
}
