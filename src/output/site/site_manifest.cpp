#include "output/site/site_manifest.h"

#include <unistd.h>

#include "output/site/page_names.h"
#include "text/file_writer.h"
#include "text/input_file.h"
#include "text/text_reader.h"

namespace velkor {

std::string SitePath(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

std::unordered_set<std::string> ReadManifest(const std::string& folder) {
  std::unordered_set<std::string> names;
  // Only a regular file: a FIFO put in its place would hold the run forever.
  FileHandle file = OpenRegularFile(SitePath(folder, kManifestName));
  if (!file) return names;
  TextReader reader = MakeTextReader(file.get());
  std::string piece;
  // A line longer than one piece is no page name; its later pieces are
  // passed over with it, so no tail of it can pass for one.
  bool lineStart = true;
  while (ReadTextPiece(reader, piece)) {
    const bool lineEnds = piece.back() == '\n' || piece.size() < kTextPieceLength;
    if (piece.back() == '\n') piece.pop_back();
    if (lineStart && lineEnds && IsPageName(piece)) names.insert(piece);
    lineStart = lineEnds;
  }
  return names;
}

void RemoveStalePages(const std::string& folder, const std::unordered_set<std::string>& previous,
                      const std::unordered_set<std::string>& written) {
  for (const std::string& name : previous) {
    if (written.count(name) != 0 || !IsPageName(name)) continue;
    // unlink never takes a folder, and a link goes without what it points to.
    unlink(SitePath(folder, name).c_str());
  }
}

bool WriteManifest(const std::string& folder, const std::vector<std::string>& written) {
  FileWriter manifest;
  if (!CreateFileWriter(manifest, SitePath(folder, kManifestName))) return false;
  for (const std::string& name : written) {
    WriteBytes(manifest, name);
    WriteBytes(manifest, "\n");
  }
  return CloseFileWriter(manifest);
}

}  // namespace velkor
