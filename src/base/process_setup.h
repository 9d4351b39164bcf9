// What the process sets before it makes its application object.
#pragma once

namespace panecraft {

// The event loop and the dialogs the program runs with. Qt's GLib event loop wakes itself with
// a system call for every event posted, and each control placed on the design surface posts
// two (its polish and its first paint): reading a large window spent more on those calls than
// on the controls themselves. Qt's own Unix loop wakes once until it runs. GLib's loop is
// needed only by GTK's dialogs, which the platform theme offers on some desktops; the program
// shows Qt's own dialogs instead, whose colour dialog also keeps the custom colours it is
// given. Call before the QApplication is made.
void prepareProcess();

} // namespace panecraft
