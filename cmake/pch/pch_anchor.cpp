int wf_pch_anchor = 0;
