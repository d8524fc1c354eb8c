/*
 * Hands the exception to BackgroundOp::reason() and returns the text it gives.
 */
#include "support/exam_prepare/failure_text.h"

#include "util/helpers/background_op.h"

namespace wf {

QString failureText(const std::exception& e) { return BackgroundOp::reason(e); }

}  // namespace wf
