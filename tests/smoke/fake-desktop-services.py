#!/usr/bin/env python3
"""Fake desktop services on the session bus of a real-window scenario: the portal's OpenURI, the file
manager's FileManager1, Plasma's shell scripting, and a listener of the launcher-entry progress.
Every call and signal becomes one line of LOG; "ready" is written once every name is owned.
    fake-desktop-services.py LOG
"""
import os
import sys

from gi.repository import Gio, GLib

PORTAL = """<node><interface name="org.freedesktop.portal.OpenURI">
  <method name="OpenFile"><arg type="s" direction="in"/><arg type="h" direction="in"/>
    <arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method>
  <method name="OpenURI"><arg type="s" direction="in"/><arg type="s" direction="in"/>
    <arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method>
</interface></node>"""
FILE_MANAGER = """<node><interface name="org.freedesktop.FileManager1">
  <method name="ShowItems"><arg type="as" direction="in"/><arg type="s" direction="in"/></method>
  <method name="ShowFolders"><arg type="as" direction="in"/><arg type="s" direction="in"/></method>
  <method name="ShowItemProperties"><arg type="as" direction="in"/><arg type="s" direction="in"/></method>
</interface></node>"""
PLASMA = """<node><interface name="org.kde.PlasmaShell">
  <method name="evaluateScript"><arg type="s" direction="in"/></method>
</interface></node>"""

log = open(sys.argv[1], "a", buffering=1)


def portal_call(_conn, _sender, _path, _iface, method, params, invocation):
    if method == "OpenFile":
        _parent, handle, options = params.unpack()
        descriptor = invocation.get_message().get_unix_fd_list().get(handle)
        target = os.readlink(f"/proc/self/fd/{descriptor}")
        os.close(descriptor)
        log.write(f"OpenFile {target} ask={options.get('ask')}\n")
    else:
        log.write(f"OpenURI {params.unpack()[1]}\n")
    invocation.return_value(GLib.Variant("(o)", ("/org/freedesktop/portal/desktop/request/1/1",)))


def file_manager_call(_conn, _sender, _path, _iface, method, params, invocation):
    uris, _startup = params.unpack()
    log.write(f"{method} {' '.join(uris)}\n")
    invocation.return_value(None)


def plasma_call(_conn, _sender, _path, _iface, _method, params, invocation):
    script = params.unpack()[0]
    log.write("evaluateScript " + " ".join(line.strip() for line in script.splitlines() if "writeConfig" in line) + "\n")
    invocation.return_value(None)


def launcher_update(_conn, _sender, _path, _iface, _signal, params):
    uri, properties = params.unpack()
    log.write(f"Update {uri} progress={properties.get('progress', -1):.3f} "
              f"visible={properties.get('progress-visible')}\n")


bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
for xml, path, handler in ((PORTAL, "/org/freedesktop/portal/desktop", portal_call),
                           (FILE_MANAGER, "/org/freedesktop/FileManager1", file_manager_call),
                           (PLASMA, "/PlasmaShell", plasma_call)):
    interface = Gio.DBusNodeInfo.new_for_xml(xml).interfaces[0]
    bus.register_object(path, interface, handler, None, None)
bus.signal_subscribe(None, "com.canonical.Unity.LauncherEntry", "Update", None, None,
                     Gio.DBusSignalFlags.NONE, launcher_update)
for name in ("org.freedesktop.portal.Desktop", "org.freedesktop.FileManager1", "org.kde.plasmashell"):
    bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                  GLib.Variant("(su)", (name, 4)), None, Gio.DBusCallFlags.NONE, -1, None)
log.write("ready\n")
GLib.MainLoop().run()
