# A stand-in for a screen reader, for bench/accessibility.sh: registers with the AT-SPI
# registry for the events a screen reader follows, so that applications send them, and counts
# what arrives. Prints "ready" once registered; on SIGTERM prints "events N" and the counts by
# type, and ends. Runs on Debian's own Python (/usr/bin/python3) with python3-gi and
# gir1.2-atspi-2.0.
import collections, signal, sys

import gi

gi.require_version('Atspi', '2.0')
from gi.repository import Atspi, GLib  # noqa: E402

# What a screen reader listens to while the user works: focus and windows, objects appearing and
# changing (children, states, names, text, selection). Bounds changes are left out, as readers
# leave them out.
EVENTS = ('focus:', 'window:activate', 'window:deactivate', 'window:create', 'window:destroy',
          'object:children-changed', 'object:state-changed', 'object:property-change',
          'object:text-changed', 'object:text-caret-moved', 'object:selection-changed',
          'object:active-descendant-changed', 'document:load-complete')

counts = collections.Counter()


def on_event(event):
    # The type names the change; a reader looks at the source's role and name, as here.
    counts[event.type] += 1
    source = event.source
    if source is not None:
        try:
            source.get_role()
            source.get_name()
        except GLib.Error:
            # The application did not answer in time (AT-SPI gives up after a while).
            counts['(query unanswered)'] += 1


listener = Atspi.EventListener.new(on_event)
for kind in EVENTS:
    listener.register(kind)

loop = GLib.MainLoop()


def stop(*_):
    loop.quit()
    return GLib.SOURCE_REMOVE


GLib.unix_signal_add(GLib.PRIORITY_HIGH, signal.SIGTERM, stop)
print('ready', flush=True)
loop.run()
print(f'events {sum(counts.values())}', flush=True)
for kind, count in counts.most_common():
    print(f'  {count:8} {kind}', flush=True)
sys.exit(0)
