#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velkor {

// A file among the newest of the board, with its own copy of what its row
// and its feed entry show.
struct NewestFile {
  std::uint16_t packedDate = 0;  // names a calendar day
  std::uint64_t boardOrder = 0;  // its place in the walk
  std::string name;              // code page 437, as the board has it
  std::uint32_t size = 0;
  char marker = ' ';
  std::string description;       // code page 437
  std::string areaName;          // code page 437
  std::string areaPage;          // the page of its area that lists it
  std::string rowId;             // its row's id there; empty for none
  std::optional<std::string> url;  // its download address, when it has one
};

// The newest files of the board as the walk goes: newest first by their
// packed date, files of one day in board order. Holds at most `capacity`
// files in a heap whose top is the one to go first, so the walk never sorts
// the board.
struct NewestFiles {
  static constexpr std::size_t kCapacity = 50;
  std::size_t capacity = kCapacity;
  std::vector<NewestFile> heap;
};

// True when a file of this date, coming now in the walk, is among the newest
// so far; only then is it made and taken.
bool IsAmongNewest(const NewestFiles& newest, std::uint16_t packedDate, std::uint64_t boardOrder);

// Takes the file, letting the oldest go when there are more than capacity.
void TakeNewest(NewestFiles& newest, NewestFile file);

// The files, newest first; the heap is empty afterwards.
std::vector<NewestFile> NewestFirst(NewestFiles& newest);

}  // namespace velkor
