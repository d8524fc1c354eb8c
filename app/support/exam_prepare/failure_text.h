// The message of a failed future's exception, for telling the candidate what went wrong.
#pragma once

#include <QString>

#include <exception>

namespace wf {

QString failureText(const std::exception& e);

}  // namespace wf
