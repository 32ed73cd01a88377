#!/usr/bin/env bash
# lumo.exe carries its manifest: common controls 6, DPI awareness (dpiAware for
# every system from Vista, and the per-monitor kinds Windows 10 reads, in their
# order) and the systems from Vista on, each in the namespace that the system
# reads it from.
set -u
bin=${1:?usage: manifest.sh BIN_DIR}
python3 - "$bin/lumo.exe" <<'PY'
import sys
import xml.etree.ElementTree as ET
data = open(sys.argv[1], 'rb').read()
start = data.find(b'<?xml')
end = data.find(b'</assembly>', start)
if start < 0 or end < 0 or data.find(b'<?xml', start + 1) >= 0:
    sys.exit('lumo.exe: not exactly one manifest')
root = ET.fromstring(data[start:end + len(b'</assembly>')])
v1, v3 = '{urn:schemas-microsoft-com:asm.v1}', '{urn:schemas-microsoft-com:asm.v3}'
compat = '{urn:schemas-microsoft-com:compatibility.v1}'
ws = '{http://schemas.microsoft.com/SMI/2005/WindowsSettings}'
fail = []
controls = [a.attrib for a in root.iter(v1 + 'assemblyIdentity')
            if a.get('name') == 'Microsoft.Windows.Common-Controls']
if [c.get('version') for c in controls] != ['6.0.0.0']:
    fail.append('common controls 6: %r' % controls)
aware = [e.text for e in root.findall('%sapplication/%swindowsSettings/%sdpiAware' % (v3, v3, ws))]
if aware != ['true']:
    fail.append('dpiAware: %r' % aware)
# The system takes the first kind it knows of the list.
ws2016 = '{http://schemas.microsoft.com/SMI/2016/WindowsSettings}'
awareness = [[kind.strip() for kind in (e.text or '').split(',')]
             for e in root.findall('%sapplication/%swindowsSettings/%sdpiAwareness' % (v3, v3, ws2016))]
if awareness != [['PerMonitorV2', 'PerMonitor']]:
    fail.append('dpiAwareness: %r' % awareness)
if len(list(root.iter(ws + 'dpiAware'))) + len(list(root.iter(ws2016 + 'dpiAwareness'))) != len(aware) + len(awareness):
    fail.append('a DPI entry outside application/windowsSettings')
systems = {e.get('Id').lower() for e in root.findall('%scompatibility/%sapplication/%ssupportedOS' % (compat, compat, compat))}
wanted = {
    '{e2011457-1546-43c5-a5fe-008deee3d3f0}': 'Vista',
    '{35138b9a-5d96-4fbd-8e2d-a2440225f93a}': '7',
    '{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}': '8',
    '{1f676c76-80e1-4239-95bb-83d0f6d0da78}': '8.1',
    '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}': '10 and 11',
}
for guid, name in wanted.items():
    if guid not in systems:
        fail.append('supportedOS ' + name)
if systems - set(wanted):
    fail.append('unknown supportedOS %r' % sorted(systems - set(wanted)))
for f in fail:
    print('lumo.exe manifest:', f)
sys.exit(1 if fail else 0)
PY
