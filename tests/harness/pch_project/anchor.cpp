// Defines one global integer, so this source has something to compile.
int wf_check_anchor = 0;
