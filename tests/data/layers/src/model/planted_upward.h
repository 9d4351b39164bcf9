// A model header reaching up into the shell: the layer check must refuse it.
#include "model/records.h"
#include "shell/main_window.h"
