// The last word of a run that a fault nobody handles is ending (a fault outside
// any plugin, a corrupted heap): before the process goes, it takes back what
// it did to other programs and to the session.
#pragma once

class RunEnd;

// From now on a fault no handler takes, on any thread, runs `end`'s last word
// and then ends the process at once with the fault's code. The steps run on a
// thread started here with a stack of its own (the faulting thread's may be
// spent), and no plugin's filter can take the place of this one.
void InstallLastWord(RunEnd* end);
