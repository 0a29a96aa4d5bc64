#pragma once

#include <ostream>

namespace velkor {

// The console of a run, one stream or two: the lines that report a problem,
// and the lines that only show how the run goes (the banner, "Bearbeite
// ...", the last line), which a quiet run leaves out. Both are the same
// stream for an ordinary run.
struct RunConsole {
  // NOLINTNEXTLINE: one stream stands for both wherever a console is passed.
  RunConsole(std::ostream& both) : problems(both), progress(both) {}
  RunConsole(std::ostream& problemLines, std::ostream& progressLines)
      : problems(problemLines), progress(progressLines) {}

  std::ostream& problems;
  std::ostream& progress;
};

}  // namespace velkor
