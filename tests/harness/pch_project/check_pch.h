#pragma once

#include <cerrno>
#include <vector>
