/*
 * Builds the shared object on the first call, thread-safely.
 */
#include "util/core/product_type.h"

namespace wf {

const ProductType& ProductType::instance() {
  static const ProductType product;
  return product;
}

}  // namespace wf
