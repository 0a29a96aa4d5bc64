/*
 * Puts into a German sentence why an entry in a folder is doubted. DoubtText joins the kind and
 * path of the entry from EntryWhat, the name of its owner, and a clause chosen by the doubt that
 * tells who owns the folder or may write to it. Names come from the system's user and group
 * databases, with the number in their place when none is found.
 */
#include "app/doubt_text.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace velkor {

namespace {

std::string GroupName(gid_t group) {
  std::vector<char> buffer(16384);
  struct group entry {};
  struct group* found = nullptr;
  // A group that is not listed is no error: the call returns 0 and leaves found null, so both are
  // tested.
  if (getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
    return found->gr_name;
  }
  return std::to_string(group);
}

// What the entry is, with its path.
std::string EntryWhat(const DoubtedEntry& doubted) {
  const mode_t mode = doubted.entry.st_mode;
  std::string what;
  if (S_ISLNK(mode)) {
    what = "der Link ";
  } else if (S_ISREG(mode)) {
    what = "die Datei ";
  } else if (S_ISFIFO(mode)) {
    what = "die FIFO ";
  } else if (S_ISCHR(mode) || S_ISBLK(mode)) {
    what = "das Geraet ";
  } else {
    what = "der Eintrag ";
  }
  what += doubted.path;
  if (doubted.entry.st_nlink > 1) {
    what += " mit " + std::to_string(doubted.entry.st_nlink) + " Namen";
  }
  return what;
}

}  // namespace

std::string UserName(uid_t user) {
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
    // The name lies in buffer, so it must be copied into the returned string before buffer goes.
    return found->pw_name;
  }
  return "Benutzer " + std::to_string(user);
}

std::string DoubtText(const DoubtedEntry& doubted) {
  const std::string& folder = doubted.folderPath;
  std::string text = EntryWhat(doubted) + " gehoert " + UserName(doubted.entry.st_uid) + ", und ";
  switch (doubted.doubt) {
    case EntryDoubt::kNone: break;
    case EntryDoubt::kFolderOwner:
      text += "der Ordner " + folder + " gehoert " + UserName(doubted.folder.st_uid);
      break;
    case EntryDoubt::kFolderGroup:
      text += "in den Ordner " + folder + " darf die Gruppe " + GroupName(doubted.folder.st_gid) +
              " schreiben";
      break;
    case EntryDoubt::kFolderAll:
      text += "in den Ordner " + folder + " darf jeder schreiben";
      break;
    case EntryDoubt::kEntryOwner:
      // For root the user's own name is left out, as the text would otherwise say root twice.
      text += "in den Ordner " + folder + " darf jeder schreiben (das Sticky-Bit schuetzt nur, was " +
              (geteuid() == 0 ? std::string() : UserName(geteuid()) + " oder ") + "root gehoert)";
      break;
    case EntryDoubt::kEntryLinks:
      text += "in den Ordner " + folder +
              " darf jeder schreiben (einen zweiten Namen kann jeder angelegt haben)";
      break;
  }
  return text;
}

}  // namespace velkor
