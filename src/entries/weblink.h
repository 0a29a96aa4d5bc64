#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bbsdata/settings.h"

namespace velkor {

// The Weblink lines that may give links, in their order: those whose
// address has no fault (FindWeblinkAddressFault). Made once a run, so that
// no file's link checks an address again.
struct DownloadLinks {
  struct Line {
    Weblink weblink;
    bool hostRunsToEnd = false;  // see HostRunsToEnd
  };
  std::vector<Line> usable;
};

DownloadLinks MakeDownloadLinks(const std::vector<Weblink>& weblinks);

// What the bytes of a download path and a file name below a Weblink are.
enum class PathBytes {
  kBoard,   // the board's code page 437 text: each segment as UTF-8
  kOnDisk,  // the names as a folder on disk holds them: each byte as it is
};

// The download address of a file whose path on the board (its area's
// download path followed by its name, as the area file holds it) lies below
// a Weblink's path prefix: the first such line, compared without regard to
// case and with '\' and '/' alike, gives the URL prefix, followed by the
// rest of the path with '/' between its segments, each segment as UTF-8
// (PathBytes::kBoard) or as its own bytes (kOnDisk), percent-encoded. Not
// yet escaped for any markup.
// A link never leaves its URL prefix: a name that IsLinkableName refuses
// gets none; a line is passed over when a part of the rest is empty, "." or
// "..", or when the rest would lengthen the prefix's host or make the link
// begin with "//". Nothing when no line gives a link.
std::optional<std::string> DownloadUrl(const DownloadLinks& links, std::string_view downloadPath,
                                       std::string_view name,
                                       PathBytes bytes = PathBytes::kBoard);

// What the download addresses of an area's files share, found once when
// the area begins: when the first line that gives links matches the
// download path itself, every file's address is the same start followed by
// its name, percent-encoded, and only the name is encoded per file.
struct AreaDownloadLinks {
  enum class Kind {
    kNone,     // no file of the area gets a link
    kSame,     // every linkable name gets urlStart followed by itself
    kPerFile,  // a line's prefix reaches into the names: DownloadUrl per file
  };
  Kind kind = Kind::kNone;
  std::string urlStart;  // percent-encoded, not yet escaped for markup
  const DownloadLinks* links = nullptr;
  std::string downloadPath;
  PathBytes bytes = PathBytes::kBoard;
};

// `bytes` says what the download path and the names handed to
// AppendDownloadUrl are.
AreaDownloadLinks MakeAreaDownloadLinks(const DownloadLinks& links, std::string_view downloadPath,
                                        PathBytes bytes = PathBytes::kBoard);

// DownloadUrl of a file of the area, appended to `out`; false and nothing
// appended when the file gets no link.
bool AppendDownloadUrl(std::string& out, const AreaDownloadLinks& area, std::string_view name);

// True when some line may give a link to a file below `downloadPath`: its
// path prefix and the download path agree as far as the shorter one goes
// (without regard to case, '\' and '/' alike).
bool MayLinkBelow(const DownloadLinks& links, std::string_view downloadPath);

// The same from the lines as configured: MakeDownloadLinks, then DownloadUrl.
std::optional<std::string> FileUrl(std::string_view downloadPath, std::string_view name,
                                   const std::vector<Weblink>& weblinks);

// True when `path` begins with `prefix`, compared as DownloadUrl compares
// them: ASCII letters without regard to case, '\' and '/' alike.
bool BeginsWithWeblinkPrefix(std::string_view path, std::string_view prefix);

// False for a file name with a ':', a leading '\' or '/', or a part
// between separators that is empty, "." or "..".
bool IsLinkableName(std::string_view name);

// A path segment as UTF-8 with every byte but the unreserved characters of
// RFC 3986 (letters, digits, '-', '.', '_', '~') percent-encoded.
std::string PercentEncodeSegment(std::string_view cp437Segment);

// The same appended to `out`.
void AppendPercentEncoded(std::string& out, std::string_view cp437Segment);

// A path segment as its own bytes, every byte but the unreserved characters
// percent-encoded, appended to `out`.
void AppendBytesPercentEncoded(std::string& out, std::string_view segment);

// AppendPercentEncoded or AppendBytesPercentEncoded, as `bytes` says.
void AppendSegment(std::string& out, std::string_view segment, PathBytes bytes);

}  // namespace velkor
