/*
 * Reads and writes an instruction through the shared range text helpers, binding both directions
 * to the same member and key.
 */
#include "models/instruction.h"

#include "models/session_range_text.h"

namespace wf {

Instruction Instruction::fromJson(const Json& json) {
  return detail::readRangeText<Instruction, &Instruction::instruction>(json, "Instruction", "instruction");
}

Json Instruction::toJson() const {
  return detail::writeRangeText<Instruction, &Instruction::instruction>(*this, "instruction");
}

}  // namespace wf
