#!/usr/bin/env python3
"""Writes the seed corpora in fuzz/corpus/<target>/. Run it again after a
change of an input layout; the fuzzers grow their own corpora from these."""
import datetime
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
MARK = b"\n~~\n"


def put(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def area_record(name=b"", download=b"", listpath=b"", description=b""):
    record = bytearray(1120)
    for offset, span, text in ((8, 390, name), (398, 240, download), (638, 80, listpath),
                               (718, 402, description)):
        record[offset:offset + min(len(text), span)] = text[:span]
    return bytes(record)


def dat_record(name, size, day=14, month=3, year=1995):
    stamp = ((year - 1980) << 25 | month << 21 | day << 16) & 0xFFFFFFFF
    record = bytearray(64)
    record[0:len(name)] = name
    struct.pack_into("<I", record, 28, stamp)
    struct.pack_into("<I", record, 34, size & 0xFFFFFFFF)
    return bytes(record)


def dmp(*descriptions, preamble=b"\x00\x00\x00"):
    out = preamble
    for text in descriptions:
        out += struct.pack("<H", len(text) + 1) + text + b"\x00"
    return out


# Configuration files.
put("settings", "typical.cfg",
    b"AreaDat      /srv/bbs/max/AREA.DAT\nFlistname    /srv/bbs/files/FILES.TXT\n"
    b"NeuFlistname /srv/bbs/files/NEUE.TXT\nNeuTage      14\nFlistheader  KOPF.TXT\n"
    b"Flistdowner  FUSS.TXT\nAreaexclude  PRIV\nXfer         2400\nXfer         14400\n")
put("settings", "crlf_ctrlz.cfg",
    b"  areadat=AREA.DAT\r\n\tFLISTNAME\tLISTE.TXT  \r\nxfer240\r\r\nAreainclude \r\n"
    b"; Kommentar\r\nNeuTage -5 Tage\r\n\x1aAreaDat NACH.DAT\r\n")
put("settings", "long_line.cfg", b"Flistheader " + b"K" * 700 + b"\nXfer 65537\nNeuTage 99999999999\n")
put("settings", "numbers.cfg", b"Xfer +300\nXfer -1\nXfer x\nNeuTage\nNeuTage \t 2147483648\nXfer 960")
put("settings", "empty.cfg", b"")
put("settings", "laufwerk.cfg",
    b"Laufwerk D: /srv/bbs/d\nlaufwerk e:\t/mnt/E/\nLaufwerk D:/x\nLaufwerk 1: /y\nLaufwerk  D: /z\n"
    b"LAUFWERK C: \nLaufwerk c:  /srv/c  \n")

# Area records, then selection lines.
put("area_record", "listed.bin",
    area_record(b"DOWNLOAD", b"/bbs/files/upload/", b"", b"Neue Dateien") + b"Areaexclude PRIV\n")
put("area_record", "list_path.bin",
    area_record(b"PRIVAT", b"D:\\FILES\\", b"D:\\LISTS\\UPLOAD.BBS", b"Privat") +
    b"Areainclude priv\nAreaexclude PRIV\n")
put("area_record", "no_nuls.bin", b"A" * 1120 + b"Areainclude AAAA\nAreainclude \n")
put("area_record", "two_and_a_half.bin",
    area_record(b"A", b"x", b"ab", b"eins") + area_record(b"B", b"", b"", b"") + b"\x00" * 500)
put("area_record", "umlaut.bin", area_record(b"\x9aBER", b"", b"", b"\x81ber") + b"Areaexclude \x81\n")

# FILES.DAT, a section mark, FILES.DMP.
two = dat_record(b"UTILS.ZIP", 100000) + dat_record(b"README.TXT", 1234, 1, 1, 2000)
put("file_database", "two_entries.bin", two + MARK + dmp(b"Hilfsprogramme", b"Liesmich"))
put("file_database", "past_end.bin", two + MARK + b"\x00\x00\x00\x10\x00abc")
put("file_database", "length_65535.bin",
    two + dat_record(b"X", 1) + MARK + b"\x00\x00\x00" + (b"\xff\xff" + b"d" * 70) * 3)
put("file_database", "no_nul.bin", two + MARK + b"\x00\x00\x00\x03\x00abc\x00\x00\x05\x00de\x00fg")
put("file_database", "short_preamble.bin", two + b"\x00" * 10 + MARK + b"\x01")
put("file_database", "no_dmp.bin", two)
put("file_database", "name_without_nul.bin", b"N" * 64 + MARK + dmp(b""))


# One entry: size, stamp, flags, newDays, year-1980, month-1, day-1, rates, name, description.
def entry(size, stamp, flags, new_days, year, month, day, rates, name, description):
    out = struct.pack("<IIBhBBB", size & 0xFFFFFFFF, stamp, flags, new_days, year - 1980,
                      month - 1, day - 1)
    out += bytes([len(rates)]) + b"".join(struct.pack("<H", r) for r in rates)
    return out + bytes([len(name)]) + name + description


example = (b"Sammlung kleiner Hilfsprogramme fuer die Mailbox mit deutscher Anleitung und "
           b"Beispielen")
put("entry_lines", "worked_example.bin",
    entry(100000, 0x1E6E0000, 1, 30, 1995, 3, 20, [2400, 14400], b"UTILS.ZIP", example))
put("entry_lines", "no_blank.bin", entry(5, 0, 0, 30, 2024, 1, 1, [], b"A" * 20, b"x" * 200))
put("entry_lines", "many_words.bin",
    entry(1800, 0x30210000, 1, 7, 2004, 1, 5, [300], b"WORDS.ARJ", b"ab " * 300))
put("entry_lines", "odd_rates.bin",
    entry(0xFFFFFFFF, 0xFFFFFFFF, 1, -5, 2107, 12, 31, [0, 1, 65535], b"", b"\t \x0b lead\r\n"))
put("entry_lines", "exact_47.bin", entry(0, 0, 1, 30, 1996, 6, 15, [], b"E.ZIP", b"y" * 46 + b" "))


# A whole board: options, area file, header, footer, epoch, then DAT and DMP per area.
def options(flags, new_days, rates, prefixes, drives=(), more_flags=0):
    out = struct.pack("<Bi", flags, new_days) + bytes([len(rates)])
    out += b"".join(struct.pack("<H", r) for r in rates) + bytes([len(prefixes)])
    for include, text in prefixes:
        out += bytes([include, len(text)]) + text
    out += bytes([len(drives)])
    for letter, folder in drives:  # "D" or "d"
        small = letter.islower()
        byte = next(b for b in range(256) if b % 26 == ord(letter.upper()) - ord("A") and
                    bool(b & 32) == small)
        out += bytes([byte, len(folder)]) + folder
    return out + bytes([more_flags])


areas = (area_record(b"UPLOAD", b"upload", b"", b"Neue Uploads") +
         area_record(b"PRIVAT", b"privat", b"", b"Nur fuer mich") +
         area_record(b"LEER", b"", b"", b"") +
         area_record(b"LISTE", b"x", b"liste.bbs", b"Mit eigener Liste"))
upload_dat = dat_record(b"UTILS.ZIP", 100000, 10, 6, 1996) + dat_record(b"ALT.ZIP", 42, 1, 1, 1990)
upload_dmp = dmp(example, b"Alt")
put("run", "board.bin", MARK.join([
    options(1 | 2 | 4 | 8, 30, [2400, 14400], [(0, b"PRIV")]), areas, b"Kopf\r\nZeile 2\n",
    b"Fuss\x1a", b"834796800", upload_dat, upload_dmp, b"", b"", b"", b"",
    dat_record(b"L.ZIP", 7), dmp(b"Liste")]))
put("run", "empty_area_file.bin", MARK.join([options(0, 30, [], []), b""]))
put("run", "broken_database.bin", MARK.join([
    options(1 | 2 | 16 | 32, -1, [0], [(1, b"")]), areas, b"", b"", b"", upload_dat * 50,
    b"\x00\x00\x00\xff\xff", upload_dat, b""]))
put("run", "full_disk.bin", MARK.join([options(1 | 64, 30, [], []), areas, b"", b"", b"",
                                       upload_dat, upload_dmp]))

drive_areas = (area_record(b"DOS", b"D:\\FILES\\UPLOAD\\", b"", b"Auf Laufwerk D") +
               area_record(b"LISTE", b"x", b"e:\\Listen\\Upload.bbs", b"Liste auf E") +
               area_record(b"HOCH", b"D:\\..\\..\\", b"", b"Nach oben") +
               area_record(b"FREMD", b"Q:\\FILES\\", b"", b"Nicht zugeordnet"))
put("run", "drives.bin", MARK.join([
    options(1, 30, [], [], [("D", b"laufwerk_d"), ("e", b"")], 0), drive_areas, b"", b"", b"",
    upload_dat, upload_dmp, dat_record(b"E.ZIP", 5), dmp(b"E"), upload_dat, upload_dmp,
    upload_dat, upload_dmp]))
put("run", "drives_lower_case.bin", MARK.join([
    options(0, 30, [2400], [], [("D", b"d"), ("E", b"e")], 1), drive_areas, b"", b"", b"",
    upload_dat, upload_dmp, dat_record(b"E.ZIP", 5), dmp(b"E")]))
put("run", "utf8_console.bin", MARK.join([
    options(1 | 2 | 4, 30, [2400], [(0, b"PRIV")], [], 2), areas, b"Kopf \xc9\xcd\xbb\n",
    b"Fuss \xb0\xb1\xb2\n", b"", upload_dat, upload_dmp, b"", b"", b"", b"",
    dat_record(b"L.ZIP", 7), dmp(b"\x8e\x99\x9a \xe1")]))


# The catalogue: options (flags, today as days since 1980, NeuTage, rates, a
# Weblink), area file, then DAT and DMP per area.
def catalogue_options(flags, today, new_days, rates, weblink=(b"", b"")):
    days = (today - datetime.date(1980, 1, 1)).days
    out = struct.pack("<BHi", flags, days, new_days) + bytes([len(rates)])
    out += b"".join(struct.pack("<H", r) for r in rates)
    prefix, url = weblink
    return out + bytes([len(prefix)]) + prefix + bytes([len(url)]) + url


def dos_stamp(year, month, day):
    return ((year - 1980) << 25 | month << 21 | day << 16) & 0xFFFFFFFF


def raw_dat_record(name, size, stamp):
    record = bytearray(64)
    record[0:len(name)] = name
    struct.pack_into("<I", record, 28, stamp)
    struct.pack_into("<I", record, 34, size & 0xFFFFFFFF)
    return bytes(record)


june_1996 = datetime.date(1996, 6, 15)
catalogue_areas = (area_record(b"UPLOAD", b"upload", b"", b"Neue Uploads") +
                   area_record(b"LEER", b"leer", b"", b"Keine Dateien") +
                   area_record(b"OHNE", b"ohne", b"", b"") +
                   area_record(b"KURZ", b"kurz", b"", b"FILES.DMP zu kurz"))
put("catalogue", "board.bin", MARK.join([
    catalogue_options(1 | 2, june_1996, 30, [2400, 14400], (b"UP", b"dl/")), catalogue_areas,
    upload_dat + dat_record(b"NEU.ZIP", 5, 10, 6, 1996), upload_dmp + dmp(b"Neu"),
    b"", dmp(), dat_record(b"X.ZIP", 1), dmp(b"x"),
    dat_record(b"A.TXT", 10) * 3, dmp(b"Erste", b"Zweite")[:14]]))
put("catalogue", "no_areas.bin", MARK.join([catalogue_options(0, june_1996, 30, []), b""]))
every_byte = bytes(range(1, 256))
put("catalogue", "every_byte.bin", MARK.join([
    catalogue_options(1 | 2, june_1996, 30, [2400], (b"", every_byte[:7])),
    area_record(every_byte, b"alle", b"", every_byte),
    raw_dat_record(every_byte[128:156], 1, dos_stamp(1996, 6, 14)) +
    raw_dat_record(every_byte[:28], 2, dos_stamp(1996, 6, 1)),
    dmp(every_byte, every_byte[::-1])]))
odd_dates = b"".join(raw_dat_record(b"D%d.ZIP" % i, size, stamp) for i, (size, stamp) in enumerate([
    (0xFFFFFFFF, 0), (0, dos_stamp(1995, 13, 1)), (1, dos_stamp(1995, 2, 29)),
    (2, dos_stamp(1996, 2, 29)), (3, dos_stamp(2100, 2, 29)), (4, 0xFFFFFFFF),
    (5, dos_stamp(1995, 4, 31)), (6, dos_stamp(1996, 6, 16))]))
put("catalogue", "odd_dates.bin", MARK.join([
    catalogue_options(1, june_1996, -5, [0, 1, 65535]),
    area_record(b"DATEN", b"daten", b"", b"Seltsame Daten"), odd_dates,
    dmp(*[b"Datei %d" % i for i in range(8)])]))


# The site: the catalogue's options, then a title, a header and a footer,
# each after its length; flags 4 an address for the feed, 8 the files on
# disk, 16 the title, 32 the header and footer.
def site_options(flags, today, new_days, rates, weblink=(b"", b""), title=b"", header=b"",
                 footer=b""):
    out = catalogue_options(flags, today, new_days, rates, weblink)
    return out + b"".join(bytes([len(t)]) + t for t in (title, header, footer))


markup = b"<b>&amp; \"x\" 'y' </td></tr><script>"
put("site", "board.bin", MARK.join([
    site_options(1 | 2 | 4 | 8 | 16 | 32, june_1996, 30, [2400, 14400], (b"", b"dl/"),
                 b"Mailbox <Zum> & \"Modem\"", b"Kopf <pre> & \xc9\xcd\xbb\r\n",
                 b"Fuss </pre>\r\n\xb0\xb1\xb2"),
    catalogue_areas, upload_dat + dat_record(b"NEU.ZIP", 5, 10, 6, 1996),
    upload_dmp + dmp(b"Neu"), b"", dmp(), dat_record(b"X.ZIP", 1), dmp(b"x"),
    dat_record(b"A.TXT", 10) * 3, dmp(b"Erste", b"Zweite")[:14]]))
put("site", "markup.bin", MARK.join([
    site_options(2 | 4 | 8 | 32, june_1996, 30, [2400], (b"", b""), b"", markup, markup),
    area_record(markup, b"a<&>", b"", markup) + area_record(b"INDEX", b"index", b"", b"Index"),
    dat_record(b"<A>&.ZIP", 1, 14, 6, 1996) + dat_record(b"\"'.TXT", 2, 13, 6, 1996),
    dmp(markup, b"&lt;&#60;" + every_byte[:40]),
    dat_record(b"INDEX.HTM", 3), dmp(b"<!-- -->")]))
put("site", "every_byte.bin", MARK.join([
    site_options(2 | 4 | 16, june_1996, 30, [2400], (b"", every_byte[:7]), every_byte[100:131]),
    area_record(every_byte, b"alle", b"", every_byte),
    raw_dat_record(every_byte[128:156], 1, dos_stamp(1996, 6, 14)) +
    raw_dat_record(every_byte[:28], 2, dos_stamp(1996, 6, 1)),
    dmp(every_byte, every_byte[::-1])]))
many = b"".join(dat_record(b"F%04d.ZIP" % i, i * 1000, 1 + i % 28, 6, 1996) for i in range(1100))
put("site", "many_files.bin", MARK.join([
    site_options(1 | 2 | 4 | 8, june_1996, 3650, [2400]),
    area_record(b"VIEL", b"viel", b"", b"Viele Dateien"), many,
    dmp(*[b"Datei %d" % i for i in range(1100)])]))
