#pragma once

// SIGTERM, SIGINT and SIGHUP ask the run to stop at the end of its frame instead of ending the
// process, so that it keeps a win on screen, writes its report and its last log line.
void CatchStopSignals();

// The signal that asked the run to stop, or 0.
int StopSignal();
