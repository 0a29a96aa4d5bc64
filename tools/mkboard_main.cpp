/*
 * Connects RunMakeBoard to the process: its arguments, SOURCE_DATE_EPOCH, standard streams and
 * exit status.
 */
#include <cstdlib>
#include <iostream>

#include "board_builder/mkboard_run.h"

int main(int argc, char** argv) {
  return velkor::board::RunMakeBoard(argc, argv, std::getenv("SOURCE_DATE_EPOCH"), std::cout,
                                     std::cerr);
}
