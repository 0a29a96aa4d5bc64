/*
 * Readies the process before anything else, then passes the arguments and two environment
 * variables to the run, whose result becomes the exit status.
 */
#include <cstdlib>

#include "app/console.h"
#include "app/process_setup.h"

int main(int argc, char* argv[]) {
  velkor::PrepareProcess();
  velkor::RunEnvironment environment{std::getenv("SOURCE_DATE_EPOCH"), std::getenv("TMPDIR")};
  return velkor::RunOnStandardOutput(argc, argv, environment);
}
