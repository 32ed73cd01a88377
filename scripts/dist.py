#!/usr/bin/env python3
"""Packs the release zip from a finished build.

Usage: dist.py BIN_DIR OUT_DIR

Writes OUT_DIR/lumo-<version>.zip and OUT_DIR/SHA256SUMS. The zip holds one
folder lumo-<version>/ with the program files (the 64-bit hook library and its
host among them), readme.txt (Shift_JIS, CRLF,
as Japanese users of small Windows tools expect) and sdk/ (the header, the
SDK's readme.txt in Japanese, likewise, and README.md, the sample's source and
its DLL in sdk/sample/).

The bytes depend only on the inputs: entries in sorted order, every entry
stamped with the time of the last commit (SOURCE_DATE_EPOCH when set), fixed
attributes, and the binaries stripped, so that neither the build folder's path
in the debug information nor the build time reaches the zip.
"""
import hashlib
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
STRIP = 'i686-w64-mingw32-strip'
STRIP64 = 'x86_64-w64-mingw32-strip'  # the 64-bit hook library and its host


def version():
    with open(os.path.join(ROOT, 'res', 'version.h'), encoding='ascii') as f:
        m = re.search(r'#define\s+LUMO_VERSION_TEXT\s+"([0-9.]+)"', f.read())
    if not m:
        sys.exit('dist: LUMO_VERSION_TEXT not found in res/version.h')
    return m.group(1)


def stamp():
    epoch = os.environ.get('SOURCE_DATE_EPOCH')
    if not epoch:
        try:
            epoch = subprocess.run(['git', '-C', ROOT, 'log', '-1', '--format=%ct'], check=True,
                                   capture_output=True, text=True).stdout.strip()
        except (OSError, subprocess.CalledProcessError):
            epoch = ''
    t = time.gmtime(int(epoch)) if epoch else time.gmtime(1767225600)  # 2026-01-01
    return max(t[:6], (1980, 1, 1, 0, 0, 0))


def readme_bytes(rel):
    with open(os.path.join(ROOT, rel), encoding='utf-8') as f:
        text = f.read()
    lines = text.replace('\r\n', '\n').split('\n')
    # cp932 is strict here: a character Shift_JIS cannot hold fails the build.
    return '\r\n'.join(lines).encode('cp932')


def unstamped_pe(data):
    """strip writes the current time into the PE header: zero it, redo the checksum."""
    data = bytearray(data)
    pe = struct.unpack_from('<I', data, 0x3C)[0]
    if data[pe:pe + 4] != b'PE\0\0':
        sys.exit('dist: not a PE file')
    struct.pack_into('<I', data, pe + 8, 0)
    at = pe + 24 + 64  # CheckSum in the optional header
    struct.pack_into('<I', data, at, 0)
    padded = bytes(data) + b'\0' * (len(data) % 2)
    total = 0
    for (word,) in struct.iter_unpack('<H', padded):
        total += word
        total = (total & 0xFFFF) + (total >> 16)
    struct.pack_into('<I', data, at, ((total & 0xFFFF) + len(data)) & 0xFFFFFFFF)
    return bytes(data)


def entries(bin_dir, work):
    """(name inside the folder, bytes) for every file of the zip."""
    def stripped(name, strip=STRIP):
        src = os.path.join(bin_dir, name)
        if not os.path.isfile(src):
            sys.exit('dist: %s is not built' % src)
        dst = os.path.join(work, name)
        subprocess.run([strip, '--strip-all', '-o', dst, src], check=True)
        with open(dst, 'rb') as f:
            return unstamped_pe(f.read())

    def source(rel):
        with open(os.path.join(ROOT, rel), 'rb') as f:
            return f.read()

    with open(os.path.join(bin_dir, 'lumo.chm'), 'rb') as f:
        chm = f.read()
    files = {
        'lumo.exe': stripped('lumo.exe'),
        'LumoHook.dll': stripped('LumoHook.dll'),
        'LumoHook64.dll': stripped('LumoHook64.dll', STRIP64),
        'lumohook64.exe': stripped('lumohook64.exe', STRIP64),
        'lumotoggle.exe': stripped('lumotoggle.exe'),
        'lumo.chm': chm,
        'readme.txt': readme_bytes('help/readme.txt'),
        'sdk/lumo_plugin.h': source('sdk/lumo_plugin.h'),
        'sdk/readme.txt': readme_bytes('sdk/readme.txt'),
        'sdk/README.md': source('sdk/README.md'),
        'sdk/sample/keeprate.dll': stripped('keeprate.dll'),
    }
    sample = os.path.join(ROOT, 'sdk', 'sample')
    for name in os.listdir(sample):
        files['sdk/sample/' + name] = source(os.path.join('sdk', 'sample', name))
    return files


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: dist.py BIN_DIR OUT_DIR')
    bin_dir, out_dir = sys.argv[1], sys.argv[2]
    ver = version()
    folder = 'lumo-%s/' % ver
    when = stamp()
    os.makedirs(out_dir, exist_ok=True)
    zip_name = 'lumo-%s.zip' % ver
    zip_path = os.path.join(out_dir, zip_name)
    with tempfile.TemporaryDirectory() as work:
        files = entries(bin_dir, work)
        tmp = os.path.join(work, zip_name)
        with zipfile.ZipFile(tmp, 'w') as z:
            for name in sorted(files):
                info = zipfile.ZipInfo(folder + name, date_time=when)
                info.create_system = 0          # MS-DOS attributes, whatever the host
                info.external_attr = 0x20       # FILE_ATTRIBUTE_ARCHIVE
                info.compress_type = zipfile.ZIP_DEFLATED
                z.writestr(info, files[name], compresslevel=9)
        shutil.move(tmp, zip_path)
    with open(zip_path, 'rb') as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    with open(os.path.join(out_dir, 'SHA256SUMS'), 'w', encoding='ascii', newline='\n') as f:
        f.write('%s  %s\n' % (digest, zip_name))
    print('%s  %s' % (digest, zip_path))


if __name__ == '__main__':
    main()
