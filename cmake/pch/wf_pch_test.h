// The test programs' compiled header: the same headers as the libraries', compiled as position-
// independent executable code. Qt Test stays out, and its target is not linked: Qt Test defines
// per-target macros (QT_TESTCASE_BUILDDIR) that would make one compiled header unusable for the rest.
#pragma once

#include "wf_pch.h"
