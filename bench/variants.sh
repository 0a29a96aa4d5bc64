# The variants of a benchmark run, shared by run.sh and profile.sh (sourced,
# not run). Both work in a board folder made by generate_board.
#
#   lists  the generated VELKOR.CFG: the main list and the new-files list;
#   all    the same plus HtmlOrdner, HtmlAdresse, JsonListe and a Weblink line
#          that matches the download path of every generated area
#          (D:\FILES\Annnnn\): the lists, the site with a download link for
#          every file, its new-files pages and the feed, and the catalogue with
#          a URL for every file, from the same pass.

# Writes the configuration of a variant into the board folder; prints its name.
variant_config() {
  case $1 in
    lists) echo VELKOR.CFG ;;
    all) { cat VELKOR.CFG
           printf 'HtmlOrdner SITE\nHtmlAdresse https://dateien.example/site/\n'
           printf 'JsonListe LISTS/KATALOG.JSON\n'
           printf 'Weblink D:\\FILES\\ https://dateien.example/\n'; } >ALL.CFG
         echo ALL.CFG ;;
    *) echo "bench: unknown variant $1 (lists or all)" >&2; exit 2 ;;
  esac
}

# Everything a variant writes, as paths relative to the board folder.
variant_outputs() {
  echo LISTS/FILES.TXT
  echo LISTS/NEUE.TXT
  if [ "$1" = all ]; then
    echo LISTS/KATALOG.JSON
    find SITE -type f 2>/dev/null | sort  # the pages and the site's manifest
  fi
}
