// A save while a read-only session loops reads inside a transaction (see
// read_only_holder.cpp).
#pragma once

namespace zozbench {

// Runs the case on a server of its own and prints its figures; false when a
// save or write was not stored.
bool readOnlyHolderCase();

}  // namespace zozbench
