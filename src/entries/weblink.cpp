#include "entries/weblink.h"

#include <algorithm>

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

std::string PercentEncodeSegment(std::string_view cp437Segment) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string utf8;
  AppendCp437AsUtf8(utf8, cp437Segment, ControlBytes::kAsControls);
  std::string encoded;
  encoded.reserve(utf8.size());
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsUnreserved(byte)) {
      encoded.push_back(c);
    } else {
      encoded.push_back('%');
      encoded.push_back(kHex[byte >> 4]);
      encoded.push_back(kHex[byte & 0x0F]);
    }
  }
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
                                       std::string_view name) {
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
    if (leadingSeparator) url.push_back('/');
    // The rest must neither lengthen the address's host nor begin another one.
    if (url.starts_with("//") || (url.back() != '/' && line.hostRunsToEnd)) continue;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= rest.size(); ++i) {
      if (i < rest.size() && !IsSeparator(rest[i])) continue;
      url += PercentEncodeSegment(rest.substr(start, i - start));
      if (i < rest.size()) url.push_back('/');
      start = i + 1;
    }
    return url;
  }
  return std::nullopt;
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
