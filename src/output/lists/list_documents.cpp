#include "output/lists/list_documents.h"

#include "text/file_identity.h"
#include "text/format.h"
#include "text/input_file.h"
#include "text/text_reader.h"

namespace velkor {

void CopyTextFile(const std::string& path, TextWriter& mainList, TextWriter* newList) {
  FileHandle file = OpenInputFile(path);
  if (!file) return;
  // A list read while it is being appended to never ends; such a text is
  // passed over like one that cannot be opened.
  const FileIdentity text = IdentifyOpenFile(fileno(file.get()));
  if (IsSameFile(text, IdentifyOpenFile(mainList.file.output.fd)) ||
      (newList != nullptr && IsSameFile(text, IdentifyOpenFile(newList->file.output.fd)))) {
    return;
  }
  TextReader reader = MakeTextReader(file.get());
  std::string piece;
  while (ReadTextPiece(reader, piece)) {
    Write(mainList, piece);
    if (newList != nullptr) Write(*newList, piece);
    // An endless stream (/dev/zero) ends once no list takes it any more.
    if (WriteFailed(mainList.file) && (newList == nullptr || WriteFailed(newList->file))) return;
  }
}

void AreaTotalLine(std::string& out, std::uint64_t areaByteTotal, std::uint64_t recordCount) {
  out.append("\n\n( *** Gesamt : ");
  AppendDecimal(out, areaByteTotal);
  out.append(" Bytes in ");
  AppendDecimal(out, recordCount);
  out.append(" Dateien *** )\n");
}

}  // namespace velkor
