#include "entries/weblink.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "entries/weblink_address.h"
#include "text/cp437.h"

namespace velkor {

namespace {

char Folded(char c) {
  if (c == '\\') return '/';
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// True when every part between separators names something: none is empty,
// "." or "..", so that a browser resolves the path to where it says. One
// pass over the bytes: this runs for every file.
bool HasOnlyNamedSegments(std::string_view path) {
  std::size_t start = 0;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && !IsSeparator(path[i])) continue;
    const std::size_t length = i - start;
    if (length == 0) return false;
    if (length <= 2 && path[start] == '.' && (length == 1 || path[start + 1] == '.')) return false;
    start = i + 1;
  }
  return true;
}

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '-' || c == '.' || c == '_' || c == '~';
}

}  // namespace

bool BeginsWithWeblinkPrefix(std::string_view path, std::string_view prefix) {
  if (prefix.size() > path.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (Folded(path[i]) != Folded(prefix[i])) return false;
  }
  return true;
}

namespace {

// Every code page 437 byte as it stands in a path segment: itself when
// unreserved, else its UTF-8 bytes percent-encoded (three at most).
struct EncodedByte {
  char text[9];
  unsigned char length;
};

std::array<EncodedByte, 256> MakeEncodedBytes() {
  std::array<EncodedByte, 256> table{};
  for (std::size_t byte = 0; byte < table.size(); ++byte) {
    const std::string encoded = PercentEncodeSegment(std::string(1, static_cast<char>(byte)));
    std::memcpy(table[byte].text, encoded.data(), encoded.size());
    table[byte].length = static_cast<unsigned char>(encoded.size());
  }
  return table;
}

}  // namespace

void AppendPercentEncoded(std::string& out, std::string_view cp437Segment) {
  static const std::array<EncodedByte, 256> table = MakeEncodedBytes();
  // Runs of unreserved bytes, most of a name, go out whole.
  const char* p = cp437Segment.data();
  const char* const end = p + cp437Segment.size();
  while (p < end) {
    const char* run = p;
    while (run < end && table[static_cast<unsigned char>(*run)].length == 1) ++run;
    out.append(p, static_cast<std::size_t>(run - p));
    if (run == end) break;
    const EncodedByte& encoded = table[static_cast<unsigned char>(*run)];
    out.append(encoded.text, encoded.length);
    p = run + 1;
  }
}

void AppendBytesPercentEncoded(std::string& out, std::string_view segment) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const char* p = segment.data();
  const char* const end = p + segment.size();
  while (p < end) {
    const char* run = p;
    while (run < end && IsUnreserved(static_cast<unsigned char>(*run))) ++run;
    out.append(p, static_cast<std::size_t>(run - p));
    if (run == end) break;
    const auto byte = static_cast<unsigned char>(*run);
    const char encoded[3] = {'%', kHex[byte >> 4], kHex[byte & 0x0F]};
    out.append(encoded, 3);
    p = run + 1;
  }
}

void AppendSegment(std::string& out, std::string_view segment, PathBytes bytes) {
  if (bytes == PathBytes::kOnDisk) {
    AppendBytesPercentEncoded(out, segment);
  } else {
    AppendPercentEncoded(out, segment);
  }
}

std::string PercentEncodeSegment(std::string_view cp437Segment) {
  std::string utf8;
  AppendCp437AsUtf8(utf8, cp437Segment, ControlBytes::kAsControls);
  std::string encoded;
  encoded.reserve(utf8.size());
  AppendBytesPercentEncoded(encoded, utf8);
  return encoded;
}

bool IsLinkableName(std::string_view name) {
  // A drive, a root or a climb out of the folder would lead past the prefix.
  return HasOnlyNamedSegments(name) && name.find(':') == std::string_view::npos;
}

DownloadLinks MakeDownloadLinks(const std::vector<Weblink>& weblinks) {
  DownloadLinks links;
  for (const Weblink& weblink : weblinks) {
    if (FindWeblinkAddressFault(weblink.urlPrefix) == WeblinkAddressFault::kNone) {
      links.usable.push_back({weblink, HostRunsToEnd(weblink.urlPrefix)});
    }
  }
  return links;
}

std::optional<std::string> DownloadUrl(const DownloadLinks& links, std::string_view downloadPath,
                                       std::string_view name, PathBytes bytes) {
  if (links.usable.empty() || !IsLinkableName(name)) return std::nullopt;
  const std::string path = std::string(downloadPath) + std::string(name);
  for (const DownloadLinks::Line& line : links.usable) {
    const Weblink& weblink = line.weblink;
    if (!BeginsWithWeblinkPrefix(path, weblink.pathPrefix)) continue;
    std::string_view rest = std::string_view(path).substr(weblink.pathPrefix.size());
    // A prefix without its closing separator leaves one at the rest's start.
    const bool prefixClosed = !weblink.pathPrefix.empty() && IsSeparator(weblink.pathPrefix.back());
    const bool leadingSeparator = !prefixClosed && !rest.empty() && IsSeparator(rest.front());
    if (leadingSeparator) rest.remove_prefix(1);
    if (!HasOnlyNamedSegments(rest)) continue;
    std::string url;
    AppendCp437AsUtf8(url, weblink.urlPrefix, ControlBytes::kAsControls);
    // "D:\FILES" with "https://box.example/dateien/" is meant as the folder.
    if (leadingSeparator && url.back() != '/') url.push_back('/');
    // The rest must neither lengthen the address's host nor begin another one.
    if (url.starts_with("//") || (url.back() != '/' && line.hostRunsToEnd)) continue;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= rest.size(); ++i) {
      if (i < rest.size() && !IsSeparator(rest[i])) continue;
      AppendSegment(url, rest.substr(start, i - start), bytes);
      if (i < rest.size()) url.push_back('/');
      start = i + 1;
    }
    return url;
  }
  return std::nullopt;
}

AreaDownloadLinks MakeAreaDownloadLinks(const DownloadLinks& links, std::string_view downloadPath,
                                        PathBytes bytes) {
  AreaDownloadLinks area;
  area.links = &links;
  area.downloadPath = downloadPath;
  area.bytes = bytes;
  // The lines in DownloadUrl's order: the first that links every file of
  // the area decides; one that matches only some names leaves it to each
  // file.
  for (const DownloadLinks::Line& line : links.usable) {
    const Weblink& weblink = line.weblink;
    const std::string_view prefix = weblink.pathPrefix;
    if (prefix.size() > downloadPath.size()) {
      if (BeginsWithWeblinkPrefix(downloadPath, prefix.substr(0, downloadPath.size()))) {
        area.kind = AreaDownloadLinks::Kind::kPerFile;
        return area;
      }
      continue;
    }
    if (!BeginsWithWeblinkPrefix(downloadPath, prefix)) continue;
    std::string_view rest = downloadPath.substr(prefix.size());
    // A linkable name never begins with a separator, so only the download
    // path's rest can bring one.
    const bool prefixClosed = !prefix.empty() && IsSeparator(prefix.back());
    const bool leadingSeparator = !prefixClosed && !rest.empty() && IsSeparator(rest.front());
    if (leadingSeparator) rest.remove_prefix(1);
    // The folders of the rest are whole here; its last part joins the name.
    std::size_t folders = rest.size();
    while (folders > 0 && !IsSeparator(rest[folders - 1])) --folders;
    if (folders > 0 && !HasOnlyNamedSegments(rest.substr(0, folders - 1))) continue;
    std::string url;
    AppendCp437AsUtf8(url, weblink.urlPrefix, ControlBytes::kAsControls);
    // "D:\FILES" with "https://box.example/dateien/" is meant as the folder.
    if (leadingSeparator && url.back() != '/') url.push_back('/');
    if (url.starts_with("//") || (url.back() != '/' && line.hostRunsToEnd)) continue;
    std::size_t start = 0;
    for (std::size_t i = 0; i < folders; ++i) {
      if (!IsSeparator(rest[i])) continue;
      AppendSegment(url, rest.substr(start, i - start), bytes);
      url.push_back('/');
      start = i + 1;
    }
    AppendSegment(url, rest.substr(folders), bytes);
    area.kind = AreaDownloadLinks::Kind::kSame;
    area.urlStart = std::move(url);
    return area;
  }
  return area;
}

bool AppendDownloadUrl(std::string& out, const AreaDownloadLinks& area, std::string_view name) {
  switch (area.kind) {
    case AreaDownloadLinks::Kind::kNone:
      return false;
    case AreaDownloadLinks::Kind::kSame: {
      if (!IsLinkableName(name)) return false;
      out.append(area.urlStart);
      std::size_t start = 0;
      for (std::size_t i = 0; i < name.size(); ++i) {
        if (!IsSeparator(name[i])) continue;
        AppendSegment(out, name.substr(start, i - start), area.bytes);
        out.push_back('/');
        start = i + 1;
      }
      AppendSegment(out, name.substr(start), area.bytes);
      return true;
    }
    case AreaDownloadLinks::Kind::kPerFile:
      break;
  }
  const std::optional<std::string> url = DownloadUrl(*area.links, area.downloadPath, name, area.bytes);
  if (!url) return false;
  out.append(*url);
  return true;
}

bool MayLinkBelow(const DownloadLinks& links, std::string_view downloadPath) {
  for (const DownloadLinks::Line& line : links.usable) {
    const std::string_view prefix = line.weblink.pathPrefix;
    const std::size_t common = std::min(prefix.size(), downloadPath.size());
    const std::string_view head = downloadPath.substr(0, common);
    if (BeginsWithWeblinkPrefix(head, prefix.substr(0, common))) return true;
  }
  return false;
}

std::optional<std::string> FileUrl(std::string_view downloadPath, std::string_view name,
                                   const std::vector<Weblink>& weblinks) {
  return DownloadUrl(MakeDownloadLinks(weblinks), downloadPath, name);
}

}  // namespace velkor
