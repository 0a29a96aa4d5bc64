#include "entries/weblink.h"

#include "entries/weblink_address.h"
#include "text/cp437.h"

namespace velkor {

namespace {

char Folded(char c) {
  if (c == '\\') return '/';
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool BeginsWith(std::string_view path, std::string_view prefix) {
  if (prefix.size() > path.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (Folded(path[i]) != Folded(prefix[i])) return false;
  }
  return true;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// True when every part between separators names something: none is empty,
// "." or "..", so that a browser resolves the path to where it says.
bool HasOnlyNamedSegments(std::string_view path) {
  for (;;) {
    const std::size_t end = path.find_first_of("\\/");
    const std::string_view segment = path.substr(0, end);
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (end == std::string_view::npos) return true;
    path.remove_prefix(end + 1);
  }
}

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '-' || c == '.' || c == '_' || c == '~';
}

}  // namespace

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
  return name.find(':') == std::string_view::npos && HasOnlyNamedSegments(name);
}

std::optional<std::string> FileUrl(std::string_view downloadPath, std::string_view name,
                                   const std::vector<Weblink>& weblinks) {
  if (!IsLinkableName(name)) return std::nullopt;
  const std::string path = std::string(downloadPath) + std::string(name);
  for (const Weblink& weblink : weblinks) {
    if (!BeginsWith(path, weblink.pathPrefix)) continue;
    if (FindWeblinkAddressFault(weblink.urlPrefix) != WeblinkAddressFault::kNone) continue;
    std::string url;
    AppendCp437AsUtf8(url, weblink.urlPrefix, ControlBytes::kAsControls);
    std::string_view rest = std::string_view(path).substr(weblink.pathPrefix.size());
    // A prefix without its closing separator leaves one at the rest's start.
    const bool prefixClosed = !weblink.pathPrefix.empty() && IsSeparator(weblink.pathPrefix.back());
    if (!prefixClosed && !rest.empty() && IsSeparator(rest.front())) {
      url.push_back('/');
      rest.remove_prefix(1);
    }
    if (!HasOnlyNamedSegments(rest)) continue;
    // The rest must neither lengthen the address's host nor begin another one.
    if (url.starts_with("//") || (url.back() != '/' && HostRunsToEnd(weblink.urlPrefix))) continue;
    for (;;) {
      const std::size_t end = rest.find_first_of("\\/");
      url += PercentEncodeSegment(rest.substr(0, end));
      if (end == std::string_view::npos) break;
      url.push_back('/');
      rest.remove_prefix(end + 1);
    }
    return url;
  }
  return std::nullopt;
}

}  // namespace velkor
