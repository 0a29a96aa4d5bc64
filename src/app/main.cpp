#include <cstdlib>
#include <iostream>

#include "app/run.h"

int main(int argc, char* argv[]) {
  velkor::RunEnvironment environment{std::getenv("SOURCE_DATE_EPOCH")};
  return velkor::Run(argc, argv, std::cout, environment);
}
