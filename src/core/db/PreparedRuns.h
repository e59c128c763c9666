#pragma once
// For tests of the reads a session keeps prepared (cMySQL::QueryPrepared):
// the next prepared read's run on this thread fails with the server's
// errorNumber, unsent, as the server fails it only where a table keeps
// changing while it prepares the read again (1615).
namespace PreparedRuns {
void FailNext(long errorNumber);
}
