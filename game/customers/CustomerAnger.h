#pragma once
// How many times customers have been angered in this process, all told. Only counted, never read by the
// game: the headless runner reports each day's share of it.

namespace brass {

long CustomersAngeredSoFar();

}  // namespace brass
