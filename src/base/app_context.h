// Everything the running program shares: the state, the log, the settings store and the
// recovery folder.
// One instance, owned by the application; tests make a fresh one each.
#pragma once

#include "base/log.h"
#include "base/settings_store.h"
#include "model/app_state.h"

namespace panecraft {

struct AppContext
{
    AppContext(QString programFolder, QString configFolder)
        : log(std::move(programFolder))
        , settings(std::move(configFolder))
    {}

    AppState state;
    Log log;
    SettingsStore settings;
    // Where the designer keeps recovery data of unsaved windows; empty: it keeps none.
    QString recoveryFolder;
};

} // namespace panecraft
