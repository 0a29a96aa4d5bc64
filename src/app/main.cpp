#include <cstdlib>

#include "app/console.h"

int main(int argc, char* argv[]) {
  velkor::RunEnvironment environment{std::getenv("SOURCE_DATE_EPOCH")};
  return velkor::RunOnStandardOutput(argc, argv, environment);
}
