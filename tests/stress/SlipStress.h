#pragma once
// The reliability run of the voucher lines: several workstation processes
// save, edit and delete lines against the same customers and products on a
// private MariaDB server, while the server and the workstations are killed
// at random moments; afterwards every balance and stock figure must equal a
// recomputation from the stored lines.
//
//   slip_stress --saves 300 --workers 8 --server-kills 2 --worker-kills 4
//
// Where it runs:
//   (nothing)            a private server of its own, killed and restarted
//   --replica [DIR]      a primary with a replica (scripts/replica; a throwaway
//                        one without DIR): the primary's and the replica's
//                        server are killed at random; afterwards the replica
//                        must hold the primary's rows in every table
//   --galera [DIR]       a three-node Galera cluster (scripts/galera), every
//                        workstation on one node; the first kill is that
//                        node's and the workstations move to the next one
//   --host H --port P | --socket S  [--user U] [--database D]
//                        a given server (no server kills); the password is
//                        read from KORVEX_STRESS_PASSWORD
// The firm is made in database D (stressdb), which must hold no tables.
// --time-limit SECONDS (1800): the run, its waits on the set's script
// included, fails with a line saying where it was when the time is up.
//
// The program starts itself again as each workstation ("--worker N ...").
// Exit code 0 when every check held, 1 when one failed, 77 when a program
// it needs is not installed (1 under CI).
namespace SlipStress {
struct Options {
    int saves = 300;        // successful saves, edits and deletes in all
    int workers = 8;
    int serverKills = 2;
    int workerKills = 4;
};
int Main(int argc, char** argv, const Options& defaults);
}
