#pragma once

#include <functional>

#include "app/console_transcript.h"
#include "app/run_console.h"
#include "output/rendering.h"
#include "text/content_digest.h"
#include "text/output_file.h"

namespace velkor {

// The lists and the catalogue a run writes, as PrepareOutputFile looked at
// them; nullptr for one it does not write.
struct RunOutputs {
  const OutputFile* mainList = nullptr;
  const OutputFile* newList = nullptr;
  const OutputFile* catalogue = nullptr;
};

// A walk over the board for `fingerprint` alone, that stops after an area
// when `stopAfterArea` says so and prints on `console`.
using LookingWalk = std::function<void(Rendering& fingerprint, const std::function<bool()>& stopAfterArea,
                                       const RunConsole& console)>;

// True when the night's record of the site's folder says that the outputs
// were made of `makings` and of the board as `walk` finds it now (walked
// into `transcript`, stopping at the first area that differs), and every
// output is still the file the program left there: then the run has
// nothing to write. Each list and the catalogue must be replaced through a
// file of their own (OutputWay::kReplace) for that.
bool NothingToWrite(int siteFolder, const DigestValue& makings, const RunOutputs& outputs,
                    const LookingWalk& walk, ConsoleTranscript& transcript);

}  // namespace velkor
