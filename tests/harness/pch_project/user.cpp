// EDOM and std::vector come from the compiled header.
int wf_check_user() { return EDOM + int(std::vector<int>{1, 2}.size()); }
