/*
 * Turns a transaction's outcome into a fixed lower-case word for display; a value outside the four
 * enumerators yields "unknown".
 */
#include "platform/services/App_Store.h"

namespace wh {

const char* State_Name(Store_Transaction::State state) {
  switch (state) {
    case Store_Transaction::State::Purchased: return "purchased";
    case Store_Transaction::State::Failed: return "failed";
    case Store_Transaction::State::Deferred: return "deferred";
    case Store_Transaction::State::Restored: return "restored";
  }
  return "unknown";
}

}  // namespace wh
